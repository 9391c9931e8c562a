// A round of cooking and serving with the game's own templates: every clip the server, the stations,
// the dishes and the effects are asked for exists, and every one-shot effect goes away.
#include <gtest/gtest.h>

#include "tests/kitchen/serving_fixture.hpp"

namespace {

using dorvana::testing::ServingFixture;
using F = _Food_Type;
using C = _Cell_Type;
using K = _Cooking_Type;
using Guest = Brasswick::BWKGuest;

// Plays one continuous round on the kitchen fixture with the game's own prefabs in place of the
// small test ones: frying, letting the dish burn, saucing a hotdog, serving it, throwing away the
// rest and collecting the money. Each visit touches a station or table and then runs four seconds
// of kitchen time, so walks, cooking and effects overlap as they do in play. The steps depend on
// each other through the server's hands and the kitchen clock, and their order can't be changed
// freely. The verdict comes at the end, from the log and from the effects still in the world.
class ServingContent : public ServingFixture {
 protected:
  void SetUp() override {
    ServingFixture::SetUp();
    // Has to follow the base SetUp, which fills the same fields with test templates and would
    // otherwise overwrite these.
    kitchen->food_effect = Prefab::Load("Game/food_effect");
    kitchen->awesome_effect = Prefab::Load("Game/awesome_effect");
    kitchen->cook_timer = Prefab::Load("Game/timer");
    kitchen->text_message = Prefab::Load("Game/text_message");
    for (int i = 0; i < SpriteManager::kCharacterCount; ++i)
      kitchen->CharacterPrefabs[static_cast<std::size_t>(i)] =
          Prefab::Load("Game/Character/character_" + std::to_string(i));
    ASSERT_TRUE(kitchen->food_effect && kitchen->cook_timer && kitchen->CharacterPrefabs[0]);
    Dish(F::FRY_1, "Food_Data/Fry_1/fry_1_0", {.kind = K::FRY, .done = F::FRY_COM_1});
    // The cooking time sits on the finished dish and not on the raw one: FRY_1 names FRY_COM_1 as
    // its result, and that record holds the 2 seconds.
    Dish(F::FRY_COM_1, "Food_Data/Fry_1/fry_com_1_0", {.making = 2, .eating = 1, .dish = true, .price = 10});
    Dish(F::HOTDOG, "Food_Data/Hotdog/hotdog_0", {.kind = K::TOPPING_RED_SAUCE, .done = F::HOTDOG_COM});
    Dish(F::HOTDOG_COM, "Food_Data/Hotdog/hotdog_com_0", {.price = 8});
    Dish(F::BURNT, "Food_Data/System/burnt", {});
    Dish(F::TRASH, "Food_Data/System/trash", {});
    Dish(F::PAY_MONEY, "Food_Data/System/pay_money", {});
    // The base SetUp dressed the server from the test template, so it is dressed again now that
    // the game's characters are loaded.
    kitchen->SetServeSprite(0, 0, 0, 0);
    // Cleared last, so that the check for missing clips covers the round and not the setup.
    harness.log().Clear();
  }
  void Dish(F f, const char* path, Food food) {
    // SetFood also sets the picture to the test dish, so the game's prefab must be put in after
    // it.
    SetFood(f, food);
    kitchen->Food_Sprite[static_cast<std::size_t>(EnumValue(f))].food = Prefab::Load(path);
    ASSERT_TRUE(kitchen->Food_Sprite[static_cast<std::size_t>(EnumValue(f))].food) << path;
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The kitchen's clock is moved by hand, one sixtieth of a second a frame, before the
      // routines that read it. The world steps last, so tweens and clips started in this frame
      // advance with it.
      kitchen->currentTime += 1.0f / 60;
      kitchen->OnCompleteBendingMachine();
      kitchen->GrandMa();
      kitchen->StartServeWalk();
      kitchen->MoveServeSegment();
      Frames(1);
    }
  }
  void Visit(float x, float y) {
    // A table is tried only if no object takes the touch. A failed ASSERT leaves just this helper,
    // so the round goes on without the 240 frames of walking.
    ASSERT_TRUE(kitchen->TouchObject(x, y) || kitchen->TouchTable(x, y));
    Tick(240);
  }
  void VisitStation(C cell) { Visit(Station(cell).center_x, Station(cell).center_y); }
};

