// The cooking stations: what a visit does at each kind of station, starting and timing a dish, the trash
// bin, and the magic sauce with its effects.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/constants.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/kitchen_clips.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;
using F = _Food_Type;
using K = _Cooking_Type;
using Brasswick::CookAni;

namespace {

// Asked of a station and of held food alike, so toppings match as a group: a station of one
// topping kind also accepts food whose record names another.
constexpr bool IsTopping(K k) { return k == K::TOPPING_POT || k == K::TOPPING_RED_SAUCE || k == K::TOPPING_BLUE_SAUCE; }

// The star effects of an upgrade level: from the level on, the clip at the local depth.
struct StoneEffect {
  int level;
  std::string_view clip;
  float z;
};
// Keep the entries in rising level order, because AttachMagicStoneEffect stops at the first one
// above the given level. Each has its own depth so that the clips stacked on one dish do not share
// a plane.
constexpr std::array<StoneEffect, 5> kStoneEffects = {{
    {1, "magic_stone_1_effect", 0.002f},
    {6, "magic_stone_2_effect", 0.001f},
    {13, "magic_stone_3_effect", -0.001f},
    {21, "magic_stone_4_effect", -0.002f},
    {30, "magic_stone_5_effect", -0.003f},
}};

// The cooking clip of a boiler or fryer by the dish it now makes.
constexpr CookAni CookingClipFor(F dish) {
  // The argument is the finished dish, not the raw ingredient, so InsertFood must have set
  // makeFood before StartCooking asks for the clip.
  switch (dish) {
    case F::NOODLE_COM_1:
    case F::FRY_COM_1: return CookAni::ING_1;
    case F::NOODLE_COM_2:
    case F::FRY_COM_2: return CookAni::ING_2;
    case F::NOODLE_COM_3:
    case F::FRY_COM_3: return CookAni::ING_3;
    default: return CookAni::ING;
  }
}

// Indexed by upgrade level with no check of its own; StartMixing tests for 1 to 3 first.
constexpr std::string_view kUpgradeSuffix[4] = {"", "_up1", "_up2", "_up3"};

// Order candidates of a random stage guest by kind, and how many courses it gets (below level 8, else).
struct RandomOrder {
  // The views point at string literals, so they stay valid after the order is gone; SetRandomFood
  // copies the drawn ones into strings.
  std::vector<std::string_view> candidates;
  int low;
  int high;
};

// Built on the first call and then shared. Callers that put it in a RandomOrder get their own copy
// of the list.
const std::vector<std::string_view>& CommonCandidates() {
  static const std::vector<std::string_view> list = {"J1_1", "KB_1", "F1_1", "F2_1", "F3_1",
                                                     "N1_1", "N2_1", "N3_1", "ST_1", "FC_1"};
  return list;
}

// Every branch gives at least one candidate, which the random draw in SetRandomFood depends on.
// Kinds without a case take the common list with 3 or 5 courses.
RandomOrder RandomOrderFor(int kind) {
  switch (kind) {
    case 1:
    case 2: return {{"RI_1", "J1_1", "KB_1", "PK_1", "HD_1", "F2_1"}, 1, 2};
    case 3:
    case 17: return {{"RI_1", "N1_1", "SD_1", "PK_1", "ST_1", "F3_1"}, 1, 1};
    case 4: return {{"J1_1", "SD_1", "PK_1", "FC_1", "RI_1", "HD_1"}, 1, 2};
    case 6: return {CommonCandidates(), 1, 2};
    // From level 8 on this kind orders three courses out of two names, so at least one dish comes
    // up twice.
    case 7: return {{"J1_1", "J2_1"}, 2, 3};
    case 8: return {{"RI_1", "F2_1", "KB_1", "PK_1", "HD_1", "N2_1", "F3_1"}, 3, 4};
    case 9:
    case 14: return {{"J1_1", "J2_1", "PK_1", "FC_1", "RI_1", "HD_1"}, 5, 5};
    case 10: return {{"J1_1", "J2_1", "F1_1", "F2_1", "F3_1", "N1_1", "N2_1", "N3_1", "HD_1", "PK_1"}, 1, 1};
    case 11: return {CommonCandidates(), 5, 5};
    case 12:
    case 16:
    case 21: return {CommonCandidates(), 1, 1};
    case 13: return {{"F1_1", "N1_1", "SD_1", "PK_1"}, 1, 1};
    case 15: return {{"FC_1"}, 2, 2};
    default: return {CommonCandidates(), 3, 5};
  }
}

}  // namespace

