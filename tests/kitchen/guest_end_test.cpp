/*
 * Tests how a stage ends: when it counts as over, what a missed guest means, how the countdown
 * looks and what happens when it runs out. The fixture prepares a small kitchen, and the tests
 * then write its clock, wave index and flags directly instead of playing to that point. isGameOver
 * and isMissGuest only answer questions, while UpdateStageEmptied and UpdateMissionTimer change
 * state, so the order of these calls matters. The later tests cover freezing, the focus on a
 * missed guest, the notices and the guest counter.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "kitchen/game_user_interface.hpp"
#include "tests/kitchen/guest_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKGuest;
using ID = BWKGuest::ID;
using F = _Food_Type;

class GuestEnd : public GuestKitchen {
 protected:
  // There is one wave with one guest, so a guestArrayIndex of 1 means that every wave has been
  // delivered unless a test adds more.
  void SetUp() override {
    GuestKitchen::SetUp();
    MakeTables({"Y", "Y"});
    AddWave(Guest(ID::m_univ));
  }
  // Returns the clip names of the four digits, minutes first, with the colon as the last entry.
  std::array<std::string, 5> Timer() const {
    engine::SceneObject* t = kitchen->missionTimer.get();
    return {Clip(t->FindChild("time_0")), Clip(t->FindChild("time_1")), Clip(t->FindChild("time_2")),
            Clip(t->FindChild("time_3")), Clip(t->FindChild("time_:"))};
  }
  bool ColonShown() const { return kitchen->missionTimer->FindChild("time_:")->activeSelf(); }
  // The countdown with `remaining` seconds left.
  void Remaining(float remaining) {
    // Solves remaining = start + missionSecond - currentTime for the clock. With 95 seconds in
    // total, Remaining(75.4) puts the clock 19.6 s after the start.
    kitchen->currentTime = kitchen->startMissionTime + kitchen->missionSecond - remaining;
    kitchen->UpdateMissionTimer();
  }
};

TEST_F(GuestEnd, TheEndTestIsAQuery) {
  game->stageType = Brasswick::kRanking;
  kitchen->guestArrayIndex = 1;  // every wave delivered, nobody left
  // Asked three times because a query that restarted the waves would change the level or the index
  // checked below.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(kitchen->isGameOver());
  EXPECT_EQ(kitchen->gameLevel, 0);
  EXPECT_EQ(kitchen->guestArrayIndex, 1);

  // A dirty table or trash in a hand holds the waves back until they are cleared.
  kitchen->Table[1].trashEmpty = false;
  // The table is dirty in this call and the hand holds trash in the next, so each is shown to
  // block the restart alone.
  kitchen->UpdateStageEmptied();
  kitchen->Table[1].trashEmpty = true;
  kitchen->Serve_Sprite.food[0] = F::TRASH;
  kitchen->UpdateStageEmptied();
  EXPECT_EQ(kitchen->gameLevel, 0);
  EXPECT_EQ(kitchen->guestArrayIndex, 1);
  kitchen->Serve_Sprite.food[0] = F::NONE_FOOD;

  // Then the frame step restarts the waves of a ranking stage, one level up, once.
  kitchen->lastEscape = true;
  // Values other than the defaults make the reset visible: 7 must go back to 0, and oldGuestTime
  // must take the clock's 12.
  kitchen->guestNumberIndex = 7;
  kitchen->currentTime = 12;
  kitchen->UpdateStageEmptied();
  EXPECT_EQ(kitchen->gameLevel, 1);
  EXPECT_EQ(kitchen->guestArrayIndex, 0);
  EXPECT_EQ(kitchen->guestNumberIndex, 0);
  EXPECT_FALSE(kitchen->lastEscape);
  EXPECT_FLOAT_EQ(kitchen->oldGuestTime, 12);
  // The index is back at 0 with a wave to come, so a second call must not raise the level again.
  kitchen->UpdateStageEmptied();
  EXPECT_EQ(kitchen->gameLevel, 1);
}

TEST_F(GuestEnd, ANormalStageEndsWhenCleanOrFiveSecondsAfterTheLastGuest) {
  EXPECT_FALSE(kitchen->isGameOver());  // a wave remains
  kitchen->guestArrayIndex = 1;
  // The dirty table keeps the stage from ending at once, which leaves the five-second rule as the
  // only way out.
  kitchen->Table[1].trashEmpty = false;
  kitchen->currentTime = 20;
  EXPECT_FALSE(kitchen->isGameOver());
  EXPECT_FALSE(kitchen->guestOver);
  // The wait counts from this call, which notes the time; asking isGameOver before it left
  // guestOver unset.
  kitchen->UpdateStageEmptied();
  EXPECT_TRUE(kitchen->guestOver);
  EXPECT_FLOAT_EQ(kitchen->guestOverTime, 20);
  // 24.9 - 20 is 4.9 s, still too early; at 25 the five seconds are reached.
  kitchen->currentTime = 24.9f;
  EXPECT_FALSE(kitchen->isGameOver());
  kitchen->currentTime = 25;
  EXPECT_TRUE(kitchen->isGameOver());
  kitchen->UpdateStageEmptied();
  EXPECT_FLOAT_EQ(kitchen->guestOverTime, 20);  // noted once

  // The clock goes back to one second after the last guest, so that the delay cannot end the stage
  // and only the trash decides.
  kitchen->currentTime = 21;
  kitchen->Table[1].trashEmpty = true;
  kitchen->Serve_Sprite.food[1] = F::TRASH;
  EXPECT_FALSE(kitchen->isGameOver());
  // The trash is in hand 1. With one usable hand only hand 0 is looked at, so the kitchen counts
  // as clean.
  kitchen->MAX_HANDS = 1;  // only the usable hands count
  EXPECT_TRUE(kitchen->isGameOver());
}

// A miss ends the game, and so does timeOverFlag alone. The wave from SetUp is still undelivered,
// so the rule for a clean kitchen cannot affect the results.
TEST_F(GuestEnd, MissRules) {
  struct Case {
    int mission;
    int missGuest;
    bool timeOver;
    bool miss;
  };
  // MISSION_NO_GAMEOVER forgives even three missed guests, and running out of time is a miss only
  // in the two missions with a time limit.
  const Case cases[] = {
      {Brasswick::MISSION_NONE, 1, false, true},        {Brasswick::MISSION_NO_GAMEOVER, 3, true, false},
      {Brasswick::MISSION_TIME, 0, true, true},         {Brasswick::MISSION_FIXED_CHAIR_TIME, 0, true, true},
      {Brasswick::MISSION_FIXED_CHAIR, 0, true, false}, {Brasswick::MISSION_NONE, 0, false, false},
  };
  for (const Case& c : cases) {
    game->stageData.mission = c.mission;
    kitchen->missGuest = c.missGuest;
    kitchen->timeOverFlag = c.timeOver;
    EXPECT_EQ(kitchen->isMissGuest(), c.miss) << c.mission;
    EXPECT_EQ(kitchen->isGameOver(), c.miss || c.timeOver) << c.mission;
  }
}

TEST_F(GuestEnd, TimerDigitsAndTheHurryColour) {
  game->stageData.mission = Brasswick::MISSION_TIME;
  game->stageData.mission_time = 80;
  // The extra time is added to the mission's own: 80 + 15 = 95 s, shown as 01:35.
  kitchen->addMoreTime = 15;
  kitchen->MakeMissionTimer();
  EXPECT_FLOAT_EQ(kitchen->missionSecond, 95);
  EXPECT_EQ(Timer(), (std::array<std::string, 5>{"0", "1", "3", "5", ":"}));

  // Fractions are dropped, so 75.4 s reads 01:15. The colon blinks within the second: shown at
  // 75.4, hidden at 75.7.
  Remaining(75.4f);
  EXPECT_EQ(Timer(), (std::array<std::string, 5>{"0", "1", "1", "5", ":"}));
  EXPECT_TRUE(ColonShown());
  Remaining(75.7f);
  EXPECT_FALSE(ColonShown());
  EXPECT_EQ(kitchen->missionHurryTime, 0);

  // Under ten seconds the digits and the colon switch to the clips with an "f" in front, and a
  // pulsing colour tween starts.
  Remaining(9.5f);
  EXPECT_EQ(Timer(), (std::array<std::string, 5>{"f0", "f0", "f0", "f9", "f:"}));
  EXPECT_EQ(kitchen->missionHurryTime, 1);
  const auto& slot = tweens->colorTween[0];
  ASSERT_TRUE(slot.exist);
  EXPECT_EQ(slot.tweenType, _Tween_Color_Type::COLOR_PINGPONG);
  const float started = slot.startMakingTime;
  // Lets time pass, so that a tween started again would carry a later start time than the one kept
  // above.
  harness.Step(3);
  Remaining(9.4f);
  EXPECT_FLOAT_EQ(tweens->colorTween[0].startMakingTime, started);  // started once, not every frame

  Remaining(0.5f);
  // Zero stays on show for a whole second more: at -0.5 time is not yet over, and at -1 the flag
  // is set. Digits must not turn negative in between.
  Remaining(-0.5f);
  EXPECT_EQ(Timer()[3], "f0");
  EXPECT_FALSE(kitchen->timeOverFlag);
  Remaining(-1.0f);
  EXPECT_TRUE(kitchen->timeOverFlag);
  EXPECT_EQ(game->mission_failed_type, _Mission_Failed_Type::TIME_OVER);
  EXPECT_EQ(Timer()[3], "f0");
  // Another update past the end must not play the sound a second time.
  Remaining(-2.0f);
  EXPECT_EQ(Plays("Sound/game_end"), 1u);  // once
  EXPECT_TRUE(kitchen->isGameOver());

  // More time from a continue brings the normal colour back; four digits show at most 99:59.
  kitchen->missionSecond += 7000;
  // 6500 s would be 108:20, which four digits cannot hold, so the display stops at 99:59.
  Remaining(6500);
  EXPECT_EQ(kitchen->missionHurryTime, 0);
  EXPECT_EQ(Timer(), (std::array<std::string, 5>{"9", "9", "5", "9", ":"}));
}

TEST_F(GuestEnd, TheDoorClosesWhenTheTimeOfAStageWithoutGameOverIsUp) {
  game->stageData.mission = Brasswick::MISSION_NO_GAMEOVER;
  game->stageData.mission_time = 10;
  AddWave(Guest(ID::sports));
  kitchen->MakeMissionTimer();
  // Time is up, but this mission closes the door instead of setting timeOverFlag. The index jumps
  // to 2, the number of waves, so no further guest can come.
  Remaining(-1.0f);
  EXPECT_TRUE(kitchen->closeDoorFlag);
  EXPECT_FALSE(kitchen->timeOverFlag);
  EXPECT_EQ(kitchen->guestArrayIndex, 2);
  EXPECT_FALSE(kitchen->NextGuest(0));
  // Stages without a countdown show none.
  game->stageData.mission = Brasswick::MISSION_NONE;
  // The flag is cleared by hand while the clock is still past the limit, so a timer that ignored
  // the mission type would set it again.
  kitchen->closeDoorFlag = false;
  kitchen->UpdateMissionTimer();
  EXPECT_FALSE(kitchen->closeDoorFlag);
}

TEST_F(GuestEnd, FreezeStopsTheDrainUntilItEnds) {
  ASSERT_TRUE(kitchen->NextGuest(0));
  GuestInfo& g = Slot(0);
  // Freezing marks the guest and shows the "freeze" child of the health bar; health must then hold
  // still over half a second of frames.
  kitchen->PlayFreezeEffect();
  EXPECT_FLOAT_EQ(kitchen->freezeTimer, SpriteManager::FREEZE_TIME);
  EXPECT_TRUE(g.isfreezeEnergy);
  EXPECT_TRUE(g.gameObjectHp->FindChild("freeze")->activeSelf());
  const float health = g.health;
  GuestFrames(0.5);
  EXPECT_FLOAT_EQ(g.health, health);
  // Set by hand so that its reset can be seen. The end is called directly instead of waiting for
  // FREEZE_TIME to pass.
  g.notiFreeze = true;
  kitchen->EndFreezeEffect();
  EXPECT_FALSE(g.isfreezeEnergy);
  EXPECT_FALSE(g.notiFreeze);
  EXPECT_FALSE(g.gameObjectHp->FindChild("freeze")->activeSelf());
  GuestFrames(0.5);
  EXPECT_LT(g.health, health);
}

TEST_F(GuestEnd, TheMissedGuestIsFocusedAndCookingFreezes) {
  engine::SceneObject& panel = world().CreateObject("focus");
  // Starts hidden, so that it can only be MissPlayer that shows it.
  panel.SetActive(false);
  kitchen->focusPanel = panel.ref();
  ASSERT_TRUE(kitchen->NextGuest(0));
  kitchen->currentTime = 4;
  kitchen->MissPlayer(0);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().position().z, -1.5f);
  EXPECT_FLOAT_EQ(kitchen->gameOverStartTime, 4);

  kitchen->Touch_Object[EnumValue(_Cell_Type::PPOKI_MAKER)].exist = true;
  kitchen->Touch_Object[EnumValue(_Cell_Type::PPOKI_MAKER)].startMakingTime = 1;
  kitchen->Serve_Sprite.grandmaStartMakingTime = 2;
  // The two times differ by 0.25 s, and both start times move forward by that much: 1 to 1.25 and
  // 2 to 2.25. Cooking therefore makes no progress during the pause.
  kitchen->Pause(4.5f, 4.25f);
  EXPECT_FLOAT_EQ(kitchen->Touch_Object[EnumValue(_Cell_Type::PPOKI_MAKER)].startMakingTime, 1.25f);
  EXPECT_FLOAT_EQ(kitchen->Serve_Sprite.grandmaStartMakingTime, 2.25f);
}

TEST_F(GuestEnd, NoticesStopTheKitchen) {
  engine::SceneObject& noti = world().CreateObject("MissionNoti");
  engine::SceneObject& failed = world().CreateObject("MissionFailed");
  engine::SceneObject& pause = world().CreateObject("pause");
  for (engine::SceneObject* o : {&noti, &failed}) o->SetActive(false);
  kitchen->m_oPopUpMissionNoti = noti.ref();
  kitchen->m_oPopUpMissionFailed = failed.ref();
  kitchen->pauseButton = pause.ref();
  kitchen->StartMissionNoti();
  EXPECT_TRUE(noti.activeSelf());
  EXPECT_FALSE(pause.activeSelf());
  EXPECT_FALSE(kitchen->enabled());
  // StartMissionNoti has disabled the kitchen, and a disabled kitchen ignores the failure notice,
  // so two notices cannot open on top of each other.
  kitchen->StartMissionFailed();  // the kitchen is already stopped
  EXPECT_FALSE(failed.activeSelf());
  kitchen->set_enabled(true);
  // Set to true first, to show that failing takes a recorded clear back.
  user->stageClear = true;
  kitchen->StartMissionFailed();
  EXPECT_TRUE(failed.activeSelf());
  EXPECT_FALSE(kitchen->enabled());
  EXPECT_FALSE(user->stageClear);
}

TEST_F(GuestEnd, TheGuestCounter) {
  engine::SceneObject& hud = world().CreateObject("gameUI");
  auto& ui = hud.AddComponent<GameUserInterface>();
  auto& label = world().CreateObject("guest_number", &hud).AddComponent<engine::ui::Label>();
  ui.labelGuestNumber = label.ref_as<engine::ui::Label>();
  kitchen->gameUI = ui.ref_as<GameUserInterface>();
  // Together with the guest from SetUp this makes three in all, hence "2/3" once two have come.
  AddWave(Guest(ID::sports), Guest(ID::diet));
  kitchen->guestNumberIndex = 2;
  kitchen->UpdateGuestNumber(false);
  EXPECT_EQ(label.text(), "2/3");
  // A ranking stage restarts its waves, so the counter shows the number without a total.
  game->stageType = Brasswick::kRanking;
  kitchen->UpdateGuestNumber(true);
  EXPECT_EQ(label.text(), "2");
}

}  // namespace
}  // namespace dorvana::testing
