// Once per frame: every station's cook timer, finished dishes, over-cooking and burning, the automatic
// machines' restart, and the grandma chef cooking her queue onto the ready shelves.
#include <algorithm>
#include <array>
#include <string_view>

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

// The grandma's ready shelves, CENTER_FOOD_READY to CENTER_FOOD_READY_4.
constexpr int kReadyShelves = 4;

// The index is the timer step. Steps 0 to 6 show cooking progress, and 7 to 12 are reached only by
// BOIL and FRY, which go on counting after the dish is done.
constexpr std::array<std::string_view, 13> kTimerClips = {"timer_0", "timer_1", "timer_2",  "timer_3", "timer_4",
                                                         "timer_5", "timer_6", "timer_7",  "timer_8", "timer_9",
                                                         "timer_10", "timer_11", "timer_12"};

// The cooking clip part that marks a pot still cooking, and the done clip it turns into.
struct DoneSwitch {
  std::string_view cooking;
  CookAni done;
};
// The first entry whose text is found in the pot's clip name wins. "ing" is part of the three
// other texts, so it has to stay last; placed earlier, it would turn an "ing_1" pot into DONE
// instead of DONE_1.
constexpr std::array<DoneSwitch, 4> kDoneSwitches = {{
    {"ing_1", CookAni::DONE_1},
    {"ing_2", CookAni::DONE_2},
    {"ing_3", CookAni::DONE_3},
    {"ing", CookAni::DONE},
}};

// A one-shot "food done" flash, scaled in from three times its size.
void FoodDoneEffect(engine::SceneObject* effect) {
  ScaleInFrom(effect, {3, 3, 1}, 1);
  PlayOnceAndDestroy(effect, "food_done_effect");
}

}  // namespace

// Picks the timer clip afresh from the start time on each call, so no step counter is stored. The
// caller must have checked that the station has a cook timer. It leaves making and foodReady
// alone: those belong to StationFinishStep, which the caller runs right afterwards.
void SpriteManager::StationTimerStep(int n) {
  Touch_Class& st = Touch_Object[static_cast<std::size_t>(n)];
  engine::SceneObject* timer = st.cookTimer.get();
  const float elapsed = currentTime - st.startMakingTime;
  switch (st.cookingType) {
    case K::MIXING:
    case K::BENDING_MACHINE:
    case K::PPOKI_FISH_PLATE: {
      // This is the same strict comparison that the caller uses for finishing, so the timer goes
      // in the same frame in which the dish becomes ready.
      if (currentTime > st.startMakingTime + st.makingTime) {
        DestroyRef(st.cookTimer);
        return;
      }
      // A making time of 0 or below has no steps: it counts as done.
      const int k = st.makingTime > 0 ? static_cast<int>(elapsed / (st.makingTime / 6)) : 6;
      // With a making time of 12 a step lasts 2, so an elapsed time of 5 shows timer_2. The upper
      // limit keeps these machines on timer_6 at most.
      KeepClipOn(timer, kTimerClips[static_cast<std::size_t>(k < 6 ? k : 6)]);
      return;
    }
    case K::BOIL:
    case K::FRY: {
      const float step = st.makingTime / 6;
      int k;
      if (currentTime <= st.startMakingTime + st.makingTime) {
        k = step > 0 ? static_cast<int>(elapsed / step) : 6;
      } else {
        // An over-cooking step lasts 1.5 cooking steps, or 43.75 for SPECIAL_TYPE. With a making
        // time of 12, step is 2 and over is 3: the dish is done at 12, k reaches 12 at 30, and the
        // dish burns at 33, when d becomes 7.
        const float over = st.timerType == _Timer_Type::SPECIAL_TYPE ? step * 1.25f * 35 : step * 1.5f;
        // Without a length the dish is done at once and stands fully over-cooked, never burning.
        const int d = over > 0 ? static_cast<int>((elapsed - st.makingTime) / over) : 0;
        k = over > 0 ? d + 6 : 12;
        // The change from cooking to done picture is tried only during the first over-cooking
        // step, while k is still 6.
        if (d == 0)
          if (Anim_Item* item = ItemOf(st.touchSprite.get()))
            for (const DoneSwitch& sw : kDoneSwitches)
              if (item->IsThisClipIncludeString(sw.cooking)) {
                FastTimer(n);
                Load_Store_Texture::SetCookingAni(*st.touchSprite.get(), sw.done);
                break;
              }
      }
      if (!tutorialOn) {
        // From upgrade 7 on, the timer rests at its last step and the dish does not burn. The
        // tutorial branch below holds it in the same way, whatever the upgrade.
        if (st.maxUpgrade >= 7 && k >= 12) {
          k = 12;
        } else if (k > 12) {
          if (engine::SceneObject* sprite = st.touchSprite.get()) Load_Store_Texture::SetCookingAni(*sprite, CookAni::BURNT);
          // Without a cook timer the caller skips this step from now on, so the burning and its
          // sound happen once. foodReady is not touched here; only the kind of food changes to
          // BURNT.
          DestroyRef(st.cookTimer);
          st.makeFood = F::BURNT;
          PlayEffect(SoundData::kSoundFoodBurn);
          return;
        }
      } else if (k >= 12) {
        k = 12;
      }
      // A start time still ahead of currentTime gives a negative k, which is shown as step 0.
      KeepClipOn(st.cookTimer.get(), kTimerClips[static_cast<std::size_t>(k < 0 ? 0 : k)]);
      return;
    }
    default: return;
  }
}