// The pointer leads into Touch_Object itself, so writes through it change the live station. An
// index out of range gives null, which callers test before use.
SpriteManager::Touch_Class* SpriteManager::Station(int n) {
  return IsStationIndex(n) ? &Touch_Object[static_cast<std::size_t>(n)] : nullptr;
}

// A food out of range yields one shared default record instead of null, so callers can read a
// field straight from the result.
const SpriteManager::Food_Class& SpriteManager::FoodOf(_Food_Type food) const {
  static const Food_Class kNoFood{};
  const int f = EnumValue(food);
  return IsFoodIndex(f) ? Food_Sprite[static_cast<std::size_t>(f)] : kNoFood;
}

// The smaller of the two hand limits bounds the search, which keeps the index inside the array.
// The result is -1 when all hands are full and must be tested before indexing.
int SpriteManager::FirstEmptyHand() const {
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h)
    if (Serve_Sprite.food[static_cast<std::size_t>(h)] == F::NONE_FOOD) return h;
  return -1;
}

// The lowest matching hand wins, so ingredients of one kind are used in hand order; -1 means none
// is held.
int SpriteManager::FirstHandOfKind(_Cooking_Type kind) const {
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h)
    if (FoodOf(Serve_Sprite.food[static_cast<std::size_t>(h)]).cookingType == kind) return h;
  return -1;
}

// The special stations are tried first and return on their own; what remains is decided by whether
// a hand is free and whether the station holds something, is busy or is idle.
void SpriteManager::ArriveAtStation(int n) {
  Touch_Class* station = Station(n);
  if (!station) return;
  if (engine::SceneObject* check = station->check.get()) check->SetActive(false);

  if (IsTopping(station->cookingType)) {
    for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h) {
      const Food_Class& held = FoodOf(Serve_Sprite.food[static_cast<std::size_t>(h)]);
      if (IsTopping(held.cookingType)) {
        SetServeFood(h, held.doneFood);
        // One visit tops one dish; a second dish in another hand needs another visit.
        break;
      }
    }
    return;
  }
  // With no sauce ready and no one-time sauce left, the machine falls through to the general path
  // below and is started there like other vending machines.
  if (station->cookingType == K::BENDING_MACHINE && station->makeFood == F::MAGIC_SAUCE &&
      (station->foodReady || addOneTimeMagicSauce >= 1)) {
    if (MakeMagicFood(true)) {
      if (engine::SceneObject* sprite = station->touchSprite.get())
        PlayOnceAndDestroy(food_effect.Instantiate(sprite->transform().position() + engine::Vec3{0, 0, -0.001f}),
                           "magic_sauce_use_effect");
      ChefVoice(SoundId::SHE_MAGIC);
    }
    // Returns even when no held dish could take the sauce. The sauce then stays unspent, and it is
    // never put into a hand as food.
    return;
  }
  if (n == EnumValue(_Cell_Type::TRASHBIN)) {
    TrashBinVisit();
    return;
  }

  const int h = FirstEmptyHand();
  // A station holds food in two ways: a making time of zero with a dish set hands it out at once,
  // while the others must have finished cooking.
  const bool holds = (station->makingTime == 0 && station->makeFood != F::NONE_FOOD) || station->foodReady;
  if (h >= 0) {
    if (holds) {
      SetServeFood(h, station->makeFood);
      // The reset leaves makeFood in place, so a station with zero making time can give the same
      // dish again on the next visit.
      ResetTouchObjectFood(n);
    } else if (!station->making) {
      MakingFoodProcess(n);
    }
    return;
  }
  // Full hands can still start a station, since a pot, fryer or mixer takes its ingredient from a
  // hand. Vending machines are refused here, although they need no ingredient.
  if (holds || station->making || station->cookingType == K::BENDING_MACHINE)
    PlayClip(SoundId::MISS);
  else
    MakingFoodProcess(n);
}