TEST_F(ServingContent, ARoundAsksForNoMissingClip) {
  kitchen->health_touch_full = true;
  MakeStation(C::LEFTSIDE_FOOD_TABLE_1, F::FRY_1, K::NONE);
  MakeStation(C::RIGHTSIDE_COOK_LEFT, F::NONE_FOOD, K::FRY);
  MakeStation(C::HOTDOG_MAKER, F::HOTDOG, K::NONE);
  MakeStation(C::RED_BEANS, F::POTBINGSU, K::TOPPING_POT);
  MakeStation(C::RED_SAUCE, F::HOTDOG_COM, K::TOPPING_RED_SAUCE);
  MakeStation(C::TRASHBIN, F::NONE_FOOD, K::NONE);
  kitchen->TrashBinAnimation();

  VisitStation(C::LEFTSIDE_FOOD_TABLE_1);
  VisitStation(C::RIGHTSIDE_COOK_LEFT);  // loads the fryer; 2 s later it is ready
  VisitStation(C::HOTDOG_MAKER);
  VisitStation(C::RED_SAUCE);
  // The raw dish stayed in the fryer, which left the first hand free for the hotdog, and the sauce
  // finished it there.
  EXPECT_EQ(Hand(0), F::HOTDOG_COM);
  // 1200 frames are 20 seconds, far beyond the 2 the dish needs, and nobody takes it out.
  Tick(60 * 20);  // the fried dish burns
  EXPECT_EQ(Station(C::RIGHTSIDE_COOK_LEFT).makeFood, F::BURNT);
  VisitStation(C::RIGHTSIDE_COOK_LEFT);
  // The hotdog still fills the first hand, so the burnt dish goes into the second.
  EXPECT_EQ(Hand(1), F::BURNT);

  GuestInfo& g = kitchen->Guest_Sprite[0];
  // The guest is seated by hand, so both sides have to agree: the table is marked as taken and
  // points to guest 0, and the guest orders exactly what the first hand holds. The order starts at
  // the present clock, so none of the time already played counts as waiting.
  g.exist = true;
  g.SetGuestId(Guest::ID::m_univ, 0);
  g.SetState(Guest::READY_TO_ORDER);
  g.orderFood = F::HOTDOG_COM;
  g.orderStartTime = kitchen->currentTime;
  auto& table = kitchen->Table[0];
  table.empty = false;
  table.guestObjectIndex = 0;
  Visit(table.center_x, table.center_y);
  EXPECT_EQ(g.state, Guest::EATING_MEAL);
  VisitStation(C::TRASHBIN);
  EXPECT_EQ(Hand(0), F::NONE_FOOD);

  // The end of the meal is set directly, and the money is laid on the table's centre, so that the
  // next visit finds a guest ready to pay.
  g.SetState(Guest::CHECK_PLEASE);
  kitchen->SetFoodSpriteToObject(g.gameObjectOrderFood, F::PAY_MONEY, table.center_x, table.center_y, 19);
  Visit(table.center_x, table.center_y);
  EXPECT_TRUE(table.empty);
  // Two more seconds let the last effects play out before they are counted.
  Tick(120);

  EXPECT_FALSE(harness.log().ContainsSubstring(" is not existed"));
  // The one-shot effects have all gone: none is left on the floor.
  std::size_t effects = 0;
  // Looks at root objects only and tells an effect by "effect" in its clip's name; effects
  // attached to another object are not counted.
  for (engine::SceneObject* root : world().roots())
    if (auto* item = root->GetComponent<Anim_Item>(); item && item->_saveClipName.find("effect") != std::string::npos)
      ++effects;
  EXPECT_EQ(effects, 0u);
}

}  // namespace
