// What happens when the server reaches the end of a walk: the station rule or, at a table, serving,
// payment, the telephone, service dishes and energy drinks, clearing; then the move queue moves on.
// Also the score, the action streak and the removal of a paid guest.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <variant>

#include "core/game_info.hpp"
#include "core/game_manager.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/hp_text_control.hpp"
#include "kitchen/kitchen_clips.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/map_info.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "kitchen/tween_color.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;
using F = _Food_Type;
using Guest = Brasswick::BWKGuest;

namespace {

// The thanks voices of each serving character (first and last SoundData::ID); character 8 has none.
constexpr std::array<std::pair<int, int>, SpriteManager::kCharacterCount> kThanksVoices = {{
    {SoundData::kVoiceChar0Thanks, SoundData::kVoiceChar0Thanks_End},
    {SoundData::kVoiceChar1Thanks, SoundData::kVoiceChar1Thanks_End},
    {SoundData::kVoiceChar2Thanks, SoundData::kVoiceChar2Thanks_End},
    {SoundData::kVoiceChar3Thanks, SoundData::kVoiceChar3Thanks_End},
    {SoundData::kVoiceChar4Thanks, SoundData::kVoiceChar4Thanks_End},
    {SoundData::kVoiceChar0Thanks, SoundData::kVoiceChar0Thanks_End},
    {SoundData::kVoiceChar3Thanks, SoundData::kVoiceChar3Thanks_End},
    {SoundData::kVoiceChar4Thanks, SoundData::kVoiceChar4Thanks_End},
    {-1, -1},
}};

}  // namespace

// The walk and flying-dish tweens reach these handlers by name only, so each string must match the
// one given to the tween; ClearTable sends "OnCompleteFlyingDishAndDestroyObject" with the table
// index.
void SpriteManager::RegisterServeMessages() {
  RegisterMessage("OnCompleteServeMoving", [this] { OnCompleteServeMoving(); });
  RegisterMessage("OnCompleteFlyingDishAndDestroyObject", [this](const engine::MessageArg& arg) {
    // The argument is the table index. A message that carries another type is dropped, so the bin
    // is not animated for it.
    if (const int* t = std::get_if<int>(&arg)) OnCompleteFlyingDishAndDestroyObject(*t);
  });
  RegisterMessage("SetServeAnimation", [this] { SetServeAnimation(); });
}

// Null means an index outside the tables or a table whose guest index is out of range. It does not
// look at exist or empty, so callers that need a seated guest test those themselves.
GuestInfo* SpriteManager::TableGuest(int t) {
  if (t < 0 || t >= MAX_TABLE) return nullptr;
  const int g = Table[static_cast<std::size_t>(t)].guestObjectIndex;
  return g >= 0 && g < MAX_GUEST ? &Guest_Sprite[static_cast<std::size_t>(g)] : nullptr;
}

void SpriteManager::OnCompleteServeMoving() {
  auto& s = Serve_Sprite;
  // A notice from a walk that no longer runs (the stage was reset) must not move the queue on.
  if (!s.onMove) return;
  // A walk can consist of several legs, each ending in this message. With detailMoveBufferIndex at
  // 3, the first two calls only clear glidrMoving and keep onMove set; the third falls through to
  // the arrival.
  if (++detailMoveBufferFollowerIndex < detailMoveBufferIndex) {
    glidrMoving = false;
    return;
  }
  // The position is settled before the arrival is handled, because code run from there reads it:
  // AddScore places its loss text at Serve_Sprite.pos.
  s.pos = s.newPos;
  const int target = moveBuffer[static_cast<std::size_t>(endMoveIndex)];
  if (IsTableTarget(target))
    ArriveAtTable(TableOfTarget(target));
  else
    ArriveAtStation(target);

  // Only now is the walk over; the arrival handler above still ran with onMove true. The leg
  // counter goes back to 0 so that the next walk counts its own legs.
  s.onMove = false;
  detailMoveBufferFollowerIndex = 0;
  // The queue is a ring: the reading index wraps at MAX_MOVE_BUFFER, and when it meets
  // startMoveIndex no target is left. Only then are the hands given their resting animation;
  // otherwise the next walk follows.
  endMoveIndex = (endMoveIndex + 1) % MAX_MOVE_BUFFER;
  if (endMoveIndex == startMoveIndex) SetServeHandAnimation();
  glidrMoving = false;
}

