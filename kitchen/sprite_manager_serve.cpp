// The server character and its hands: what each hand holds and shows, the idle pose, and dressing the
// server as a serving character with the stats the kitchen takes from it.
#include <algorithm>
#include <array>
#include <string>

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

namespace {

// Local x of each hand's picture by facing (LEFT, RIGHT), and its height; the third hand sits above the head.
struct HandPlace {
  std::array<float, 2> x;
  float y;
};
// The first two hands mirror each other and swap sides when the server turns: the first is at x
// -2.7 facing left and at 2.7 facing right.
constexpr std::array<HandPlace, SpriteManager::STATIC_MAX_HANDS> kHandPlaces = {{
    {{-2.7f, 2.7f}, 5.1f},
    {{2.7f, -2.7f}, 5.1f},
    {{0.0f, 0.0f}, 9.1f},
}};
constexpr float kHandZ = -0.0001f;

// The walking speed of a serving character without any skill (the character stats start there).
constexpr float kBaseMovingSpeed = 30;

constexpr bool IsFryDish(F f) { return f == F::FRY_COM_1 || f == F::FRY_COM_2 || f == F::FRY_COM_3; }

}  // namespace

// The index is not checked here, so callers must pass a hand that IsUsableHand accepts. Any facing
// other than RIGHT uses the left column.
engine::Vec3 SpriteManager::HandLocalPosition(int hand) const {
  const HandPlace& p = kHandPlaces[static_cast<std::size_t>(hand)];
  return {p.x[Serve_Sprite.dir == _Dir::RIGHT ? 1 : 0], p.y, kHandZ};
}

// A hand must lie within the number of hands in play and also within the size of the fixed arrays,
// whichever is smaller.
bool SpriteManager::IsUsableHand(int hand) const {
  return hand >= FIRST_HAND && hand - FIRST_HAND < MAX_HANDS && hand < STATIC_MAX_HANDS;
}

// The picture is made at its world place first and then hung under the server, so it moves along
// with it. Without a server object it is placed relative to Serve_Sprite.pos and stays unparented.
void SpriteManager::ShowHandPicture(int hand, _Food_Type picture, bool emptyPlate) {
  auto& dest = Serve_Sprite.gameObjectFood[static_cast<std::size_t>(hand)];
  engine::SceneObject* server = Serve_Sprite.gameObject.get();
  const engine::Vec3 local = HandLocalPosition(hand);
  const engine::Vec3 at = server ? server->transform().TransformPoint(local) : Serve_Sprite.pos + local;
  SetFoodSpriteToObject(dest, picture, at.x, at.y, at.z);
  engine::SceneObject* shown = dest.get();
  if (!shown) return;
  if (server) {
    shown->SetParent(server);
    // Set again after the change of parent, so that the place is exact in the server's own space.
    shown->transform().set_localPosition(local);
  }
  // An emptied plate shows the END picture of its dish; only a dish still to be served is checked
  // for steam.
  if (emptyPlate)
    Load_Store_Texture::SetFoodAni(*shown, EnumValue(Brasswick::FoodAni::END), 0);
  else
    CheckFoodSteamAvailable(dest, picture);
}

void SpriteManager::SetServeFood(int hand, _Food_Type food) {
  if (!IsUsableHand(hand)) return;
  const auto h = static_cast<std::size_t>(hand);
  // Food, sauce flag and picture change together. NONE_FOOD stops after this clearing, which makes
  // the method the way to empty a hand.
  Serve_Sprite.food[h] = food;
  Serve_Sprite.magicSauce[h] = false;
  DestroyRef(Serve_Sprite.gameObjectFood[h]);
  if (food == F::NONE_FOOD) return;

  ShowHandPicture(hand, food, false);
  PlayClip(SoundId::GET_FOOD);
  if (IsFryDish(food)) ChefVoice(SoundId::SHE_HOTPLATE);

  // One number is drawn per food taken, even while the pause runs. A hit calls MakeMagicFood twice
  // and sets the pause to 10: the next ten foods only count it down, and the eleventh can hit
  // again.
  const int c = DrawPercent();
  if (addMagicSauseHelpIndex > 0) {
    --addMagicSauseHelpIndex;
  } else if (c < addMagicSauseHelp) {
    MakeMagicFood(false);
    MakeMagicFood(false);
    addMagicSauseHelpIndex = 10;
  }

  const Touch_Class& sauce = Touch_Object[EnumValue(_Cell_Type::MAGIC_SAUCE)];
  if (sauce.exist && sauce.foodReady)
    showTutorialArrowOnceAndDestroy(_Cell_Type::MAGIC_SAUCE, sauce.center_x, sauce.center_y);
}

void SpriteManager::SetServeTrash(int hand, _Food_Type food) {
  if (!IsUsableHand(hand)) return;
  const auto h = static_cast<std::size_t>(hand);
  // The hand itself holds TRASH, while trashFood remembers which dish it was, so that the plate
  // can be drawn again later.
  Serve_Sprite.food[h] = F::TRASH;
  Serve_Sprite.magicSauce[h] = false;
  Serve_Sprite.trashFood = food;
  DestroyRef(Serve_Sprite.gameObjectFood[h]);
  if (food == F::NONE_FOOD) return;
  ShowHandPicture(hand, food, true);
  PlayEffect(SoundData::kSoundReturnDish);
}