// Runs once for each cooking, because clearing making switches off the condition under which the
// caller gets here. Boiled and fried dishes leave early with a flash and a beep, while the
// machines go on to the second half, which puts out the finished product.
void SpriteManager::StationFinishStep(int n) {
  Touch_Class& st = Touch_Object[static_cast<std::size_t>(n)];
  st.foodReady = true;
  st.making = false;
  engine::SceneObject* sprite = st.touchSprite.get();
  switch (st.cookingType) {
    // The dish stays in its pot and the cook timer is kept, so StationTimerStep can go on to
    // over-cook it until it is taken.
    case K::BOIL:
    case K::FRY:
      if (sprite)
        FoodDoneEffect(food_effect.Instantiate(sprite->transform().position() + engine::Vec3{0, 0, -0.001f}));
      PlayEffect(SoundData::kSoundRangeBeep);
      return;
    case K::MIXING:
      ClipOn(sprite, "mixer_off");
      // The mixers share one sound, so it stops only when the count runs out. With a count of 2,
      // the first mixer to finish leaves it playing and the second one stops it.
      if (--Serve_Sprite.mixerIndex <= 0) {
        Serve_Sprite.mixerIndex = 0;
        StopClip(SoundId::MIXER);
      }
      break;
    case K::BENDING_MACHINE:
    case K::PPOKI_FISH_PLATE:
      if (st.makeFood == F::SERVICE_FOOD || st.makeFood == F::MAGIC_SAUCE) {
        ClipOn(sprite, "off");
      } else if (st.makeFood == F::BINGSU) {
        StopClip(SoundId::BINGSU);
        ClipOn(sprite, "off");
      }
      break;
    default: return;
  }

  if (st.makeFood == F::SERVICE_FOOD) {
    if (Serve_Sprite.hurryTimeIndex == 1)
      showTutorialArrowOnceAndDestroy(_Cell_Type::SERVICE_FOOD_MAKER, st.center_x, st.center_y);
    PlayEffect(SoundData::kSoundMagicFull);
  } else if (st.makeFood == F::MAGIC_SAUCE) {
    if (sprite)
      PlayOnceAndDestroy(food_effect.Instantiate(sprite->transform().position() + engine::Vec3{0, 0, -0.001f}),
                         "magic_sauce_appear_effect");
    showTutorialArrowOnceAndDestroy(_Cell_Type::MAGIC_SAUCE, st.center_x, st.center_y);
    PlayEffect(SoundData::kSoundMagicFull);
  } else {
    // The dish goes to the sprite's "food_pos" child if there is one, otherwise to the sprite
    // itself, and to the origin when the station has no sprite.
    const engine::SceneObject* anchor = sprite ? sprite->FindChild("food_pos") : nullptr;
    const engine::Vec3 at = anchor ? anchor->transform().position() : sprite ? sprite->transform().position() : engine::Vec3{};
    // Only the picture is swapped for the _TOP variant. makeFood keeps the plain kind, which the
    // tutorial compares with the guest's order.
    const F picture = st.makeFood == F::PPOKI ? F::PPOKI_TOP : st.makeFood == F::FISH_CAKE ? F::FISH_CAKE_TOP : st.makeFood;
    SetFoodSpriteToObject(st.food, picture, at.x, at.y, at.z - 0.001f);
    if (engine::SceneObject* dish = st.food.get())
      if (engine::SceneObject* effect = food_effect.Instantiate(dish)) {
        effect->transform().set_position(dish->transform().position() + engine::Vec3{0, 0, -0.001f});
        FoodDoneEffect(effect);
      }
    PlayClip(SoundId::FINISH_COOK);
  }
}

