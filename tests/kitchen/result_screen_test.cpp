// The stage result screen: the count-up, stars and stamps, the level-up congratulation, the video gold,
// the bonus roulette and the exits, driven through the screen's scene data.
#include <gtest/gtest.h>

#include <cmath>

#include "core/bwk.hpp"
#include "engine/services/ads_service.hpp"
#include "kitchen/congra_popup.hpp"
#include "screens/message_popup.hpp"
#include "kitchen/pop_up_gacha_script.hpp"
#include "kitchen/pop_up_mission_success_script.hpp"
#include "profile/admob_manager.hpp"
#include "tests/kitchen/kitchen_popups_fixture.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::KitchenPopupsTest;

// Opens the result screen in a test world, steps it frame by frame and reads back which of its
// objects are active, what their labels say and whether the Replay button takes touches. That
// button coming on is the sign that the screen has finished its sequence, so the tests use it to
// tell what must come before it: the count, the stars, and the level-up, ranking and roulette
// panels. Scores, star limits and levels must be set before the screen is opened. Single runs
// share the fixture's harness, game and user, while most of the table tests build a harness,
// interface tree and screen anew for each case.
class ResultScreenTest : public KitchenPopupsTest {
 protected:
  PopUpMissionSuccessScript& Success() { return Screen<PopUpMissionSuccessScript>("MissionSuccess"); }
  // Runs the screen from its entrance until its buttons come on (or the time is up).
  bool RunToButtons(double seconds = 8) {
    // Replay is polled before each step, so the default 8 seconds allow 480 frames. A false result
    // means the buttons did not come on in time, and callers wrap the call in ASSERT_TRUE because
    // their later checks assume a finished screen.
    Open("MissionSuccess");
    for (int i = 0; i < seconds * 60; ++i) {
      if (Touchable("MissionSuccess/Replay")) return true;
      h.Step();
    }
    return false;
  }
  void StartAds() {
    engine::services::ads().SetOutcome(engine::services::AdOutcome::Completed);
    h.world().CreateObject(std::string(AdmobManager::kObjectName)).AddComponent<AdmobManager>();
    h.StepSeconds(0.5);
  }
  // The slot is an index into the eight prizes, 0 to 7. Call this before the screen is opened,
  // since the roulette is offered as part of its sequence.
  void FillRoulette(int slot) {
    game->stage_gamble_result = slot;
    game->BuildStageGamble();
  }
};

// The frame counts pin down how the step grows with the score. 49 in 49 frames is one point a
// frame; 149 in 75 fits a step of 2, where 74 steps reach 148 and the last is cut off at 149; 5000
// in 50 is 100 a frame.
TEST_F(ResultScreenTest, CountUpTakesScoreOverStepFramesAndEndsAtOnceAtZeroOrBelow) {
  struct Case {
    int score;
    int frames;
    const char* shown;
  };
  for (const Case c : {Case{49, 49, "49"}, Case{149, 75, "149"}, Case{5000, 50, "5,000"}, Case{0, 0, "0"},
                       Case{-5, 0, "0"}}) {
    SCOPED_TRACE(c.score);
    // Each case has its own harness, and the game manager is fetched only after it exists, so no
    // count or mode is carried over from the case before.
    dorvana::testing::Harness local;
    local.world().GetSystem<engine::ui::UiSystem>();
    auto* g = Singleton<GameManager>::Instance();
    g->score = c.score;
    // Only the first star is within reach here: 149 and 5000 pass 100, and none of the scores gets
    // near 100000.
    g->stageData.star1 = 100;
    g->stageData.star2 = g->stageData.star3 = g->stageData.star4 = g->stageData.star5 = 100000;
    auto& ui_root = local.world().CreateObject("Ui");
    kitchen_popups_scene::BuildKitchenPopups(ui_root);
    engine::SceneObject* screen_object = ui_root.Find("MissionSuccess");
    screen_object->SetActive(true);
    local.Step();
    auto& screen = *screen_object->GetComponent<PopUpMissionSuccessScript>();
    // Called by hand in place of the entrance's end, so that the frames counted below belong to
    // the count-up alone.
    screen.CompleteMove();
    int frames = 0;
    // Mode 1 is the running count and mode 2 follows it. For 0 and -5 the mode has already moved
    // on when CompleteMove returns, so the loop body does not run and frames stays 0. The limit of
    // 1000 turns a count that never ends into a failed check instead of a hang.
    while (screen.mode == 1 && frames < 1000) {
      local.Step();
      ++frames;
    }
    EXPECT_EQ(screen.mode, 2);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(screen_object->Find("Score")->GetComponent<engine::ui::Label>()->text(), c.shown);
  }
}

