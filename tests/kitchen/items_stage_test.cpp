// Items used during a stage: the fever, the alarm, the gift box and the energy drink with the spending of
// their items, and the continue after a lost stage with its extra time.
#include <gtest/gtest.h>

#include "core/game_config_manager.hpp"
#include "engine/sprite2d/touch_button.hpp"
#include "kitchen/tween_color.hpp"
#include "tests/kitchen/guest_fixture.hpp"
#include "tests/support/fake_game_server.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKGuest;
using F = _Food_Type;

// A stage with four tables, the item buttons and two of each item, in the local authority mode.
// Single tests change the mode or the mission where they need to.
class StageItems : public GuestKitchen {
 protected:
  void SetUp() override {
    GuestKitchen::SetUp();
    MakeTables({"Y", "Y", "Y", "Y"});
    kitchen->life_up = Prefab::Load("Game/life_up");
    kitchen->CharacterPrefabs[0] = Prefab::Load("Game/Character/character_0");
    kitchen->SetServeSprite(0, 0, 0, 0);
    kitchen->slowMotionButton = Button("slow_motion");
    kitchen->alarmButton = Button("alarm");
    kitchen->giftboxButton = Button("giftbox");
    kitchen->energyDrinkButton = Button("energy_drink");
    // Each of these flags allows one use per stage, and a successful use clears it.
    kitchen->ableto_use_giftbox_button = true;
    kitchen->ableto_use_energy_drink_button = true;
    kitchen->addAlarm = 1;
    // Not over: a wave is still to come.
    AddWave(Guest(ID::m_univ));
    // 1 spends items on the device. The changed flag is cleared too, so that a test can see a
    // spend set it.
    GameConfigManager::SetDBMoved(1);
    GameConfigManager::SetDBDataChanged(false);
    // 5 is the alarm, 6 the gift box and 7 the energy drink. With two of each, one use leaves 1,
    // and a second spend would still show.
    for (int item : {5, 6, 7}) user->SetItemId(item, 2);
    engine::audio::Backend().RegisterClip("Sound/miss_food", 1.0);
  }
  engine::Ref<engine::SceneObject> Button(const char* name) {
    engine::SceneObject& b = world().CreateObject(name);
    b.AddComponent<engine::sprite2d::TouchButton>();
    return b.ref();
  }
  // Fills both of the server's hands; NONE_FOOD stands for a free one.
  void Hands(F a, F b) {
    kitchen->Serve_Sprite.food[0] = a;
    kitchen->Serve_Sprite.food[1] = b;
  }
};

TEST_F(StageItems, TheFeverLastsByTheCharacterBonusAndASecondPressKeepsTheSavedSpeed) {
  const float speed = kitchen->Serve_Sprite.movingSpeed;
  ASSERT_GT(speed, 0);
  // The bonus works as a percentage on 8 s: 25 gives 8 * 1.25 = 10 s, and 0 leaves 8 s.
  for (const auto& [bonus, seconds] : {std::pair{25, 10.0f}, std::pair{0, 8.0f}}) {
    user->charinfo_slow_motion = bonus;
    // Timer and speed are put back, so the second round starts a new fever instead of pressing
    // during a running one.
    kitchen->slowMotionTimer = 0;
    kitchen->Serve_Sprite.movingSpeed = speed;
    kitchen->GameSlowMotionButton(*kitchen->slowMotionButton);
    EXPECT_FLOAT_EQ(kitchen->slowMotionTimer, seconds);
    EXPECT_FLOAT_EQ(kitchen->Serve_Sprite.movingSpeed, 2 * speed);
    EXPECT_FALSE(kitchen->slowMotionButton->activeSelf());
  }
  // The speed is already doubled here. Saving it again would make the doubled speed the normal
  // one, so the saved value must stay, the speed must be 2 and not 4 times the original, and the
  // timer restarts at 8 instead of adding to 3.
  kitchen->slowMotionTimer = 3;  // a second fever while one runs
  kitchen->GameSlowMotionButton(*kitchen->slowMotionButton);
  EXPECT_FLOAT_EQ(kitchen->saveMovingSpeed, speed);
  EXPECT_FLOAT_EQ(kitchen->Serve_Sprite.movingSpeed, 2 * speed);
  EXPECT_FLOAT_EQ(kitchen->slowMotionTimer, 8);
  // Only while the kitchen plays.
  kitchen->slowMotionTimer = 0;
  kitchen->set_enabled(false);
  kitchen->GameSlowMotionButton(*kitchen->slowMotionButton);
  EXPECT_FLOAT_EQ(kitchen->slowMotionTimer, 0);
}

TEST_F(StageItems, HandItemsTakeAFreeHandOrPlayMissAndKeepTheItem) {
  // With both hands full the press is refused, and button, permission, item count and changed flag
  // all stay as they were.
  Hands(F::KIMBOB, F::PPOKI);
  kitchen->GameGiftboxButton(*kitchen->giftboxButton);
  EXPECT_EQ(Plays("Sound/miss_food"), 1u);
  EXPECT_TRUE(kitchen->giftboxButton->activeSelf());
  EXPECT_TRUE(kitchen->ableto_use_giftbox_button);
  EXPECT_EQ(user->GetItemId(6), 2);
  EXPECT_FALSE(GameConfigManager::DBDataChanged());

  Hands(F::KIMBOB, F::NONE_FOOD);
  kitchen->GameGiftboxButton(*kitchen->giftboxButton);
  EXPECT_EQ(kitchen->Serve_Sprite.food[1], F::GIFT_BOX);
  EXPECT_FALSE(kitchen->giftboxButton->activeSelf());
  EXPECT_FALSE(kitchen->ableto_use_giftbox_button);
  EXPECT_EQ(user->GetItemId(6), 1);
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  // Once per stage.
  Hands(F::NONE_FOOD, F::NONE_FOOD);
  // Both hands are free again, so only the cleared permission can refuse this press.
  kitchen->GameGiftboxButton(*kitchen->giftboxButton);
  EXPECT_EQ(user->GetItemId(6), 1);

  // The drink has its own permission, so the used gift box does not block it. It goes into the
  // first free hand.
  kitchen->GameEnergyDrinkButton(*kitchen->energyDrinkButton);
  EXPECT_EQ(kitchen->Serve_Sprite.food[0], F::ENERGY_DRINK);
  EXPECT_EQ(user->GetItemId(7), 1);
}