// One visit does at most one thing, tried in a fixed order: payment, clearing dishes, the
// telephone, a service dish or energy drink, and last the ordered food. Each branch returns, so
// the remaining work needs another visit.
void SpriteManager::ArriveAtTable(int t) {
  if (t < 0 || t >= MAX_TABLE) return;
  Table_Class& table = Table[static_cast<std::size_t>(t)];
  // The mark is hidden before any early return, so it goes away even when the visit turns out to
  // have nothing to do.
  if (engine::SceneObject* check = table.check.get()) check->SetActive(false);
  if (!table.exist) return;
  GuestInfo* g = TableGuest(t);
  if (!g) return;

  if (!table.empty && g->state == Guest::CHECK_PLEASE) {
    PayAtTable(t);
    return;
  }
  // Tested before table.empty, because dishes can remain on a table whose guest has already paid.
  if (!table.trashEmpty) {
    ClearTable(t);
    return;
  }
  if (table.empty) return;
  // At a T-coloured table the visit moves stateTime straight to the guest's whole thinking_time
  // instead of letting it run up. Items in the hands are left alone on this visit.
  if (table.color == Brasswick::ColorType::T && g->state == Guest::THINK_ORDER) {
    ClipOn(table.tableColor.get(), "desk_telephone");
    g->stateTime = g->thinking_time;
    return;
  }
  // MAX_HANDS changes at run time (2, or 3 with the extra hand) and STATIC_MAX_HANDS is the fixed
  // upper bound for the index. The lowest hand with a service dish or energy drink is used, and
  // just one per visit, even when another hand holds the ordered dish.
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h) {
    const F held = Serve_Sprite.food[static_cast<std::size_t>(h)];
    if (held != F::SERVICE_FOOD && held != F::ENERGY_DRINK) continue;
    // The drink gives 100 times ENERGY_UP. A service dish gives ENERGY_UP plus the upgrade amount,
    // so with addServiceFoodHelp at 0 it gives exactly ENERGY_UP.
    if (held == F::ENERGY_DRINK)
      g->AddHealth(ENERGY_UP * 100, true, true);
    else
      g->AddHealth(ENERGY_UP + static_cast<float>(addServiceFoodHelp), true, false);
    SetServeFood(h, F::NONE_FOOD);
    PlayClip(SoundId::GUEST_FOOD);
    MakeIncreaseEnergyEffect(*g);
    PlayEffect(SoundData::kSoundEnergyUp);
    return;
  }
  // A gift box stands in for whatever the guest ordered, so it is accepted without comparing it to
  // orderFood.
  if (g->state == Guest::READY_TO_ORDER && (IsEqualWithServeHands(g->orderFood) || IsGiftBoxWithServeHands()))
    ServeAtTable(t);
}

// The steps depend on their order: the guest may change first, and the hand is then looked up
// against the order of the guest now seated. If no hand fits that order, the function ends with
// the food still held and nothing scored.
void SpriteManager::ServeAtTable(int t) {
  GuestInfo* g = TransformBeforeServing(t);
  if (!g) return;
  DrawServingHelps();

  bool gift = false;
  const int hand = ServedHand(*g, gift);
  if (hand < 0) return;
  // The sauce is a factor on the eating time: 0.1 makes the meal last a tenth as long. It is read
  // before the flag is cleared, and clearing it means one sauce serves one dish.
  const float b = Serve_Sprite.magicSauce[static_cast<std::size_t>(hand)] ? 0.1f : 1.0f;
  Serve_Sprite.magicSauce[static_cast<std::size_t>(hand)] = false;
  SetServeFood(hand, F::NONE_FOOD);
  SetLastAction(_Serve_State::SERVE);

  const Table_Class& table = Table[static_cast<std::size_t>(t)];
  const F order = g->orderFood;
  ScoreServing(table, *g, order);
  PlayClip(SoundId::GUEST_FOOD);
  StartEating(table, *g, order, gift, b);
  SetDishOnTable(table, *g, order);
}