// Does not look at the making flag. ArriveAtStation rules out a busy station before calling;
// without that, a new ingredient would overwrite the dish under way and restart its time.
void SpriteManager::MakingFoodProcess(int objectNum) {
  Touch_Class* station = Station(objectNum);
  if (!station) return;
  switch (station->cookingType) {
    case K::NOTHING: return;
    case K::BOIL:
    case K::FRY: StartCooking(objectNum, *station); return;
    case K::MIXING: StartMixing(objectNum, *station); return;
    case K::BENDING_MACHINE: StartMachine(objectNum, *station); return;
    case K::HAND_MADE: OrderFromGrandma(*station); return;
    case K::PPOKI_FISH_MACHINE: FillBottomShelf(*station); return;
    default: engine::Log::Info("Other Eqip"); return;
  }
}

// A pot or a fryer takes the first held ingredient of its kind and starts its timer.
void SpriteManager::StartCooking(int objectNum, Touch_Class& station) {
  const int h = FirstHandOfKind(station.cookingType);
  if (h < 0) return;
  // The ingredient must go in before the hand is cleared on the next line, because it is read from
  // that hand.
  InsertFood(objectNum, Serve_Sprite.food[static_cast<std::size_t>(h)]);
  SetServeFood(h, F::NONE_FOOD);
  MakeTimer(objectNum, 0.25f);
  station.making = true;
  if (engine::SceneObject* sprite = station.touchSprite.get())
    Load_Store_Texture::SetCookingAni(*sprite, CookingClipFor(station.makeFood));
  PlayClip(station.cookingType == K::BOIL ? SoundId::BOIL : SoundId::FRY);
}

// The mixer takes a held fruit; its clip shows the fruit's upgrade level.
void SpriteManager::StartMixing(int objectNum, Touch_Class& station) {
  const int h = FirstHandOfKind(K::MIXING);
  if (h < 0) return;
  const F fruit = Serve_Sprite.food[static_cast<std::size_t>(h)];
  InsertFood(objectNum, fruit);
  const bool first = fruit == F::FRUIT_1;
  // Stays 0 without a user, which selects the plain clip.
  int level = 0;
  if (const UserManager* user = User())
    level = user->GetProductId(first ? Constants::UPGRADE_FRUIT_0 : Constants::UPGRADE_FRUIT_1);
  std::string clip = first ? "mixer_on_1" : "mixer_on_2";
  // For example, F::FRUIT_1 at level 2 gives "mixer_on_1_up2". A level outside 1 to 3 keeps the
  // plain name.
  if (level >= 1 && level <= 3) clip += kUpgradeSuffix[level];
  ClipOn(station.touchSprite.get(), clip);
  SetServeFood(h, F::NONE_FOOD);
  station.making = true;
  MakeTimer(objectNum, 0.25f);
  PlayClip(SoundId::MIXER);
  ++Serve_Sprite.mixerIndex;
}

// A vending machine starts at a touch, with no ingredient.
void SpriteManager::StartMachine(int objectNum, Touch_Class& station) {
  // InsertFood is not used here, so the machine keeps the makeFood and makingTime it already has
  // and only its start time is new.
  station.startMakingTime = currentTime;
  station.making = true;
  MakeTimer(objectNum, 0.25f);
  if (station.makeFood == F::SERVICE_FOOD || station.makeFood == F::MAGIC_SAUCE) {
    ClipOn(station.touchSprite.get(), "on");
  } else if (station.makeFood == F::BINGSU) {
    PlayClip(SoundId::BINGSU);
    ClipOn(station.touchSprite.get(), "on");
  }
}

// A hand-made dish joins the grandma's queue where it has room.
void SpriteManager::OrderFromGrandma(const Touch_Class& station) {
  // The station is not marked as making, so repeated visits queue more of the same dish. With
  // every slot taken the order is dropped without a sound.
  for (F& slot : Serve_Sprite.grandmaFood)
    if (slot == F::NONE_FOOD) {
      slot = station.makeFood;
      return;
    }
}