TEST_F(StageItems, TheAlarmClearsTheFrighteningGuestsAndAFreeOneSpendsNothing) {
  GuestInfo& fellow = Slot(0);
  fellow.exist = true;
  kitchen->setSpriteAttr(EnumValue(ID::fellow), fellow, 0);
  // Makes sure the guest hides orders to begin with, or the check after the alarm would prove
  // nothing.
  ASSERT_TRUE(fellow.makeQuestion);
  kitchen->freeAlarm = true;
  kitchen->GameAlarmButton(*kitchen->alarmButton);
  EXPECT_FALSE(fellow.makeQuestion);
  EXPECT_TRUE(fellow.gameObjectHp->FindChild("alarm_flag")->activeSelf());
  EXPECT_EQ(kitchen->addAlarm, -1);
  EXPECT_FALSE(kitchen->alarmButton->activeSelf());
  EXPECT_EQ(user->GetItemId(5), 2);
  EXPECT_FALSE(GameConfigManager::DBDataChanged());

  // The first use left -1 here, so the alarm is given back by hand. No frightening guest remains,
  // yet this press still costs an item: 2 becomes 1.
  kitchen->addAlarm = 1;
  kitchen->freeAlarm = false;
  kitchen->GameAlarmButton(*kitchen->alarmButton);
  EXPECT_EQ(user->GetItemId(5), 1);
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
}

TEST_F(StageItems, AnItemUsedInServerModeIsReportedAndAFreeAlarmIsNot) {
  FakeGameServer server;
  ASSERT_TRUE(server.Start());
  harness.settings().Set("server_url", server.base_url());
  // 0 is the server mode; it replaces the 1 chosen in the set-up.
  GameConfigManager::SetDBMoved(0);
  kitchen->freeAlarm = true;
  kitchen->GameAlarmButton(*kitchen->alarmButton);
  Hands(F::NONE_FOOD, F::NONE_FOOD);
  kitchen->GameEnergyDrinkButton(*kitchen->energyDrinkButton);
  // The report travels over a real connection, so frames are stepped until the server has counted
  // it.
  ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return server.CountOf("equipItemUpdate.php") == 1; }));
  // Gives a second report time to arrive; without these frames the count of 1 could be read too
  // early.
  harness.Step(30);
  EXPECT_EQ(server.CountOf("equipItemUpdate.php"), 1u);
  EXPECT_EQ(server.RequestsTo("equipItemUpdate.php")[0].Field("item_id"), "7");
  EXPECT_EQ(user->GetItemId(5), 2);
}

TEST_F(StageItems, AContinueInATimedStageAddsItsTimeAndShowsTheBadge) {
  game->stageData.mission = Brasswick::MISSION_TIME;
  game->stageData.mission_time = 60;
  kitchen->mission_timer = Prefab::Load("Game/mission_timer");
  kitchen->MakeMissionTimer();
  // Past the 60 s limit, so the next timer update marks the time as over.
  kitchen->currentTime = 61.5f;
  kitchen->UpdateMissionTimer();
  ASSERT_TRUE(kitchen->timeOverFlag);
  GuestInfo& g = Slot(0);
  g.exist = true;
  kitchen->setSpriteAttr(EnumValue(ID::m_univ), g, 0);
  g.health = 1;
  kitchen->missGuest = 1;
  kitchen->gameOverFlag = true;

  kitchen->SetExtraGuestBoost(false);
  EXPECT_FALSE(kitchen->gameOverFlag);
  EXPECT_FALSE(kitchen->timeOverFlag);
  EXPECT_EQ(kitchen->missGuest, 0);
  // The limit moves to 122 s while the clock stays at 61.5, which leaves 60.5 s to play.
  EXPECT_FLOAT_EQ(kitchen->missionSecond, 60 + 62);
  EXPECT_FLOAT_EQ(g.health, g.max_health);
  engine::SceneObject& timer = *kitchen->missionTimer;
  EXPECT_EQ(timer.transform().localScale(), engine::Vec3::One());
  engine::SceneObject* badge = timer.FindChild("addtional");
  EXPECT_TRUE(badge->activeSelf());
  kitchen->UpdateMissionTimer();
  EXPECT_EQ(Clip(timer.FindChild("time_1")), "1");  // 60.5 s left: "01:00"
  EXPECT_EQ(Clip(timer.FindChild("time_2")), "0");

  // The badge is shown right after the continue and must be hidden again within 2.1 s.
  harness.StepSeconds(2.1);
  EXPECT_FALSE(badge->activeSelf());
  const engine::SceneObject* digit = timer.FindChild("time_3");
  // 3.3 s after the continue in all; by then any tint on the digits must have returned to white.
  harness.StepSeconds(1.2);
  EXPECT_EQ(SpriteColorOf(*digit), engine::Color::White());
}

}  // namespace
}  // namespace dorvana::testing