// A transformer turns into another kind as it is served; the guest that stays at the table is served.
GuestInfo* SpriteManager::TransformBeforeServing(int t) {
  // Used without a null check because ArriveAtTable has already found a guest at this table before
  // serving starts.
  GuestInfo* g = TableGuest(t);
  if (!g->transformer) return g;
  const int index = Table[static_cast<std::size_t>(t)].guestObjectIndex;
  if (g->guestId == Guest::ID::bear)
    randomChangeGuest(t, index);
  else
    randomChangeGuest_2(t, index);
  // The guest is looked up again because the change may have altered the table's guest index; the
  // old pointer must not be used past this point. The new guest may be a police guest or one with
  // makeQuestion, so the pairing is worked out anew.
  g = TableGuest(t);
  if (g && (g->makeQuestion || g->guestId == Guest::ID::police)) PoliceAndFellow(t);
  return g;
}

// One draw decides both upgrade helps of this serving (energy for every guest, the freeze); each rests
// for kServingHelpRest servings after it came.
void SpriteManager::DrawServingHelps() {
  // The draw is 0..99, so a help value of 10 comes up for 0..9, which is 10 percent. Both helps
  // share it: with values 10 and 5, a draw of 3 gives both and 7 only the energy. It is drawn even
  // while both rest, so each serving takes one number from the gameplay stream.
  const int d = DrawPercent();
  // A resting help only counts down. The serving that brings the counter to 0 still gives nothing;
  // the next one is the first that can.
  if (addGuestEnergyHelpIndex > 0) {
    --addGuestEnergyHelpIndex;
  } else if (d < addGuestEnergyHelp) {
    GuestEnergyHelp(ENERGY_UP + static_cast<float>(addServiceFoodHelp) * 0.5f, false);
    addGuestEnergyHelpIndex = kServingHelpRest;
  }
  if (addGuestEnergyFreezeHelpIndex > 0) {
    --addGuestEnergyFreezeHelpIndex;
  } else if (d < addGuestEnergyFreezeHelp) {
    PlayFreezeEffect();
    addGuestEnergyFreezeHelpIndex = kServingHelpRest;
  }
}

// The hand the guest is served from: a gift box first (gift is then true), else the ordered dish; -1 for none.
int SpriteManager::ServedHand(const GuestInfo& g, bool& gift) const {
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h)
    if (Serve_Sprite.food[static_cast<std::size_t>(h)] == F::GIFT_BOX) {
      // gift is written only on this path, so the caller must set it to false beforehand.
      gift = true;
      return h;
    }
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h)
    if (Serve_Sprite.food[static_cast<std::size_t>(h)] == g.orderFood) return h;
  return -1;
}

// The praise and the score: the dish's price, more for a quick serving, and a share more for the two
// harder dishes of a normal stage above the easy level.
void SpriteManager::ScoreServing(const Table_Class& table, const GuestInfo& g, F order) {
  const int price = FoodOf(order).price;
  engine::SceneObject* praise = awesome_effect.Instantiate({table.center_x, table.center_y, -2});
  // Both limits are inclusive and count from orderStartTime. The stricter one is tested first,
  // since a serving within AWESOME_TIME would normally pass the GREAT_TIME test as well.
  if (currentTime <= g.orderStartTime + Game_Info::AWESOME_TIME) {
    PlayOnceAndDestroy(praise, "awesome");
    AddScore(price + kAwesomeBonus);
    PlayClip(SoundId::AWESOME);
  } else if (currentTime <= g.orderStartTime + Game_Info::GREAT_TIME) {
    PlayOnceAndDestroy(praise, "great");
    AddScore(price + kGreatBonus);
    PlayClip(SoundId::GREAT);
  } else {
    PlayOnceAndDestroy(praise, "good");
    AddScore(price);
  }
  // The share is added separately on top of the amount above, and only where gameStageLevel is not
  // NORMAL. It is an integer division: a price of 100 adds 16.
  const GameManager* gm = Game();
  if (gm && gm->stageType == Brasswick::kNormal && gameStageLevel != _Stage_Level::NORMAL &&
      (order == F::PPOKI || order == F::FISH_CAKE))
    AddScore(price / 6);
}

