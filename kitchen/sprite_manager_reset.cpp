// The per-stage reset of the kitchen (stamina, guests, queue, clocks, server, pets, grandma, tables and
// stations) and the food table built from the food statistics and the player's dish upgrades.
#include <algorithm>
#include <string>

#include "core/constants.hpp"
#include "core/game_info.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/load_stage.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/map_info.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;
using F = _Food_Type;
using C = _Cell_Type;
using K = _Cooking_Type;
using T = _Timer_Type;

namespace {

// A missing object or a missing child is skipped, so callers can pass the result of Live or a
// child name that some prefab does not have.
void ShowChild(engine::SceneObject* o, std::string_view name, bool shown) {
  if (!o) return;
  if (engine::SceneObject* child = o->FindChild(name)) child->SetActive(shown);
}

}  // namespace

// Brings the kitchen back to the start of a stage. The order matters: clocks are cleared before
// pets start charging, hands are emptied before the server is dressed, and play starts after the
// stations exist. Without a game manager or a user nothing is changed at all.
void SpriteManager::InitVariable() {
  GameManager* gm = Game();
  UserManager* user = User();
  if (!gm || !user) return;

  // 1. Stamina: a stamina of 0 still leaves one walk before each rest.
  const int h = user->GetHealth();
  // A health of 0 becomes 1 and a health of 5 stays 5; the counter then starts at that maximum.
  max_health_touch = std::max(1, h);
  health_touch_index = max_health_touch;
  health_touch_full = h >= UserManager::kMaxHealth || serveIndex == 8;
  healthTime = 0;

  // 2-4. Guests, the queue and the stations.
  for (int i = 0; i < MAX_GUEST; ++i) OnCompleteDeleteGuest(i);
  maxInLine = 0;
  // The loop stops at the smaller of the constant and the real number of rows. Every place is set
  // to -1, because 0 is a valid guest index.
  for (int r = 0; r < MAX_IN_LINE && r < static_cast<int>(inLineGuest.size()); ++r) inLineGuest[r].fill(-1);
  // All stations are marked as absent here, and step 13 builds again those that this stage and the
  // player's upgrades call for.
  for (Touch_Class& station : Touch_Object) station.exist = false;

  // 5. Clocks and counters.
  currentTime = 0;
  // Guest timing starts again from 0 together with currentTime, so no time from the last stage
  // counts against the new one.
  guestOver = false;
  guestOverTime = 0;
  nextGuestTimeIndex = 0;
  oldGuestTime = 0;
  missGuest = 0;
  // Equal move indexes mean that no walk is pending, which is also what SetServeAnimation tests
  // before it shows an idle pose.
  startMoveIndex = endMoveIndex = 0;
  timeOverFlag = false;

  // 6. The mission timer.
  const int mission = stageData ? stageData->mission : Brasswick::MISSION_NONE;
  if (mission == Brasswick::MISSION_TIME || mission == Brasswick::MISSION_NO_GAMEOVER ||
      mission == Brasswick::MISSION_FIXED_CHAIR_TIME)
    MakeMissionTimer();

  // 7. The server character.
  Serve_Sprite.pos = {LOW_SERVE_X + 0.1f, HIGH_SERVE_Y, Map_Info::FloorDepth(HIGH_SERVE_Y)};
  Serve_Sprite.newPos = Serve_Sprite.pos;
  Serve_Sprite.onMove = false;
  Serve_Sprite.dir = _Dir::RIGHT;
  Serve_Sprite.state = _Serve_State::WAITING;
  // The hands must be empty before SetServeSprite below, because that method makes pictures again
  // for whatever they still hold.
  for (int hand = 0; hand < MAX_HANDS && hand < STATIC_MAX_HANDS; ++hand) Serve_Sprite.food[hand] = F::NONE_FOOD;

  // 8. Score, bin and the serving character.
  gm->score = addStartScore;
  gm->score_float = static_cast<float>(addStartScore);
  Serve_Sprite.trashbinIndex = 0;
  // Position, facing and hands are already set at this point; SetServeSprite uses all three for
  // the new object.
  SetServeSprite(serveIndex, Serve_Sprite.pos.x, Serve_Sprite.pos.y, Serve_Sprite.pos.z);

  // 9. Pets: one stands in the middle, two either side of it, three at their own places.
  std::array<int, MAX_PET> owned{};
  int n = 0;
  for (int i = 0; i < MAX_PET; ++i) {
    Pet_Sprite[static_cast<std::size_t>(i)].exist = false;
    if (user->GetPet(i) > 0) owned[static_cast<std::size_t>(n++)] = i;
  }
  // The places are worked out in a copy, because the loop below overwrites Pet_Start_Pos while it
  // hands them out.
  std::array<engine::Vec3, MAX_PET> homes = Pet_Start_Pos;
  if (n == 1) {
    homes[0] = Pet_Start_Pos[1];
  } else if (n == 2) {
    // Each of two pets stands halfway between two neighbouring places and then 0.75 further out.
    // With places at x 0, 4 and 8 the midpoints are 2 and 6, so the pets stand at 1.25 and 6.75.
    homes[0] = (Pet_Start_Pos[0] + Pet_Start_Pos[1]) * 0.5f;
    homes[0].x -= 0.75f;
    homes[1] = (Pet_Start_Pos[1] + Pet_Start_Pos[2]) * 0.5f;
    homes[1].x += 0.75f;
  }
  for (int k = 0; k < n; ++k) {
    const int index = owned[static_cast<std::size_t>(k)];
    // homes is indexed by the order among owned pets, Pet_Start_Pos by the pet itself: with pets 0
    // and 2, pet 2 gets homes[1]. It is written back because the gold effect and
    // OnCompletePetMoving read the pet's place from there.
    Pet_Start_Pos[static_cast<std::size_t>(index)] = homes[static_cast<std::size_t>(k)];
    const engine::Vec3 p = homes[static_cast<std::size_t>(k)];
    // SetPetSprite starts the charge from currentTime, which is why the clock had to be reset
    // first.
    SetPetSprite(index, p.x, p.y, p.z);
  }

  // 10. The server's pose.
  if (engine::SceneObject* server = Live(Serve_Sprite.gameObject))
    if (auto* item = server->GetComponent<Anim_Item>()) item->SetClip("idle");
  Serve_Sprite.mixerIndex = 0;
  Serve_Sprite.hurryTimeIndex = 0;

  // 11. The grandma cook.
  Serve_Sprite.grandmaIdle = true;
  Serve_Sprite.grandmaPutTableIndex = 0;
  // Grandma's putting starts at the first center shelf and the bottom row's at the first bottom
  // shelf, the two shelves that step 13 builds whatever the upgrades are.
  Serve_Sprite.grandmaTouchObjectIndex = EnumValue(C::CENTER_FOOD_READY);
  Serve_Sprite.bottomPutTableIndex = 0;
  Serve_Sprite.bottomTouchObjectIndex = EnumValue(C::BOTTOM_FOOD_READY);
  // The old grandma and her effect are destroyed even if no new one can be made, so none is
  // carried over into the next stage.
  DestroyRef(Serve_Sprite.gameObjectGrandma);
  DestroyRef(Serve_Sprite.gameObjectGrandmaEffect);
  if (engine::SceneObject* grandma = chef_grandma.Instantiate()) {
    // The prefab's own x and y are kept; only the depth is worked out from y, as for the server.
    engine::Vec3 p = grandma->transform().position();
    p.z = Map_Info::FloorDepth(p.y);
    grandma->transform().set_position(p);
    Serve_Sprite.gameObjectGrandma = grandma->ref();
    Load_Store_Texture::SetGrandmaAni(*grandma, Brasswick::GrandmaAni::IDLE);
    // The effect sits 7.5 above grandma and takes its depth from its own height: with grandma at y
    // -2 it is at 5.5. It stays hidden until it is needed.
    const float effect_y = p.y + 7.5f;
    if (engine::SceneObject* effect =
            food_effect.Instantiate({p.x, effect_y, Map_Info::FloorDepth(effect_y)})) {
      effect->SetActive(false);
      Serve_Sprite.gameObjectGrandmaEffect = effect->ref();
    }
    ShowChild(grandma, "effect", false);
    // These two decorations are more than looks: SetServeSprite adds 100 to the cooking speed for
    // the first and 30 for the second.
    ShowChild(grandma, "santa", user->decorations[1]);
    ShowChild(grandma, "rudolph", user->decorations[2]);
  }
  // Each slot's food and its picture are cleared together, so that no picture is left without a
  // food behind it.
  for (int k = 0; k < MAX_GRANDMA_FOOD_BUFFER; ++k) {
    Serve_Sprite.grandmaFood[static_cast<std::size_t>(k)] = F::NONE_FOOD;
    DestroyRef(Serve_Sprite.gameObjectGrandmaFood[static_cast<std::size_t>(k)]);
  }

  // 12. The wave cursor and the tables.
  guestNumberIndex = guestArrayIndex = 0;
  MakeTable();

  // 13. The stations, in their order.
  helpMakingTime = 0;
  // From EASY_STAGE on, the four side tables are built whether or not their foods are flagged as
  // loaded.
  const bool everyStage = gm->game_stage >= Game_Info::EASY_STAGE;
  auto loaded = [&](F f) { return loadFoodType[static_cast<std::size_t>(EnumValue(f))] || everyStage; };
  // A shorthand for MakeTouchObject with its rarer arguments last. Note the changed order: here
  // minus comes before timer, in the call it comes after.
  auto make = [&](C cell, F food, K kind, float minus = 0, T timer = T::NORMAL_TYPE, int level = 0) {
    MakeTouchObject(cell, food, kind, timer, minus, 1.0f, level);
  };
  if (loaded(F::FRY_COM_1)) make(C::LEFTSIDE_FOOD_TABLE_1, F::FRY_1, K::NONE);
  if (loaded(F::FRY_COM_2)) make(C::LEFTSIDE_FOOD_TABLE_2, F::FRY_2, K::NONE);
  if (loaded(F::NOODLE_COM_1)) make(C::RIGHTSIDE_FOOD_TABLE_1, F::NOODLE_1, K::NONE);
  if (loaded(F::NOODLE_COM_2)) make(C::RIGHTSIDE_FOOD_TABLE_2, F::NOODLE_2, K::NONE);
  make(C::CENTER_FOOD_LEFT, F::SOONDAE, K::HAND_MADE);
  make(C::CENTER_FOOD_RIGHT, F::KIMBOB, K::HAND_MADE);
  make(C::HOTDOG_MAKER, F::HOTDOG, K::NONE);
  make(C::SKEWER_MAKER, F::SKEWER, K::NONE);
  make(C::FRUIT_1, F::FRUIT_1, K::NONE);
  make(C::FRUIT_2, F::FRUIT_2, K::NONE);
  // A mixer that has not been bought gets no station; otherwise its level is passed on as the
  // minus value.
  if (user->upgradeMixer[0] > 0) make(C::MIXER_1, F::NONE_FOOD, K::MIXING, static_cast<float>(user->upgradeMixer[0]));
  if (user->upgradeMixer[1] > 0) make(C::MIXER_2, F::NONE_FOOD, K::MIXING, static_cast<float>(user->upgradeMixer[1]));
  make(C::PPOKI_MAKER, F::PPOKI, K::PPOKI_FISH_MACHINE, static_cast<float>(user->upgradePpoki));
  // The station was made on the line before, so its sprite can now be given the clip that matches
  // the dish upgrade.
  if (engine::SceneObject* machine = Live(Touch_Object[EnumValue(C::PPOKI_MAKER)].touchSprite)) {
    constexpr std::array<std::string_view, 4> kPpokiClips = {"on", "on_up1", "on_up2", "on_up3"};
    // A level outside 1 to 3 falls back to the plain "on" clip: 2 gives "on_up2", while 4 gives
    // "on" and not "on_up3".
    const int up = user->upgradeFoodPpoki >= 1 && user->upgradeFoodPpoki <= 3 ? user->upgradeFoodPpoki : 0;
    if (auto* item = machine->GetComponent<Anim_Item>()) item->SetClip(kPpokiClips[static_cast<std::size_t>(up)]);
  }
  make(C::FISH_CAKE_MAKER, F::FISH_CAKE, K::PPOKI_FISH_MACHINE, static_cast<float>(user->upgradeFishCake));
  // helpMakingTime is above 0 only while the bingsu station is being made and is set back to 0
  // right after, so the stations that follow do not get it.
  helpMakingTime = user->upgradeBlender >= 2 ? 0.5f : 0;
  // Blender level 3 passes a minus of 2 together with the help time of 0.5; levels 0 and 1 pass 0
  // for both.
  make(C::CENTER_FOOD_BINGSU, F::BINGSU, K::BENDING_MACHINE,
       user->upgradeBlender >= 2 ? static_cast<float>(user->upgradeBlender - 1) : 0);
  helpMakingTime = 0;
  make(C::ICECREAM_MAKER, F::ICECREAM, K::NONE);
  make(C::RED_BEANS, F::POTBINGSU, K::TOPPING_POT);
  make(C::RED_SAUCE, F::HOTDOG_COM, K::TOPPING_RED_SAUCE);
  make(C::BLUE_SAUCE, F::SKEWER_COM, K::TOPPING_BLUE_SAUCE);
  make(C::TRASHBIN, F::NONE_FOOD, K::NONE);
  Serve_Sprite.trashbinIndex = -1;
  TrashBinAnimation();
  // The bin's grinder part stays visible only for a player with the one-time trash bin bonus.
  if (addOneTimeTrashbin == 0) ShowChild(Live(Touch_Object[EnumValue(C::TRASHBIN)].touchSprite), "grinder", false);
  constexpr std::array<C, 4> kCenterShelves = {C::CENTER_FOOD_READY, C::CENTER_FOOD_READY_2, C::CENTER_FOOD_READY_3,
                                               C::CENTER_FOOD_READY_4};
  constexpr std::array<C, 4> kBottomShelves = {C::BOTTOM_FOOD_READY, C::BOTTOM_FOOD_READY_2, C::BOTTOM_FOOD_READY_3,
                                               C::BOTTOM_FOOD_READY_4};
  // The first shelf is always there and the upgrade value is the total: at 3, k 0, 1 and 2 pass,
  // which makes three shelves. The center row is counted by upgradeBottomFoodSpace, the bottom row
  // below by upgradeKimSoonSpace.
  for (int k = 0; k < 4; ++k)
    if (k == 0 || user->upgradeBottomFoodSpace > k) make(kCenterShelves[static_cast<std::size_t>(k)], F::SOONDAE, K::NOTHING);
  for (int k = 0; k < 4; ++k)
    if (k == 0 || user->upgradeKimSoonSpace > k)
      make(kBottomShelves[static_cast<std::size_t>(k)], F::PPOKI, K::PPOKI_FISH_PLATE);
  if (addFastServiceFood > 0) make(C::SERVICE_FOOD_MAKER, F::SERVICE_FOOD, K::BENDING_MACHINE, 10);
  // The fry cookers stand on the right and the boil cookers on the left, the opposite sides from
  // the tables with the raw fry and noodle foods above.
  constexpr std::array<C, 3> kFryCookers = {C::RIGHTSIDE_COOK_LEFT, C::RIGHTSIDE_COOK_RIGHT, C::RIGHTSIDE_COOK_EXTRA};
  constexpr std::array<C, 3> kBoilCookers = {C::LEFTSIDE_COOK_LEFT, C::LEFTSIDE_COOK_RIGHT, C::LEFTSIDE_COOK_EXTRA};
  // Level 0 builds nothing and level 1 a normal timer with a minus of 5. From level 2 the timer is
  // special and the minus is the level plus 4.5, so level 2 gives 6.5 and level 3 gives 7.5.
  auto cooker = [&](C cell, K kind, int L) {
    if (L >= 2) make(cell, F::NONE_FOOD, kind, static_cast<float>(L) + 4.5f, T::SPECIAL_TYPE, L);
    else if (L == 1) make(cell, F::NONE_FOOD, kind, 5.0f, T::NORMAL_TYPE, 0);
  };
  for (std::size_t k = 0; k < 3; ++k) {
    cooker(kFryCookers[k], K::FRY, user->upgradeFry[k]);
    cooker(kBoilCookers[k], K::BOIL, user->upgradeBoil[k]);
  }

  // 14. The item buttons that the player can use.
  SetShown(alarmButton, addAlarm > 0);
  // An owned item turns on two things, the visible button and the flag that allows its use; they
  // have to be set together.
  if (user->GetItemId(6) > 0) {
    SetShown(giftboxButton, true);
    ableto_use_giftbox_button = true;
  }
  if (user->GetItemId(7) > 0) {
    SetShown(energyDrinkButton, true);
    ableto_use_energy_drink_button = true;
  }

  // 15-17.
  if (gm->stageType == Brasswick::kRanking && addSkipLevel > 0) AddScore(addSkipLevel * 100000);
  gameOverFlag = false;
  lastEscape = false;
  Play();
  makeChangeMindInterval = Game_Info::ChangeMindInterval(gm->game_stage);
}