// Copies the second hand into the first and draws a new picture there, using trashFood for a used
// plate. The second hand is left as it was, so emptying it is up to the caller.
void SpriteManager::SetServeFoodSecondToFirst() {
  auto& s = Serve_Sprite;
  s.food[FIRST_HAND] = s.food[SECOND_HAND];
  s.magicSauce[FIRST_HAND] = s.magicSauce[SECOND_HAND];
  DestroyRef(s.gameObjectFood[FIRST_HAND]);
  if (s.food[FIRST_HAND] == F::TRASH)
    ShowHandPicture(FIRST_HAND, s.trashFood, true);
  else if (s.food[FIRST_HAND] != F::NONE_FOOD)
    ShowHandPicture(FIRST_HAND, s.food[FIRST_HAND], false);
  if (s.magicSauce[FIRST_HAND]) {
    // The copied flag is lowered before the call, so MakeMagicFood starts from a hand without
    // sauce.
    s.magicSauce[FIRST_HAND] = false;
    MakeMagicFood(false);
  }
}

void SpriteManager::SetServeHandAnimation() {
  // The pose depends on the first two hands alone; a third one, held above the head, does not
  // change it.
  const bool a = Serve_Sprite.food[FIRST_HAND] != F::NONE_FOOD;
  const bool b = Serve_Sprite.food[SECOND_HAND] != F::NONE_FOOD;
  ClipOn(Serve_Sprite.gameObject.get(), a && b ? "idle_2h" : (a || b) ? "idle_1h" : "idle");
}

void SpriteManager::SetServeAnimation() {
  // While a walk is pending the idle clip would replace the walking one, so the pose is left
  // alone.
  if (startMoveIndex == endMoveIndex) SetServeHandAnimation();
}

// Dresses the server as character index and takes over its stats. The coordinates are not used:
// the new object appears at Serve_Sprite.pos, which the caller has to set first.
void SpriteManager::SetServeSprite(int index, float /*x*/, float /*y*/, float /*z*/) {
  // An unknown character is replaced by the nearest valid one, so -1 becomes 0, and the array
  // access below stays in range.
  if (index < 0 || index >= kCharacterCount) {
    engine::Log::Warning("serving character " + std::to_string(index) + " does not exist; using " +
                         std::to_string(std::clamp(index, 0, kCharacterCount - 1)));
    index = std::clamp(index, 0, kCharacterCount - 1);
  }
  UserManager* user = User();
  const GameManager* gm = Game();
  if (!user || !gm) return;
  const CharInfo& C = user->characters[static_cast<std::size_t>(index)];

  Serve_Sprite.movingSpeed = static_cast<float>(addMovingSpeed + user->charinfo_moving_speed);
  // A speed of 0 or less would keep the server from ever arriving, so the base speed steps in.
  if (Serve_Sprite.movingSpeed <= 0) {
    engine::Log::Warning("walking speed " + std::to_string(addMovingSpeed + user->charinfo_moving_speed) +
                         " is not above 0; the server walks at " + std::to_string(static_cast<int>(kBaseMovingSpeed)));
    Serve_Sprite.movingSpeed = kBaseMovingSpeed;
  }

  // Chef level 1 adds nothing and level 3 gives 400; with both decorations that becomes 530,
  // before a friend's character adds its share.
  cooking_speed = 200.0f * static_cast<float>(user->upgradeChef - 1);
  if (user->decorations[1]) cooking_speed += 100;
  if (user->decorations[2]) cooking_speed += 30;
  if (gm->friend_char_info) cooking_speed += static_cast<float>(gm->friend_char_info->cooking_speed());

  addMagicSauseHelp = user->charinfo_magic_sause_chance;
  addServiceFoodHelp = C.service_food();
  addGuestEnergyHelp = user->charinfo_enery_up_chance;
  addGuestEnergyFreezeHelp = C.enery_freeze_chance();

  DestroyRef(Serve_Sprite.gameObject);
  Serve_Sprite.gameObject = RefOf(CharacterPrefabs[static_cast<std::size_t>(index)].Instantiate(Serve_Sprite.pos));
  if (Anim_Item* item = ItemOf(Serve_Sprite.gameObject.get())) item->SetFlip(EnumValue(Serve_Sprite.dir));

  // Runs after the new object exists, because the pictures are hung under it. Trash and burnt food
  // are dropped; other food is put back through SetServeFood.
  for (int hand = 0; hand < MAX_HANDS && hand < STATIC_MAX_HANDS; ++hand) {
    const F held = Serve_Sprite.food[static_cast<std::size_t>(hand)];
    if (held == F::TRASH || held == F::BURNT) {
      SetServeFood(hand, F::NONE_FOOD);
      continue;
    }
    SetServeFood(hand, held);
    Serve_Sprite.magicSauce[static_cast<std::size_t>(hand)] = false;
    MakeMagicFood(false);
  }
  // Comes last, since the pose is read from the hands that the loop has just settled.
  SetServeHandAnimation();
}