// The star limits come from the fixture, and 300 reaches the third of them. Stars 1 to 3 and their
// animations must be on and 4 and 5 off, so a stamp too many fails as surely as one too few.
TEST_F(ResultScreenTest, ThresholdScoreStampsItsStarsThenFillsTheBarAndSwitchesTheButtonsOn) {
  game->score = 300;
  ASSERT_TRUE(RunToButtons());
  EXPECT_EQ(Success().starNum, 3);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Active("MissionSuccess/Star" + std::to_string(k)), k <= 3);
    EXPECT_EQ(Active("MissionSuccess/StarAni" + std::to_string(k)), k <= 3);
  }
  EXPECT_EQ(Text("MissionSuccess/Score3"), "300");
  // Neither belongs to this run: the record stamp needs isBestScore, which is not set, and the
  // girl is part of the look for a result without stars.
  EXPECT_FALSE(Active("MissionSuccess/NewRecord"));
  EXPECT_FALSE(Active("MissionSuccess/Girl"));
  EXPECT_EQ(Text("MissionSuccess/UserLevel/Level"), "LV. 3");
}

TEST_F(ResultScreenTest, BestScoreWithoutStarsStampsTheRecordRightAfterTheCount) {
  // A failed no-game-over stage reaches the screen below star1: the failure look with a typed tip.
  game->score = 60;
  game->isBestScore = true;
  game->game_stage = 7;
  Open("MissionSuccess");
  // Skips the entrance. Even at one point a frame, the slowest step, a score of 60 is counted up
  // within the 60 frames that follow.
  Success().CompleteMove();
  h.Step(60);
  EXPECT_EQ(Success().mode, 2);
  EXPECT_TRUE(Active("MissionSuccess/NewRecord"));
  EXPECT_FALSE(Active("MissionSuccess/Star1"));
  EXPECT_TRUE(Active("MissionSuccess/Girl"));
  EXPECT_TRUE(Active("MissionSuccess/HelpTextBG"));
  // The tip is typed out over time and is compared as a whole, so the wait has to outlast the
  // typing.
  h.StepSeconds(20);
  EXPECT_EQ(Text("MissionSuccess/HelpTextBG/LabelHelp"),
            GameManager::GetGameString(GameStringData::kString_Tip_1));
}

TEST_F(ResultScreenTest, LevelUpShowsTheCongratulationBeforeTheButtonsAndTheBackKeyWaits) {
  game->score = 150;
  user->set_level(4);
  // The congratulation's label ends with this amount, hence the "0" expected below.
  user->bonus_cash = 0;
  Open("MissionSuccess");
  ASSERT_TRUE(h.StepUntil([&] { return Active("Congra"); }, 600));
  EXPECT_FALSE(Touchable("MissionSuccess/Replay"));
  EXPECT_EQ(Text("Congra/Label"), GameManager::GetGameString(GameStringData::kString_LevelUp_Dia_Bonus) + "0");
  // The back key closes the panel, not the screen.
  h.Back();
  h.Step(3);
  EXPECT_FALSE(h.world().sceneLoadPending());
  // No frame is stepped between finding the panel gone and checking Replay, so the buttons have to
  // be on by the time the panel is inactive.
  ASSERT_TRUE(h.StepUntil([&] { return !Active("Congra"); }, 120));
  EXPECT_TRUE(Touchable("MissionSuccess/Replay"));
}