// ---- the food table

std::string SpriteManager::GetUpgradeStringAndPrice(int upgrade_food_id, int type, int i) {
  const UserManager* user = User();
  const load_stage* loader = stageLoader.get();
  if (!user || i < 0 || i >= MAX_FOOD) return {};
  const auto food = static_cast<F>(type);
  Food_Class& record = Food_Sprite[static_cast<std::size_t>(i)];
  switch (user->GetProductId(upgrade_food_id)) {
    case 1:
      if (loader) record.price = loader->GetFoodPriceUp1(food);
      return "_up1";
    case 2:
      if (loader) record.price = loader->GetFoodPriceUp2(food);
      return "_up2";
    case 3:
      if (loader) record.price = loader->GetFoodPriceUp3(food);
      return "_up3";
    default:
      return {};
  }
}

namespace {
// Reads the upgrade level back from the picture path, so "fry_1_0_up2" gives 2 and a path without
// a suffix gives 0. The level in a food record thus agrees with the picture that was asked for.
int UpgradeOfPath(std::string_view path) {
  if (path.find("_up1") != std::string_view::npos) return 1;
  if (path.find("_up2") != std::string_view::npos) return 2;
  if (path.find("_up3") != std::string_view::npos) return 3;
  return 0;
}
}  // namespace