// The guest eats: a gift or a T-coloured table carries over the time already eaten; magic sauce
// (pace 0.1) makes it a fast meal.
void SpriteManager::StartEating(const Table_Class& table, GuestInfo& g, F order, bool gift, float pace) {
  g.SetState(Guest::EATING_MEAL);
  if (!g.take_out) g.AddHealth(ENERGY_UP, true, false);

  // Saved first because eatingTime is overwritten two lines further down.
  const float eating_before = g.eatingTime;
  // Moving the start back credits the time already eaten: at currentTime 50 with 4 eaten, the meal
  // counts from 46.
  g.eatingStartTime = gift || table.color == Brasswick::ColorType::T ? currentTime - eating_before : currentTime;
  // The guest's own pace, the dish's factor and the sauce multiply: 0.1 * 2 * 10 gives 2.
  g.eatingTime = pace * g.eating_time * FoodOf(order).eatingTime;
  if (pace < 0.2f) g.SetState(Guest::FAST_EATING_MEAL);
  // These fixed times replace the product above, sauce included, while a FAST_EATING_MEAL state
  // set just before stays. For iron_bag, 1.5 wins even when lastEscape is set.
  if (g.guestId == Guest::ID::iron_bag)
    g.eatingTime = 1.5f;
  else if (lastEscape)
    g.eatingTime = 2;
}

// The order bubble closes, the dish stands on the table (a take-out guest carries it off) and the
// grandma, when idle, cheers.
void SpriteManager::SetDishOnTable(const Table_Class& table, GuestInfo& g, F order) {
  // orderFoodIndex is read as the place of the next order. Its range is checked before the array
  // is touched, and a further dish selects the closing clip for a guest who will order again.
  if (engine::SceneObject* bubble = g.gameObjectSpeechBubble.get()) {
    const int next = g.orderFoodIndex;
    const bool more = next < Brasswick::BWKStage::kMaxGuestFood && next >= 0 &&
                      g.orderFoodArray[static_cast<std::size_t>(next)] != F::NONE_FOOD;
    PlayOnceAndDestroy(bubble, more ? "on_2_ok" : "on_ok");
  }

  // This reference has several uses in turn: the ordered dish, then the dish standing on the
  // table, and by the time PayAtTable runs the payment. The old picture is destroyed before the
  // slot is filled again; for a take-out guest it stays empty.
  DestroyRef(g.gameObjectOrderFood);
  DestroyRef(g.gameObjectQuestion);
  if (!g.take_out) {
    SetFoodSpriteToTableFood(g.gameObjectOrderFood, order, table.center_x, table.center_y,
                             Map_Info::FloorDepth(table.center_y));
    CheckFoodSteamAvailable(g.gameObjectOrderFood, order);
  }
  if (Serve_Sprite.grandmaIdle)
    if (engine::SceneObject* grandma = Serve_Sprite.gameObjectGrandma.get())
      Load_Store_Texture::SetGrandmaAni(*grandma, Brasswick::GrandmaAni::GOODJOB);
}