TEST_F(ResultScreenTest, VideoGoldIsOfferedOnceByStageAndGrantedOnceLocally) {
  struct Case {
    int stage;
    const char* offer;
    int scale;
  };
  // The offer changes between stages 19 and 20. With a score of 150 and 1000 gold in hand, stage
  // 19 pays 2 x 150 and ends at 1300, while stage 20 pays 1 x 150 and ends at 1150.
  for (const Case c : {Case{19, " [+200%].", 2}, Case{20, " [+100%].", 1}}) {
    SCOPED_TRACE(c.stage);
    dorvana::testing::Harness local;
    local.world().GetSystem<engine::ui::UiSystem>();
    auto* g = Singleton<GameManager>::Instance();
    auto* u = Singleton<UserManager>::Instance();
    GameConfigManager::SetDBMoved(1);
    g->score = 150;
    g->game_stage = c.stage;
    g->stageData.star1 = 100;
    // With the old level equal to the present one there is no level-up, so no congratulation for
    // it comes before the video offer.
    g->old_level = u->level();
    u->set_gold(1000);
    // The ad outcome and the ad manager are in place before the screen is built, so the offer and
    // the button find a video that runs to its end.
    engine::services::ads().SetOutcome(engine::services::AdOutcome::Completed);
    local.world().CreateObject(std::string(AdmobManager::kObjectName)).AddComponent<AdmobManager>();
    local.StepSeconds(0.5);
    auto& ui_root = local.world().CreateObject("Ui");
    kitchen_popups_scene::BuildKitchenPopups(ui_root);
    ui_root.Find("MissionSuccess")->SetActive(true);
    local.Step();
    ASSERT_TRUE(local.StepUntil([&] { return ui_root.Find("MissionSuccess/GetGoldViewButton")->activeSelf(); }, 900));
    auto& screen = *ui_root.Find("MissionSuccess")->GetComponent<PopUpMissionSuccessScript>();
    EXPECT_EQ(screen.typer, GameManager::GetGameString(GameStringData::kString_Get_Gold_Ad) + c.offer);
    screen.ButtonGetGold();
    ASSERT_TRUE(local.StepUntil([&] { return ui_root.Find("CongraGold")->activeSelf(); }, 600));
    EXPECT_EQ(u->gold(), 1000 + 150 * c.scale);
    EXPECT_TRUE(u->stageClear);
    EXPECT_TRUE(GameConfigManager::DBDataChanged());
    // A second reward flag in the same screen grants nothing more.
    ui_root.Find("CongraGold")->GetComponent<CongraGoldPopup>()->ButtonClose();
    // Takes the screen past the first congratulation, so that the second flag meets it in its
    // normal state and not behind an open panel.
    screen.ExitGoldCongra();
    // rewardSpin is the signal that a video has earned its reward. The screen must clear it even
    // when it pays nothing, or the flag would still be waiting for whatever reads it next.
    u->rewardSpin = true;
    local.Step(3);
    EXPECT_FALSE(u->rewardSpin);
    EXPECT_EQ(u->gold(), 1000 + 150 * c.scale);
    EXPECT_FALSE(ui_root.Find("MissionSuccess/GetGoldViewButton")->activeSelf());
  }
}

// Raises the reward flag directly instead of playing a video, then has the server turn the request
// down. The player gets a message and no congratulation, and the spinner must be off again so that
// the screen is not left waiting.
TEST_F(ResultScreenTest, FreeGoldIsGrantedOnlyOnAnAcceptedAnswer) {
  UseServer();
  game->score = 150;
  game->game_stage = 25;
  server.SetRecord("dev-42", {{"_id", "srv-7"}, {"gold", 5000}, {"cash", 0}});
  ASSERT_TRUE(RunToButtons());

  // Scripted for one request. The count of 1 below also shows that a refused request is not sent
  // again.
  server.Script("freeGoldAwardRequest.php", Answer::Status(1), 1);
  user->rewardSpin = true;
  ASSERT_TRUE(RunUntil([&] { return Active("MessagePopup"); }));
  // Two more frames give a congratulation that wrongly follows the message time to appear before
  // it is checked for.
  h.Step(2);
  EXPECT_FALSE(Active("CongraGold"));
  EXPECT_EQ(Text("MessagePopup/Message"), GameManager::GetString(StringData::kStringErrorUnknown));
  EXPECT_FALSE(spinner->activeSelf());
  EXPECT_EQ(server.CountOf("freeGoldAwardRequest.php"), 1u);
  // Stage 25 pays the score once, so the amount asked for is 150 x 1.
  EXPECT_EQ(server.RequestsTo("freeGoldAwardRequest.php")[0].Field("reward_digit"), "150");
}