// Fills the record of a food that can be cooked or carried. cookType is the step that turns it
// into doneFood. The price is not touched here, and without a loader the two times keep their old
// values.
void SpriteManager::FoodPara(int type, bool haveDish, _Cooking_Type cookType, _Food_Type doneFood,
                             std::string_view objectFile) {
  if (type < 0 || type >= MAX_FOOD) return;
  Food_Class& record = Food_Sprite[static_cast<std::size_t>(type)];
  record.food = Prefab::Load(objectFile);
  if (const load_stage* loader = stageLoader.get()) {
    record.eatingTime = static_cast<float>(loader->GetFoodEatingTime(static_cast<F>(type)));
    record.makingTime = static_cast<float>(loader->GetFoodMakingTime(static_cast<F>(type)));
  }
  record.haveDish = haveDish;
  record.cookingType = cookType;
  record.doneFood = doneFood;
  record.upgrade = UpgradeOfPath(objectFile);
}

// The short form for extra pictures of a dish, such as its look on the table: only picture, dish
// flag and upgrade are set, while times, cooking type and done food stay as they are.
void SpriteManager::FoodNoPara(int type, bool haveDish, std::string_view objectFile) {
  if (type < 0 || type >= MAX_FOOD) return;
  Food_Class& record = Food_Sprite[static_cast<std::size_t>(type)];
  record.food = Prefab::Load(objectFile);
  record.haveDish = haveDish;
  record.upgrade = UpgradeOfPath(objectFile);
}