// The ppoki or fish cake machine starts the first free shelf below it, its making time less the upgrade.
void SpriteManager::FillBottomShelf(const Touch_Class& station) {
  Serve_Sprite.bottomPutTableIndex = 0;
  const bool ppoki = station.makeFood == F::PPOKI;
  for (int i = 0; i < Serve_Sprite.bottomMaxPutTableIndex; ++i) {
    // The shelves are stations with consecutive indices. With a first index of 20 and three
    // shelves, 20, 21 and 22 are tried in that order.
    const int s = Serve_Sprite.bottomTouchObjectIndex + i;
    Touch_Class* shelf = Station(s);
    // A shelf qualifies only if it exists, carries no food and is not already making. If none
    // does, the visit changes no shelf.
    if (!shelf || !shelf->exist || shelf->food || shelf->making) continue;
    shelf->makeFood = station.makeFood;
    shelf->startMakingTime = currentTime;
    int upgrade = 0;
    if (const UserManager* user = User())
      upgrade = ppoki ? user->upgradePpoki : user->upgradeFishCake;
    // Starts from the food record rather than the shelf's last time, so the upgrade is not
    // subtracted again on each refill.
    shelf->makingTime =
        FlooredMakingTime(FoodOf(ppoki ? F::PPOKI : F::FISH_CAKE).makingTime - static_cast<float>(upgrade));
    shelf->making = true;
    DestroyRef(shelf->food);
    const engine::Vec3 p = GetStorePos(static_cast<_Cell_Type>(s));
    SetFoodSpriteToObject(shelf->food, ppoki ? F::PPOKI_TOP : F::FISH_CAKE_TOP, p.x, p.y + 0.9f, p.z - 0.001f);
    // The timer and the making flag belong to the shelf, not the machine, so the machine can be
    // visited again at once to fill the next shelf.
    MakeTimer(s, 0.25f);
    return;
  }
}

// The station receives the ingredient's doneFood, and the time comes from that dish's record, not
// the ingredient's. With a dish time of 5 and a help of 2, FlooredMakingTime is given 3.
void SpriteManager::InsertFood(int index, _Food_Type ft) {
  Touch_Class* station = Station(index);
  if (!station) return;
  station->startMakingTime = currentTime;
  station->makeFood = FoodOf(ft).doneFood;
  station->makingTime = FoodOf(station->makeFood).makingTime;
  if (station->helpMakingTime > 0) station->makingTime -= station->helpMakingTime;
  station->makingTime = FlooredMakingTime(station->makingTime);
}

void SpriteManager::MakeTimer(int objectNum, float height_y) {
  Touch_Class* station = Station(objectNum);
  if (!station) return;
  engine::SceneObject* sprite = station->touchSprite.get();
  const engine::SceneObject* anchor = sprite ? sprite->FindChild("timer") : nullptr;
  // The position falls back from the "timer" child to the sprite itself, then to the origin. The
  // depth below is taken from the sprite even when the child exists.
  const engine::Vec3 at = anchor ? anchor->transform().position() : sprite ? sprite->transform().position() : engine::Vec3{};
  const float z = (sprite ? sprite->transform().position().z : 0) - 0.005f;
  // The previous timer goes first, as the reference is about to be overwritten and a station keeps
  // one timer.
  DestroyRef(station->cookTimer);
  station->cookTimer = RefOf(cook_timer.Instantiate({at.x, at.y, z}));
  station->timerOn = true;
  if (engine::SceneObject* timer = station->cookTimer.get()) {
    engine::tween::Args args;
    args.y = at.y + height_y;
    args.time = 0.5f;
    args.ease = engine::tween::Ease::linear;
    args.loop = engine::tween::LoopType::pingPong;
    engine::tween::MoveTo(*timer, args);
  }
}

// Does nothing unless MakeTimer's object is still there. The bob becomes 0.5 high in 0.25 instead
// of, for the stations here, 0.25 high in 0.5, so it moves four times as fast.
void SpriteManager::FastTimer(int objectNum) {
  Touch_Class* station = Station(objectNum);
  if (!station) return;
  engine::SceneObject* timer = station->cookTimer.get();
  engine::SceneObject* sprite = station->touchSprite.get();
  if (!timer || !sprite) return;
  const engine::SceneObject* anchor = sprite->FindChild("timer");
  const engine::Vec3 at = anchor ? anchor->transform().position() : sprite->transform().position();
  // The old movement must end and the timer return to its anchor first; otherwise the new bob
  // would start from wherever the old one had left it.
  engine::tween::Stop(*timer);
  timer->transform().set_position({at.x, at.y, sprite->transform().position().z - 0.001f});
  engine::tween::Args args;
  args.y = at.y + 0.5f;
  args.time = 0.25f;
  args.ease = engine::tween::Ease::linear;
  args.loop = engine::tween::LoopType::pingPong;
  engine::tween::MoveTo(*timer, args);
}