// The new total rests on the server's record: 5000 there plus the 150 requested gives 5150.
// bonus_gold holds just the added part, which is what the congratulation shows.
TEST_F(ResultScreenTest, FreeGoldAnswerBringsTheServersGoldAndTheCongratulation) {
  UseServer();
  game->score = 150;
  game->game_stage = 25;
  server.SetRecord("dev-42", {{"_id", "srv-7"}, {"gold", 5000}, {"cash", 0}});
  ASSERT_TRUE(RunToButtons());
  user->rewardSpin = true;
  ASSERT_TRUE(RunUntil([&] { return Active("CongraGold"); }));
  EXPECT_EQ(user->gold(), 5150);
  EXPECT_EQ(user->bonus_gold, 150);
  EXPECT_EQ(Text("CongraGold/Label"), GameManager::GetGameString(GameStringData::kString_Extra_Gold_Bonus) + "150");
}

TEST_F(ResultScreenTest, RouletteIsOfferedOnlyWithAWinningSlotAndEightPrizes) {
  game->score = 150;
  struct Case {
    int slot;
    bool fill;
    bool offered;
  };
  // -1 and 8 lie just outside the slots 0 to 7. Slot 3 is tried without prizes and then with them,
  // so the last two cases differ in the prizes alone.
  for (const Case c : {Case{-1, true, false}, Case{8, true, false}, Case{3, false, false}, Case{3, true, true}}) {
    SCOPED_TRACE(c.slot);
    // Emptied each time, or the prizes built for an earlier case would make the unfilled one pass
    // as filled.
    game->stage_gamble_items = {};
    game->stage_gamble_result = c.slot;
    if (c.fill) game->BuildStageGamble();
    EXPECT_EQ(PopUpMissionSuccessScript::GachaAvailable(), c.offered);
  }
  // Slot 3 and its prizes are still in place from the last case, so the refusal at 99 comes from
  // the score alone.
  game->score = 99;
  EXPECT_FALSE(PopUpMissionSuccessScript::GachaAvailable());
}

TEST_F(ResultScreenTest, RouletteSpinsOnceStopsInTheWinningSlotAndHandsBack) {
  game->score = 150;
  FillRoulette(3);
  Open("MissionSuccess");
  ASSERT_TRUE(h.StepUntil([&] { return Active("Gacha"); }, 900));
  // The result screen is switched off while the roulette is open and must be enabled again once
  // the prize is taken, or its buttons would stay dead.
  EXPECT_FALSE(Success().enabled());
  h.Step();
  EXPECT_EQ(Text("Gacha/GambleBoard/Slot1/Value"), BWK::ToCommaString(game->stage_gamble_items[1]->value));
  auto& gacha = Screen<PopUpGachaScript>("Gacha");
  // Pressed twice in a row: the first press uses up the ticket, and the second must not start
  // another spin.
  gacha.ButtonGamble();
  gacha.ButtonGamble();
  EXPECT_FALSE(gacha.ticket_);
  h.StepSeconds(3.2);
  ASSERT_TRUE(Active("Gacha/Get"));
  EXPECT_FALSE(Active("Gacha/Gamble"));
  const float z = Find("Gacha/GambleBoard")->transform().localEulerAngles().z;
  // Brings a turn of any size or sign into 0 to 360. For example -200 stays -200 after the inner
  // fmod, becomes 160 with 360 added, and the outer fmod leaves it there.
  const float angle = std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f);
  // Eight slots of 45 degrees each put slot 3 between 135 and 180. The small margin allows for
  // float rounding at the upper edge.
  EXPECT_GE(angle, 3 * 45.0f);
  EXPECT_LE(angle, 4 * 45.0f + 0.01f);
  EXPECT_EQ(Text("Gacha/Label"), game->stage_gamble_items[3]->ToLabelString() + "\nCongratulations!");
  gacha.ButtonGet();
  gacha.ButtonGet();
  h.StepSeconds(0.3);
  EXPECT_FALSE(Active("Gacha"));
  EXPECT_TRUE(Success().enabled());
  EXPECT_TRUE(Touchable("MissionSuccess/Replay"));
}