void SpriteManager::PayAtTable(int t) {
  Table_Class& table = Table[static_cast<std::size_t>(t)];
  GuestInfo* g = TableGuest(t);
  SetLastAction(_Serve_State::CHECK_PLEASE);
  // The payment's clip tells whether 100 extra is due. It has to be read before DeleteGuest, which
  // destroys this object.
  if (Anim_Item* payment = ItemOf(g->gameObjectOrderFood.get()))
    if (payment->IsThisClip("gold1") || payment->IsThisClip("gold2")) AddScore(100);
  PlayOnceAndDestroy(
      food_effect.Instantiate({table.center_x, table.center_y, Map_Info::FloorDepth(table.center_y) - 0.1f}),
      "check_food_effect");
  PlayEffect(SoundData::kSoundCheck);

  // The table still counts as occupied while DeleteGuest runs; that function skips the leaving
  // guest by index. The table is marked empty before CheckTableEmpty below, so that this table
  // counts as free there.
  DeleteGuest(table.guestObjectIndex);
  table.empty = true;
  ++guestNumberIndex;
  UpdateGuestNumber(true);

  const GameManager* gm = Game();
  if (CheckTableEmpty() && gm && gm->multiLang == 1) {
    // serveIndex is clamped to stay inside the table, and a first voice of -1 means silence. The
    // upper bound is last + 1 so that the last voice can be chosen too, and the cosmetic stream
    // leaves the gameplay draws undisturbed.
    const auto [first, last] = kThanksVoices[static_cast<std::size_t>(std::clamp(serveIndex, 0, kCharacterCount - 1))];
    if (first >= 0)
      if (SoundManager* sound = Sound())
        sound->PlayServeSound(static_cast<SoundData::ID>(engine::World::Get().cosmetic_random().Range(first, last + 1)));
  }
}

// With addFlyingDish the dishes fly to the bin and no free hand is needed. Otherwise they go into
// an empty hand.
void SpriteManager::ClearTable(int t) {
  Table_Class& table = Table[static_cast<std::size_t>(t)];
  if (addFlyingDish) {
    table.trashEmpty = true;
    auto& flying = flyingDishSprite[static_cast<std::size_t>(t)];
    // Each table has one slot for a flying dish, so a copy still on its way is removed before the
    // slot is reused.
    DestroyRef(flying);
    const engine::SceneObject* dish = table.trashSprite.get();
    if (engine::SceneObject* copy_object = dish ? engine::World::Get().Instantiate(*dish) : nullptr) {
      engine::SceneObject& copy = *copy_object;
      // The position must be copied before the original is destroyed below; dish is not valid
      // after that.
      copy.transform().set_position(dish->transform().position());
      flying = copy.ref();
      DestroyRef(table.trashSprite);
      engine::tween::Args args;
      args.value = GetStorePos(_Cell_Type::TRASHBIN);
      // A speed is set rather than a duration, so dishes from a farther table fly longer.
      args.speed = 75;
      args.ease = engine::tween::Ease::linear;
      args.on_complete_message("OnCompleteFlyingDishAndDestroyObject", gameObject().ref(), t);
      engine::tween::MoveTo(copy, args);
    } else {
      // No dish picture to send flying: the dishes land in the bin at once.
      TrashBinAnimation();
    }
    SetLastAction(_Serve_State::RESET_TABLE);
    return;
  }
  const int h = FirstEmptyHand();
  // With full hands nothing changes: the dishes stay, and the action streak is not touched.
  if (h < 0) return;
  table.trashEmpty = true;
  DestroyRef(table.trashSprite);
  SetServeTrash(h, table.orderFood);
  SetLastAction(_Serve_State::RESET_TABLE);
}

void SpriteManager::OnCompleteFlyingDishAndDestroyObject(int param) {
  TrashBinAnimation();
  if (param >= 0 && param < kFlyingDishes) DestroyRef(flyingDishSprite[static_cast<std::size_t>(param)]);
}