// Clears the finished food, the timer and the looks of the station, but leaves makeFood,
// makingTime and making as they are.
void SpriteManager::ResetTouchObjectFood(int objectNum) {
  Touch_Class* station = Station(objectNum);
  if (!station) return;
  station->foodReady = false;
  DestroyRef(station->food);
  if (station->timerOn) {
    station->timerOn = false;
    DestroyRef(station->cookTimer);
  }
  engine::SceneObject* sprite = station->touchSprite.get();
  if (station->makeFood == F::SERVICE_FOOD && sprite) {
    engine::tween::Stop(*sprite);
    sprite->transform().set_localScale({1, 1, 1});
  }
  if ((station->cookingType == K::BOIL || station->cookingType == K::FRY) && sprite)
    Load_Store_Texture::SetCookingAni(*sprite, CookAni::READY);
}

// Works in two passes. Trash and burnt food go first, and if there was any, the visit ends with
// the good food still held. With one burnt item and one dish, the first visit drops the burnt item
// and a second one drops the dish.
void SpriteManager::TrashBinVisit() {
  bool emptied = false;
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h) {
    const F held = Serve_Sprite.food[static_cast<std::size_t>(h)];
    if (held == F::TRASH || held == F::BURNT) {
      SetServeFood(h, F::NONE_FOOD);
      emptied = true;
    }
  }
  if (emptied) {
    TrashBinAnimation();
    return;
  }
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h)
    if (Serve_Sprite.gameObjectFood[static_cast<std::size_t>(h)]) {
      SetServeFood(h, F::NONE_FOOD);
      emptied = true;
    }
  // Empty hands end the visit with no sound, vibration or mission failure.
  if (!emptied) return;
  if (addOneTimeTrashbin < 1) {
    PlayClip(SoundId::MISS);
    if (stageData && stageData->mission == Brasswick::MISSION_DONOT_DROP) FailNoWaste();
  } else {
    // One grinder charge covers everything dropped in this visit, and it also spares the player
    // the no-waste failure.
    addOneTimeTrashbin = 0;
    const Touch_Class& bin = Touch_Object[EnumValue(_Cell_Type::TRASHBIN)];
    if (engine::SceneObject* sprite = bin.touchSprite.get())
      PlayOnceAndDestroy(sprite->FindChild("grinder"), "grinder");
    PlayClip(SoundId::GRINDER);
  }
  if (SoundManager* sound = Sound()) sound->Vibrate();
}

// May run twice for one failure: a call while disabled only sets the flag, and
// CompletePendingNoWasteFailure calls again later. Health is reduced only in the call that gets
// past the enabled test, so it is lost once.
void SpriteManager::FailNoWaste() {
  if (GameManager* gm = Game()) gm->mission_failed_type = _Mission_Failed_Type::DONOT_DROP;
  if (!enabled()) {
    // Behind a popup the failure notice cannot open; the next frame step, once play resumes, completes it.
    pendingNoWasteFailure = true;
    return;
  }
  pendingNoWasteFailure = false;
  if (UserManager* user = User()) user->ReduceHealth(false);
  StartMissionFailed();
}

void SpriteManager::CompletePendingNoWasteFailure() {
  // The enabled test ensures that the call below goes through to the end instead of setting the
  // flag again.
  if (!pendingNoWasteFailure || !enabled()) return;
  FailNoWaste();
}

void SpriteManager::TrashBinAnimation() {
  auto& s = Serve_Sprite;
  // Runs 0, 1, 2 and back to 0; a negative start value gives 0 on the first use.
  s.trashbinIndex = s.trashbinIndex < 0 ? 0 : (s.trashbinIndex + 1) % 3;
  static constexpr std::string_view kTrashClips[3] = {"trash_0", "trash_1", "trash_2"};
  Touch_Class* bin = Station(trashBinObjNum);
  engine::SceneObject* sprite = bin ? bin->touchSprite.get() : nullptr;
  ClipOn(sprite, kTrashClips[s.trashbinIndex]);
  if (sprite)
    if (const engine::SceneObject* tap = sprite->FindChild("tap_water"))
      PlayOnceAndDestroy(food_effect.Instantiate(tap->transform().position()), "water_down");
  PlayClip(SoundId::SINK_IN);
}