// The order within a station matters: the timer step first, then finishing, then the restart. A
// dish finished in this pass has foodReady set, so its machine is not restarted over it.
void SpriteManager::OnCompleteBendingMachine() {
  const UserManager* user = User();
  const int blender = user ? user->upgradeBlender : 0;
  for (int n = 0; n < MAX_TOUCH_OBJECT; ++n) {
    Touch_Class& st = Touch_Object[static_cast<std::size_t>(n)];
    if (!st.exist) continue;
    // This does not ask for making, since over-cooking is counted after the dish is finished.
    if (st.timerOn && st.cookTimer) StationTimerStep(n);
    if (st.making && currentTime > st.startMakingTime + st.makingTime) StationFinishStep(n);
    // The service food maker always restarts by itself, the bingsu machine only from blender
    // upgrade 2, and a station making magic sauce wherever it stands. Without a user the blender
    // level counts as 0.
    if (!st.making && !st.foodReady &&
        (n == EnumValue(_Cell_Type::SERVICE_FOOD_MAKER) ||
         (n == EnumValue(_Cell_Type::CENTER_FOOD_BINGSU) && blender >= 2) || st.makeFood == F::MAGIC_SAUCE))
      MakingFoodProcess(n);
  }
}

// Works as a two-state machine driven by grandmaIdle: an idle call starts the dish at the head of
// the queue, and later calls wait for its time and then shelve it. The head stays in
// grandmaFood[0] while it cooks, so code that searches the queue also finds the dish in progress.
void SpriteManager::GrandMa() {
  auto& s = Serve_Sprite;
  engine::SceneObject* grandma = s.gameObjectGrandma.get();
  const UserManager* user = User();
  if (s.grandmaIdle) {
    // With no ready shelf she would have nowhere to put the dish.
    if (s.grandmaFood[0] == F::NONE_FOOD || s.grandmaMaxPutTableIndex <= 0) return;
    s.grandmaStartMakingTime = currentTime;
    // Each chef level above 1 takes 2 off the making time, so level 3 saves 4. Without a user the
    // level counts as 1 and nothing is saved.
    s.grandmaMakingTime = FlooredMakingTime(FoodOf(s.grandmaFood[0]).makingTime -
                                            static_cast<float>(((user ? user->upgradeChef : 1) - 1) * 2));
    s.grandmaIdle = false;
    if (grandma) {
      Load_Store_Texture::SetGrandmaAni(*grandma, Brasswick::GrandmaAni::MAKING);
      if (cooking_speed > 0)
        if (engine::SceneObject* effect = grandma->FindChild("effect")) effect->SetActive(true);
    }
    if (engine::SceneObject* effect = s.gameObjectGrandmaEffect.get()) effect->SetActive(true);
    for (auto& food : s.gameObjectGrandmaFood) DestroyRef(food);
    PlayClip(SoundId::CHEF_COOK);
    ChefVoice(SoundId::SHE_MMMM);
    return;
  }
  if (currentTime > s.grandmaStartMakingTime + s.grandmaMakingTime) {
    if (engine::SceneObject* effect = s.gameObjectGrandmaEffect.get()) effect->SetActive(false);
    DestroyRef(s.gameObjectGrandmaFood[0]);

    const int shelves = std::min(s.grandmaMaxPutTableIndex, kReadyShelves);
    // The first existing shelf without a dish is taken. If all are occupied, the index keeps the
    // value left by the previous dish, and the dish on that shelf is replaced below.
    for (int i = 0; i < shelves; ++i) {
      const Touch_Class* shelf = Station(s.grandmaTouchObjectIndex + i);
      if (shelf && shelf->exist && !shelf->food) {
        s.grandmaPutTableIndex = i;
        break;
      }
    }
    // The kept index may lie outside the range if the number of shelves has changed since it was
    // set.
    if (s.grandmaPutTableIndex < 0 || s.grandmaPutTableIndex >= shelves) s.grandmaPutTableIndex = 0;
    const int put = s.grandmaPutTableIndex;
    if (Touch_Class* shelf = Station(s.grandmaTouchObjectIndex + put)) {
      shelf->makeFood = s.grandmaFood[0];
      shelf->foodReady = true;
      // The picture's place is counted from CENTER_FOOD_READY but the shelf from
      // grandmaTouchObjectIndex, so both must begin at the same station for the dish to appear on
      // its own shelf.
      const engine::Vec3 p = GetStorePos(static_cast<_Cell_Type>(EnumValue(_Cell_Type::CENTER_FOOD_READY) + put));
      DestroyRef(shelf->food);
      SetFoodSpriteToObject(shelf->food, s.grandmaFood[0], p.x, p.y, p.z - 0.001f);
      if (engine::SceneObject* dish = shelf->food.get())
        if (engine::SceneObject* effect = food_effect.Instantiate(dish)) {
          effect->transform().set_position(dish->transform().position() + engine::Vec3{0, 0, -0.001f});
          FoodDoneEffect(effect);
        }
      PlayClip(SoundId::FINISH_COOK);
    }
    // Matters only when the next dish finds no free shelf. With 3 shelves, a dish put on index 2
    // makes index 0 the next to be replaced.
    s.grandmaPutTableIndex = shelves > 0 ? (put + 1) % shelves : 0;

    // Moves the queue up by one, so that KIMBOB, SOONDAE becomes SOONDAE, NONE_FOOD. The last slot
    // has to be cleared by hand, or a full queue would keep repeating its last dish.
    for (int j = 0; j < MAX_GRANDMA_FOOD_BUFFER - 1; ++j) s.grandmaFood[static_cast<std::size_t>(j)] = s.grandmaFood[static_cast<std::size_t>(j + 1)];
    s.grandmaFood[MAX_GRANDMA_FOOD_BUFFER - 1] = F::NONE_FOOD;

    // The next queued dish starts on the following call, because the idle branch has already been
    // passed.
    s.grandmaIdle = true;
    if (grandma) {
      Load_Store_Texture::SetGrandmaAni(*grandma, Brasswick::GrandmaAni::IDLE);
      if (cooking_speed > 0)
        if (engine::SceneObject* effect = grandma->FindChild("effect")) effect->SetActive(false);
    }
    StopClip(SoundId::CHEF_COOK);
    return;
  }
  KeepClipOn(s.gameObjectGrandmaEffect.get(), s.grandmaFood[0] == F::SOONDAE ? "chef_make_soondae_effect" : "chef_make_kimbob_effect");
}