TEST_F(ResultScreenTest, ExitsReserveTheRightStageAndRunOnce) {
  // Sixty entries make 59 the last stage, which the third case relies on. The table is static and
  // outlives the test, so it is emptied again at the end; the checks in between are EXPECTs, which
  // do not leave the test early.
  Brasswick::BWKStage::kStageIndex.resize(60);
  struct Case {
    int stage;
    const char* method;
    int reserved;
  };
  // Next goes from 5 to 6 but stays at 59 on the last stage. -1 means that no stage is reserved,
  // as after Close or after Next on stage 100003.
  for (const Case c : {Case{0, "ButtonReplay", 0}, Case{5, "ButtonNextStage", 6}, Case{59, "ButtonNextStage", 59},
                       Case{100003, "ButtonNextStage", -1}, Case{5, "ButtonClose", -1}}) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + c.method);
    dorvana::testing::Harness local;
    local.world().GetSystem<engine::ui::UiSystem>();
    // An empty scene is enough: the test looks at whether a load is pending, not at the menu
    // itself.
    local.world().RegisterScene("MenuScene", [](engine::World&) {});
    auto* g = Singleton<GameManager>::Instance();
    g->game_stage = c.stage;
    g->score = 150;
    g->stageData.star1 = 100;
    auto& ui_root = local.world().CreateObject("Ui");
    kitchen_popups_scene::BuildKitchenPopups(ui_root);
    ui_root.Find("MissionSuccess")->SetActive(true);
    local.Step();
    auto& screen = *ui_root.Find("MissionSuccess")->GetComponent<PopUpMissionSuccessScript>();
    ui_root.Find("MissionSuccess")->SendMessage(c.method);
    EXPECT_EQ(g->nextStage, c.reserved);
    EXPECT_TRUE(local.world().sceneLoadPending());
    // A second exit while the menu is loading changes nothing.
    screen.ButtonReplay();
    // The Close case shows it best: a Replay that still worked would put stage 5 in place of the
    // -1.
    EXPECT_EQ(g->nextStage, c.reserved);
  }
  Brasswick::BWKStage::kStageIndex.clear();
}

TEST_F(ResultScreenTest, CloseAfterTenStagesAsksForTheReviewOnce) {
  game->score = 150;
  // 12 is past the ten stages needed. The request takes the place of the exit, so no scene load
  // may be pending yet.
  user->set_stage_progress(12);
  Open("MissionSuccess");
  Success().ButtonClose();
  EXPECT_TRUE(Active("ReviewPopup"));
  EXPECT_FALSE(h.world().sceneLoadPending());
  EXPECT_EQ(Text("ReviewPopup/Message"), GameManager::GetString(StringData::kStringReviewPlease));
}

TEST_F(ResultScreenTest, RankingOvertakeSwapsTheRowsBeforeTheButtons) {
  game->score = 150;
  game->rankingShowUpdated = true;
  // Place 1 is the player's new one, and the list still holds the overtaken rival there with 140,
  // below the player's 150. The panel therefore opens with the rival at 1 and the player at 2, the
  // order before the swap.
  game->myRanking = 1;
  game->rankingListNick[1] = "Top";
  game->rankingListScore[1] = 140;
  user->set_nick("Me");
  Open("MissionSuccess");
  ASSERT_TRUE(h.StepUntil([&] { return Active("PopUpRankingChange"); }, 900));
  EXPECT_EQ(Text("PopUpRankingChange/Highgrade"), "1");
  EXPECT_EQ(Text("PopUpRankingChange/Lowgrade"), "2");
  EXPECT_EQ(Text("PopUpRankingChange/HighPanel/Nickname"), "Top");
  EXPECT_EQ(Text("PopUpRankingChange/LowPanel/Nickname"), "Me");
  EXPECT_EQ(Text("PopUpRankingChange/LowPanel/Score"), "150");
  EXPECT_FALSE(Touchable("MissionSuccess/Replay"));
  h.Step();
  Tap("PopUpRankingChange/CloseButton");
  EXPECT_FALSE(Active("PopUpRankingChange"));
  h.Step(2);
  EXPECT_TRUE(Touchable("MissionSuccess/Replay"));
}

TEST_F(ResultScreenTest, RankingPlaceOutsideTheListGoesStraightToTheButtons) {
  game->score = 150;
  game->rankingShowUpdated = true;
  // Place 11 has no row in the list to swap with, so the panel must be skipped and not hold the
  // buttons back, even with rankingShowUpdated set.
  game->myRanking = 11;
  ASSERT_TRUE(RunToButtons());
  EXPECT_FALSE(Active("PopUpRankingChange"));
}

}  // namespace
