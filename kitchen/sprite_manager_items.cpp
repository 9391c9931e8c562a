// Extras a stage starts with: the roulette gift and the pre-stage item as kitchen flags, the spending of an
// item (on the device in the local authority mode, reported to the game server otherwise), and the effects
// that show the active boosters when the stage starts.
#include <array>
#include <string>

#include "core/game_config_manager.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;

namespace {

// Appended directly to the server URL, so that URL has to end with its separator; the name also
// opens the log messages.
constexpr std::string_view kItemEndpoint = "equipItemUpdate.php";

// A one-shot effect of the life-up template that scales in from (3, 3, 1) over 3 s.
void BoosterEffect(const Prefab& life_up, engine::Vec3 at, std::string_view clip) {
  engine::SceneObject* effect = life_up.Instantiate(at);
  if (!effect) return;
  auto* item = effect->GetComponent<Anim_Item>();
  if (!item) {
    // Without an Anim_Item nothing would end the clip and remove the object, so it is destroyed at
    // once instead of staying in the scene.
    engine::world().Destroy(*effect);
    return;
  }
  item->SetClipOnceAndDestroy(clip);
  effect->transform().set_localScale(engine::Vec3::One());
  engine::tween::ScaleFrom(*effect, engine::tween::Args().with_value({3, 3, 1}).with_time(3));
}

}  // namespace

// Values are assigned, not added, so repeating the same gift does not stack it. A number outside 0
// to 10, such as the -1 left by SpinRandomGiftEnd, changes nothing.
void SpriteManager::SpinRandomGiftStart(int random_gift) {
  switch (random_gift) {
    case 0: addStartScore = 100; break;
    case 1: addMovingSpeed = 30; break;
    case 2: addDjButton = true; break;
    case 3:
    case 8: addFastServiceFood = 1; break;
    case 4: addMoreTime = 15; break;
    // The value 3 is also what MakeAllBoosterEffect compares with to show this gift, so the two
    // places must change together.
    case 5: MAX_HANDS = 3; break;
    case 6: addFlyingDish = true; break;
    case 7:
      // This gift goes to the user record and not to a kitchen flag, so it has no effect without a
      // user.
      if (UserManager* user = User()) user->upgradeTree = 1;
      break;
    case 9:
      addAlarm = 1;
      freeAlarm = true;
      break;
    case 10: addSnowman = 1; break;
    default: break;
  }
}

// Clears the choices in the user record, with -1 for no gift and no item. The kitchen flags set by
// SpinRandomGiftStart stay in force.
void SpriteManager::SpinRandomGiftEnd() {
  UserManager* user = User();
  if (!user) return;
  user->upgradeTree = 0;
  user->randomGift = -1;
  user->buyPrevItem = -1;
}

bool SpriteManager::DBMovedUseGameItem(int item_id) {
  UserManager* user = User();
  if (!user) return false;
  // Checked before the count is lowered, so it cannot drop below zero here: with one item left the
  // first call returns true and the next returns false.
  if (user->GetItemId(item_id) <= 0) {
    engine::Log::Warning("item " + std::to_string(item_id) + " is not owned; nothing is spent");
    return false;
  }
  user->AddItemId(item_id, -1);
  return true;
}

// Does not lower the count itself; the record changes when an accepted answer is parsed. A failed
// connection and a refusal both end with a log line and an unchanged record.
engine::Routine SpriteManager::UseGameItemRequest_(int item_id) {
  UserManager* user = User();
  if (!user) co_return;
  const engine::net::FormFields fields = {{"user_id", user->userId}, {"item_id", std::to_string(item_id)}};
  auto request =
      engine::net::http().PostForm(GameManager::kServerUrl() + std::string(kItemEndpoint), fields, user->MakeHeaders());
  co_await request->Wait();

  const ServerManager::Answer& answer = request->response();
  const std::string what = std::string(kItemEndpoint) + " item " + std::to_string(item_id);
  if (!answer.ok()) {
    engine::Log::Warning(what + " failed: " + answer.error);
    co_return;
  }
  // A refusal (or a body that is no JSON object) leaves the record as the device has it.
  const auto object = ServerManager::AnswerObject(answer);
  if (!object || !ServerManager::Accepted(answer)) {
    // Looked up for the log alone; it stays null if the body is no object or has no status, and
    // the message then says none.
    const json_util::json* status = object ? json_util::Find(*object, "status") : nullptr;
    engine::Log::Warning(what + " refused: status " +
                         (status ? std::to_string(json_util::AsInt(*status)) : std::string("none")) + ", length " +
                         std::to_string(answer.text.size()));
    co_return;
  }
  // The user is fetched again because the pointer from before the wait may no longer be valid.
  if (UserManager* record = User()) record->ParsingUserData(*object);
}

void SpriteManager::MakeAllBoosterEffect() {
  struct Boosted {
    // A pointer to member lets the table be constant and shared, with the value read from this
    // object in the loop. It fits int flags; the other boosters are tested separately below.
    int SpriteManager::*flag;
    _Cell_Type cell;
  };
  static constexpr std::array<Boosted, 9> kBoosted = {{
      {&SpriteManager::addBlenderUpgrade, _Cell_Type::CENTER_FOOD_BINGSU},
      {&SpriteManager::addOneTimeMagicSauce, _Cell_Type::MAGIC_SAUCE},
      {&SpriteManager::addOneTimeTrashbin, _Cell_Type::TRASHBIN},
      {&SpriteManager::addGrandmaSpace, _Cell_Type::CENTER_FOOD_READY_2},
      {&SpriteManager::addFastServiceFood, _Cell_Type::SERVICE_FOOD_MAKER},
      {&SpriteManager::addEquipUpgrade_2, _Cell_Type::RIGHTSIDE_COOK_LEFT},
      {&SpriteManager::addEquipUpgrade_2, _Cell_Type::RIGHTSIDE_COOK_RIGHT},
      {&SpriteManager::addEquipUpgrade, _Cell_Type::LEFTSIDE_COOK_LEFT},
      {&SpriteManager::addEquipUpgrade, _Cell_Type::LEFTSIDE_COOK_RIGHT},
  }};
  bool shown = false;
  for (const Boosted& b : kBoosted) {
    if (this->*b.flag <= 0) continue;
    Touch_Class& station = Touch_Object[EnumValue(b.cell)];
    // A booster can be active for a station this stage does not have; it then shows nothing and
    // does not trigger the sound.
    if (!station.exist) continue;
    MakeBoosterEffect(station);
    shown = true;
  }
  // These boosters belong to no station, so they share a single effect on the serving figure,
  // however many are active.
  if (MAX_HANDS == 3 || addFlyingDish || addMovingSpeed > 0) {
    MakeBoosterEffectOnServe();
    shown = true;
  }
  // One sound for the whole set, and silence when no effect was due.
  if (shown) PlayEffect(SoundData::kSoundEnergyAutoUp);
}

void SpriteManager::MakeBoosterEffect(Touch_Class& station) {
  if (!station.exist) return;
  // The effect takes the sprite's current position, with a small z offset to keep the two from
  // lying in one plane.
  if (engine::SceneObject* sprite = Live(station.touchSprite))
    BoosterEffect(life_up, sprite->transform().position() + engine::Vec3{0, 0, -0.02f}, "booster_effect");
}

void SpriteManager::MakeBoosterEffectOnServe() {
  BoosterEffect(life_up, Serve_Sprite.pos + engine::Vec3{0, 4, -0.02f}, "life_up_once");
}