// Walks through the food types in order. A listed food gets its base price first; its case may
// then replace that with the upgrade price and loads the pictures, often for several related
// records at once.
void SpriteManager::setFoodVar() {
  const load_stage* loader = stageLoader.get();
  auto para = [&](F type, bool dish, K kind, F done, const std::string& path) {
    FoodPara(EnumValue(type), dish, kind, done, path);
  };
  auto table = [&](F type, const std::string& path) { FoodNoPara(EnumValue(type), true, path); };
  for (int v = 0; v < MAX_FOOD; ++v) {
    const auto f = static_cast<F>(v);
    if (f == F::COKE || f == F::SPRITE) continue;
    // Every type from FRY_1 to NOODLE_COM_3, both ends included, is flagged as loaded.
    // InitVariable reads the same flags when it decides on the side tables.
    if (v >= EnumValue(F::FRY_1) && v <= EnumValue(F::NOODLE_COM_3)) loadFoodType[static_cast<std::size_t>(v)] = true;
    const bool listed = loadFoodType[static_cast<std::size_t>(v)] || (v >= 17 && v <= 31) || f == F::SERVICE_FOOD ||
                        f == F::FRUIT_COM_1 || f == F::MAGIC_SAUCE;
    if (!listed) continue;
    // This must come before the switch, since GetUpgradeStringAndPrice only overwrites the price
    // when there is an upgrade.
    Food_Sprite[static_cast<std::size_t>(v)].price = loader ? loader->GetFoodPrice(f) : 0;
    // The upgrade price goes to the type the loop is at, not to the other records that the same
    // case fills.
    auto s = [&](int product) { return GetUpgradeStringAndPrice(product, v, v); };
    switch (f) {
      case F::SERVICE_FOOD:
        para(F::SERVICE_FOOD, false, K::NONE, F::NONE_FOOD, "Food_Data/System/Service_Food/service_food_0");
        break;
      // The finished dish drives the case. One suffix is fetched and used for the dish, its raw
      // food and the table picture, so all three show the same upgrade. FRY_1 becomes FRY_COM_1 by
      // frying.
      case F::FRY_COM_1: {
        const std::string up = s(Constants::UPGRADE_FRY_FOOD_0);
        para(F::FRY_COM_1, true, K::NONE, F::NONE_FOOD, "Food_Data/Fry_1/fry_com_1_0" + up);
        para(F::FRY_1, false, K::FRY, F::FRY_COM_1, "Food_Data/Fry_1/fry_1_0" + up);
        table(F::FRY_COM_1_TABLE, "Food_Data/Fry_1/fry_com_1_table" + up);
        break;
      }
      case F::FRY_COM_2: {
        const std::string up = s(Constants::UPGRADE_FRY_FOOD_1);
        para(F::FRY_COM_2, true, K::NONE, F::NONE_FOOD, "Food_Data/Fry_2/fry_com_2_0" + up);
        para(F::FRY_2, false, K::FRY, F::FRY_COM_2, "Food_Data/Fry_2/fry_2_0" + up);
        table(F::FRY_COM_2_TABLE, "Food_Data/Fry_2/fry_com_2_table" + up);
        break;
      }
      // The third fry dish has no upgrade product, so it keeps its base price and gets upgrade 0.
      case F::FRY_COM_3:
        para(F::FRY_COM_3, true, K::NONE, F::NONE_FOOD, "Food_Data/Fry_3/fry_com_3_0");
        para(F::FRY_3, false, K::FRY, F::FRY_COM_3, "Food_Data/Fry_3/fry_3_0");
        break;
      // Works like the fry dishes, but the raw food is turned into the dish by boiling and no
      // table picture is loaded.
      case F::NOODLE_COM_1: {
        const std::string up = s(Constants::UPGRADE_BOIL_FOOD_0);
        para(F::NOODLE_COM_1, true, K::NONE, F::NONE_FOOD, "Food_Data/Noodle_1/noodle_com_1_0" + up);
        para(F::NOODLE_1, false, K::BOIL, F::NOODLE_COM_1, "Food_Data/Noodle_1/noodle_1_0" + up);
        break;
      }
      case F::NOODLE_COM_2: {
        const std::string up = s(Constants::UPGRADE_BOIL_FOOD_1);
        para(F::NOODLE_COM_2, true, K::NONE, F::NONE_FOOD, "Food_Data/Noodle_2/noodle_com_2_0" + up);
        para(F::NOODLE_2, false, K::BOIL, F::NOODLE_COM_2, "Food_Data/Noodle_2/noodle_2_0" + up);
        break;
      }
      case F::NOODLE_COM_3:
        para(F::NOODLE_COM_3, true, K::NONE, F::NONE_FOOD, "Food_Data/Noodle_3/noodle_com_3_0");
        para(F::NOODLE_3, false, K::BOIL, F::NOODLE_COM_3, "Food_Data/Noodle_3/noodle_3_0");
        break;
      // Raw fruit is turned into its finished form by the mixer, and neither form comes on a dish.
      case F::FRUIT_COM_1: {
        const std::string up = s(Constants::UPGRADE_FRUIT_0);
        para(F::FRUIT_COM_1, false, K::NONE, F::NONE_FOOD, "Food_Data/Fruit_1/fruit_com_1_0" + up);
        para(F::FRUIT_1, false, K::MIXING, F::FRUIT_COM_1, "Food_Data/Fruit_1/fruit_1_0" + up);
        break;
      }
      case F::FRUIT_COM_2: {
        const std::string up = s(Constants::UPGRADE_FRUIT_1);
        para(F::FRUIT_COM_2, false, K::NONE, F::NONE_FOOD, "Food_Data/Fruit_2/fruit_com_2_0" + up);
        para(F::FRUIT_2, false, K::MIXING, F::FRUIT_COM_2, "Food_Data/Fruit_2/fruit_2_0" + up);
        break;
      }
      case F::KIMBOB: {
        const std::string up = s(Constants::UPGRADE_KIMBAP);
        para(F::KIMBOB, true, K::NONE, F::NONE_FOOD, "Food_Data/Kimbob/kimbob_0" + up);
        table(F::KIMBOB_TABLE, "Food_Data/Kimbob/kimbob_table" + up);
        break;
      }
      case F::SOONDAE: {
        const std::string up = s(Constants::UPGRADE_SOONDAE);
        para(F::SOONDAE, true, K::NONE, F::NONE_FOOD, "Food_Data/Soondae/soondae_0" + up);
        table(F::SOONDAE_TABLE, "Food_Data/Soondae/soondae_table" + up);
        break;
      }
      // This dish also has a "top" picture besides the table one; all of them share the suffix.
      case F::PPOKI: {
        const std::string up = s(Constants::UPGRADE_PPOKI);
        para(F::PPOKI, true, K::NONE, F::NONE_FOOD, "Food_Data/Ppoki/ppoki_0" + up);
        table(F::PPOKI_TOP, "Food_Data/Ppoki/ppoki_0_top" + up);
        table(F::PPOKI_TABLE, "Food_Data/Ppoki/ppoki_table" + up);
        break;
      }
      case F::FISH_CAKE: {
        const std::string up = s(Constants::UPGRADE_FISHCAKE);
        para(F::FISH_CAKE, true, K::NONE, F::NONE_FOOD, "Food_Data/Fish_Cake/fish_cake_0" + up);
        table(F::FISH_CAKE_TOP, "Food_Data/Fish_Cake/fish_cake_0_top" + up);
        table(F::FISH_CAKE_TABLE, "Food_Data/Fish_Cake/fish_cake_table" + up);
        break;
      }
      case F::RICE:
        para(F::RICE, false, K::NONE, F::NONE_FOOD, "Food_Data/Rice/rice_0");
        break;
      // The upgrade belongs to the red bean topping, so only the finished bingsu gets the suffix.
      // The plain bingsu, which becomes POTBINGSU at the topping pot, has one picture for all
      // levels.
      case F::POTBINGSU: {
        const std::string up = s(Constants::UPGRADE_REDBEAN);
        para(F::POTBINGSU, false, K::NONE, F::NONE_FOOD, "Food_Data/System/Bingsu/patbingsu_0" + up);
        para(F::BINGSU, false, K::TOPPING_POT, F::POTBINGSU, "Food_Data/System/Bingsu/bingsu_0");
        break;
      }
      case F::ICECREAM:
        para(F::ICECREAM, false, K::NONE, F::NONE_FOOD, "Food_Data/System/Icecream/icecream_0" + s(Constants::UPGRADE_ICECREAM));
        break;
      // The hotdog is finished by the red sauce, and the skewer below by the blue sauce; plain and
      // finished forms share the suffix.
      case F::HOTDOG_COM: {
        const std::string up = s(Constants::UPGRADE_HOTDOG);
        para(F::HOTDOG_COM, false, K::NONE, F::NONE_FOOD, "Food_Data/Hotdog/hotdog_com_0" + up);
        para(F::HOTDOG, false, K::TOPPING_RED_SAUCE, F::HOTDOG_COM, "Food_Data/Hotdog/hotdog_0" + up);
        break;
      }
      case F::SKEWER_COM: {
        const std::string up = s(Constants::UPGRADE_SKEWER);
        para(F::SKEWER_COM, false, K::NONE, F::NONE_FOOD, "Food_Data/Skewer/skewer_com_0" + up);
        para(F::SKEWER, false, K::TOPPING_BLUE_SAUCE, F::SKEWER_COM, "Food_Data/Skewer/skewer_0" + up);
        break;
      }
      // Uses the same picture as the service food but keeps a record of its own.
      case F::MAGIC_SAUCE:
        para(F::MAGIC_SAUCE, false, K::NONE, F::NONE_FOOD, "Food_Data/System/Service_Food/service_food_0");
        break;
      // Listed types without a case, such as raw foods, only get their base price here; the rest
      // of their record comes from the case of the finished dish.
      default:
        break;
    }
  }
  // These are no dishes from the menu, so they are loaded after the loop on every call, whatever
  // is flagged as loaded.
  para(F::BURNT, false, K::NONE, F::NONE_FOOD, "Food_Data/System/burnt");
  para(F::TRASH, false, K::NONE, F::NONE_FOOD, "Food_Data/System/trash");
  para(F::PAY_MONEY, false, K::NONE, F::NONE_FOOD, "Food_Data/System/pay_money");
  para(F::QUESTION, false, K::NONE, F::NONE_FOOD, "Food_Data/System/question");
  para(F::GIFT_BOX, false, K::NONE, F::NONE_FOOD, "Food_Data/System/gift_box");
  para(F::ENERGY_DRINK, false, K::NONE, F::NONE_FOOD, "Food_Data/System/energy_drink");
}
