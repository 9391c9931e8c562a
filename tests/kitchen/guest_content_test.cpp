/*
 * Runs the guest code on the game's real templates instead of made-up ones. The fixture loads
 * figures, bars, bubbles and dishes into the kitchen, and the test then takes one guest from the
 * line through ordering and eating to the bill. The log is searched at the end, so a child or clip
 * that was asked for but is absent shows up there.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/kitchen/guest_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKGuest;
using Brasswick::ColorType;
using ID = BWKGuest::ID;
using F = _Food_Type;

// The guest code against the game's own templates: every child and clip it asks for exists.
class GuestContent : public GuestKitchen {
 protected:
  void SetUp() override {
    GuestKitchen::SetUp();
    // Template files count from 1 and kinds from 0, so kind 0 loads guest_1.
    for (int k = 0; k < SpriteManager::kGuestKinds; ++k)
      kitchen->GuestPrefabs[k] = Prefab::Load("Game/Guest/guest_" + std::to_string(k + 1));
    kitchen->hp = Prefab::Load("Game/hp_bg");
    kitchen->hp_boss = Prefab::Load("Game/hp_bg_boss");
    kitchen->hp_boss2 = Prefab::Load("Game/hp_bg_boss2");
    kitchen->life_up = Prefab::Load("Game/life_up");
    kitchen->speech_bubble = Prefab::Load("Game/speech_bubble");
    kitchen->food_effect = Prefab::Load("Game/food_effect");
    kitchen->arrow_sprite = Prefab::Load("Game/arrow");
    kitchen->mission_timer = Prefab::Load("Game/mission_timer");
    for (auto [food, path] : {std::pair{F::PPOKI, "Food_Data/Ppoki/ppoki_0"},
                              std::pair{F::PPOKI_TABLE, "Food_Data/Ppoki/ppoki_table"},
                              std::pair{F::PAY_MONEY, "Food_Data/System/pay_money"},
                              std::pair{F::QUESTION, "Food_Data/System/question"}})
      kitchen->Food_Sprite[EnumValue(food)].food = Prefab::Load(path);
    kitchen->Food_Sprite[EnumValue(F::PPOKI)].haveDish = true;
    kitchen->Food_Sprite[EnumValue(F::PPOKI)].eatingTime = 1;
    // A failed load stops the set-up here, before a test can run on an empty template.
    for (const Prefab* p : {&kitchen->hp, &kitchen->life_up, &kitchen->speech_bubble, &kitchen->mission_timer})
      ASSERT_TRUE(*p);
    MakeTables({"R", "Y", "T"});
  }
};

TEST_F(GuestContent, AGuestFromTheLineToTheBill) {
  game->stageData.mission = Brasswick::MISSION_TIME;
  game->stageData.mission_time = 100;
  kitchen->MakeMissionTimer();
  AddWave(Guest(ID::fellow, ColorType::Y, {"PK_1"}, 1));
  ASSERT_TRUE(kitchen->NextGuest(0));
  GuestInfo& g = Slot(0);
  ASSERT_TRUE(g.gameObjectHp);
  EXPECT_EQ(g.gameObjectHp->GetComponent<Hp_control>()->max_energy, g.max_health);
  // GuestFrame is called inside the condition, so each check also moves the guest on by a frame.
  ASSERT_TRUE(harness.StepUntil([&] { GuestFrame(); return g.state == BWKGuest::READY_TO_ORDER; }, 600));
  // The yellow guest must pick the yellow table, which is second in the list and so has index 1.
  EXPECT_EQ(kitchen->Table[1].guestObjectIndex, 0);
  ASSERT_TRUE(g.gameObjectSpeechBubble);
  ASSERT_TRUE(g.gameObjectOrderFood);

  // Served as serving does it: the dish on the table, then the meal.
  kitchen->SetFoodSpriteToTableFood(g.gameObjectOrderFood, F::PPOKI, g.pos.x, g.pos.y, g.pos.z);
  g.SetState(BWKGuest::EATING_MEAL);
  // The meal starts now and lasts one second, so the bill is due well within the limit below.
  g.eatingStartTime = kitchen->currentTime;
  g.eatingTime = 1;
  ASSERT_TRUE(harness.StepUntil([&] { GuestFrame(); return g.state == BWKGuest::CHECK_PLEASE; }, 200));
  EXPECT_EQ(Clip(g.gameObjectOrderFood.get()), "money");
  EXPECT_EQ(Clip(kitchen->Table[1].trashSprite.get()), "end");
  kitchen->makeEmoticon(0, SpriteManager::_Emoti_Type::POLICE);
  kitchen->MakeIncreaseEnergyEffect(g);
  kitchen->showTutorialArrowOnceAndDestroy(_Cell_Type::ALARM, 0, 0);
  GuestFrames(0.2);
  // Searched last, so that the emoticon, the energy effect and the arrow are covered too.
  EXPECT_FALSE(harness.log().ContainsSubstring("is not existed"));
}

}  // namespace
}  // namespace dorvana::testing