void SpriteManager::AddScore(int score) {
  GameManager* gm = Game();
  if (!gm) return;
  const UserManager* user = User();
  const int bonus = user ? user->charinfo_bonus_gold : 0;
  // The character's bonus is a percentage: a score of 5 with a bonus of 10 adds 5.5. The float
  // total keeps the halves, so two such scores show 5 and then 11.
  gm->score_float += static_cast<float>(score) + static_cast<float>(score) * static_cast<float>(bonus) / 100;
  const int now = static_cast<int>(std::floor(gm->score_float));
  const int old = gm->score;
  gm->score = now;
  // Both totals are reset together; otherwise a later gain would first have to work off the debt
  // kept in score_float.
  if (gm->score < 0) {
    gm->score = 0;
    gm->score_float = 0;
  }
  if (GameUserInterface* ui = gameUI.get()) ui->AddScore(now - old);
  if (now - old < 0)
    if (engine::SceneObject* text = text_message.Instantiate())
      if (auto* control = text->GetComponent<HP_Text_control>())
        control->printf(combo_bonus, Serve_Sprite.pos.x, Serve_Sprite.pos.y, -1, "0");
}

void SpriteManager::SetLastAction(_Serve_State action) {
  // sameAction counts equal actions in a row and restarts at 1 on a change. Serving praises at 3,
  // 5, 7 and 11; at 11 both rules match and the earlier branch, SHE_YAHOO, wins. Payment praises
  // only at exactly 2 and clearing only at exactly 3.
  if (action == lastAction) {
    const int c = ++sameAction;
    if (action == _Serve_State::CHECK_PLEASE && c == 2)
      ChefVoice(SoundId::SHE_BUSINESS_WOW, true);
    else if (action == _Serve_State::SERVE && c % 6 == 5)
      ChefVoice(SoundId::SHE_YAHOO, true);
    else if ((action == _Serve_State::SERVE && c % 4 == 3) || (action == _Serve_State::RESET_TABLE && c == 3))
      ChefVoice(SoundId::SHE_YEAH, true);
  } else {
    sameAction = 1;
  }
  lastAction = action;
}

void SpriteManager::DeleteGuest(int index) {
  if (index < 0 || index >= MAX_GUEST) return;
  GuestInfo& g = Guest_Sprite[static_cast<std::size_t>(index)];
  if (engine::SceneObject* figure = g.gameObject.get()) {
    // The controller's own Tween_Color is preferred, then one found in the world. Without either
    // the guest is still removed, only without the fade.
    Tween_Color* colours = GetComponent<Tween_Color>();
    if (!colours) colours = engine::World::Get().FindObjectOfType<Tween_Color>();
    if (colours)
      colours->SetTweenColor(*figure, engine::Color::White(), _Tween_Color_Type::COLOR_FADEOUT, Game_Info::DELETE_GUEST_TIME);
  }
  // The record is only marked here, with the time of the marking; the figure is faded and not
  // destroyed by this function.
  g.deleteGuest = true;
  g.deleteGuestTime = currentTime;
  // The flag is cleared as the treasure is counted, so one guest yields it once. The settlement
  // pays getTreasure out as hearts in a ranking stage and as upgrade tickets otherwise.
  if (g.treasureOn) {
    g.treasureOn = false;
    ++getTreasure;
    PlayEffect(SoundData::kSoundEnergyItemUp);
    PlayClip(SoundId::AWESOME);
  }
  DestroyRef(g.gameObjectOrderFood);

  // When a police guest leaves, a guest with makeQuestion may need new handling. If another police
  // guest is still seated nothing is done; otherwise the first such guest in table order is passed
  // to PoliceAndFellow.
  if (g.guestId != Guest::ID::police) return;
  const auto seated = [&](int t) -> GuestInfo* {
    const Table_Class& table = Table[static_cast<std::size_t>(t)];
    if (!table.exist || table.empty || table.guestObjectIndex == index) return nullptr;
    GuestInfo* other = TableGuest(t);
    return other && other->exist ? other : nullptr;
  };
  // This search has to finish over all tables before the next loop starts, since a police guest at
  // a later table also cancels the hand-over.
  for (int t = 0; t < MAX_TABLE; ++t)
    if (GuestInfo* other = seated(t); other && other->guestId == Guest::ID::police) return;
  for (int t = 0; t < MAX_TABLE; ++t)
    if (GuestInfo* other = seated(t); other && other->makeQuestion) {
      PoliceAndFellow(t);
      return;
    }
}

int SpriteManager::GetHelpTime(_Food_Type /*food*/) { return 0; }