// Marks the lowest hand that holds a dish without sauce, and returns false with nothing spent if
// there is none. The argument decides whether the sauce is taken from the machine; with false it
// costs nothing and plays the other sound.
bool SpriteManager::MakeMagicFood(bool initMagicSauceTime) {
  int hand = -1;
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS && hand < 0; ++h)
    if (FoodOf(Serve_Sprite.food[static_cast<std::size_t>(h)]).haveDish &&
        !Serve_Sprite.magicSauce[static_cast<std::size_t>(h)])
      hand = h;
  if (hand < 0) return false;
  Serve_Sprite.magicSauce[static_cast<std::size_t>(hand)] = true;
  if (initMagicSauceTime) {
    Touch_Class& machine = Touch_Object[EnumValue(_Cell_Type::MAGIC_SAUCE)];
    // A finished portion is used before the one-time sauce, so the latter survives while the
    // machine has its own. It also survives while addFastMagicSause is not zero.
    if (machine.foodReady) {
      machine.foodReady = false;
    } else if (addFastMagicSause == 0 && addOneTimeMagicSauce > 0) {
      addOneTimeMagicSauce = 0;
      if (engine::SceneObject* sprite = machine.touchSprite.get())
        if (engine::SceneObject* once = sprite->FindChild("one_time_magic_sauce")) once->SetActive(false);
    }
  }
  AttachMagicSauceEffect(Serve_Sprite.gameObjectFood[static_cast<std::size_t>(hand)]);
  PlayEffect(initMagicSauceTime ? SoundData::kSoundMagic : SoundData::kSoundMagicAuto);
  return true;
}

void SpriteManager::AttachMagicSauceEffect(engine::Ref<engine::SceneObject>& dest) {
  // Level 100 lies above the highest threshold, 30, so all five star clips are attached beneath
  // the sauce effect.
  AttachMagicStoneEffect(dest, 100);
  engine::SceneObject* target = dest.get();
  if (!target) return;
  if (engine::SceneObject* effect = food_effect.Instantiate(target)) {
    effect->transform().set_localPosition({0, 1, -0.004f});
    ClipOn(effect, "magic_sauce_effect");
  }
}

// The effects add up: level 13 attaches the first three and level 12 only two. Each call creates
// new children, so a repeated call on the same object stacks another set.
void SpriteManager::AttachMagicStoneEffect(engine::Ref<engine::SceneObject>& dest, int level) {
  engine::SceneObject* target = dest.get();
  if (!target || level <= 0) return;
  for (const StoneEffect& stone : kStoneEffects) {
    if (level < stone.level) break;
    if (engine::SceneObject* effect = food_effect.Instantiate(target)) {
      effect->transform().set_localPosition({0, 1, stone.z});
      ClipOn(effect, stone.clip);
    }
  }
}

// A guest with id -1 is left untouched, its old foods included.
void SpriteManager::SetRandomFood(Brasswick::BWKStage::GuestWave::StageGuest& sg, int level) {
  if (sg.guest_id == -1) return;
  // All slots are cleared because the new order may be shorter than the old one, whose last
  // courses would otherwise remain.
  for (std::string& food : sg.foods) food.clear();
  const RandomOrder order = RandomOrderFor(sg.guest_id);
  // The cap keeps the writes inside the foods array. Kind 8, for example, asks for 3 courses at
  // level 7 and 4 at level 8.
  const int count = std::min(level < 8 ? order.low : order.high, Brasswick::BWKStage::kMaxGuestFood);
  engine::Random& random = engine::World::Get().gameplay_random();
  // Each course is drawn independently from the full list, so the same dish can appear more than
  // once in an order.
  for (int i = 0; i < count; ++i)
    sg.foods[static_cast<std::size_t>(i)] =
        std::string(order.candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(order.candidates.size())))]);
}
