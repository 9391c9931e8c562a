/*
 * Checks how the kitchen ends a stage: what is settled on the device, what is sent to the server,
 * and what an answer changes. StageEnd supplies closed end screens and fixed star thresholds, and
 * StageEndServer adds a fake server and switches the game to server mode. A test sets the stage
 * state with Stage, calls GameFinish, then steps frames until a result screen or the retry dialog
 * opens, and compares the game, user and request data. The kitchen keeps its finish flags between
 * calls, so server tests that finish several stages reset those flags and hide the old screen
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_config_manager.hpp"
#include "engine/ui/label.hpp"
#include "kitchen/network_retry_popup.hpp"
#include "kitchen/kitchen_retry_panel.hpp"
#include "tests/kitchen/kitchen_fixture.hpp"
#include "tests/support/fake_game_server.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::StageType;

// The kitchen with its end screens as plain objects, the retry dialog, and a stage of known thresholds.
class StageEnd : public KitchenFixture {
 protected:
  void SetUp() override {
    KitchenFixture::SetUp();
    engine::SceneObject& ui = world().CreateObject("Ui", root);
    // Each screen starts inactive, so a later Shown can only be true if the code under test opened
    // it.
    auto popup = [&](const char* name) {
      engine::SceneObject& o = world().CreateObject(name, &ui);
      o.SetActive(false);
      return o.ref();
    };
    kitchen->m_oPopUpMissionSuccess = popup("MissionSuccess");
    kitchen->m_oPopUpRankingResult = popup("RankingResult");
    kitchen->m_oPopUpMissionFailed = popup("MissionFailed");
    kitchen->m_oPopUpContinue = popup("GameContinue");
    kitchen->m_oPopupNetworkRetry = popup("NetworkRetryPopup");
    BuildNetworkRetryPopup(*kitchen->m_oPopupNetworkRetry);
    // The grade is the number of thresholds reached: 50 grades to 0, 150 to 1, and 320 or 333 to
    // 3. Many expected values below depend on these steps of 100.
    auto& stage = game->stageData;
    stage.star1 = 100;
    stage.star2 = 200;
    stage.star3 = 300;
    stage.star4 = 400;
    stage.star5 = 500;
    game->stageType = StageType::kNormal;
    game->storeType = StoreType::kPPoki;
    user->set_level(1);
    user->set_exp(0);
    // The starting gold is part of later totals: a score of 320 ends at 1320, and 700 ends at
    // 1700.
    user->set_gold(1000);
    user->set_cash(0);
    user->set_income(0);
    user->set_upgrade_ticket(0);
    user->set_heart(0);
    user->set_newHeart(0);
    user->set_stage_progress(30);
    user->set_stage_mission_progress(0);
  }

  // Call this before finishing a stage. The id is written to both the game and the user, and the
  // treasure count is overwritten each time, so leaving it out resets it to 0 instead of keeping
  // the last stage's count.
  void Stage(int stage, StageType type, int score, int treasures = 0) {
    game->game_stage = stage;
    user->saveStageId = stage;
    game->stageType = type;
    game->score = score;
    kitchen->getTreasure = treasures;
  }
  // An unset reference counts as not shown. The object's own flag is read, so the state of its
  // parents plays no part.
  bool Shown(const engine::Ref<engine::SceneObject>& o) const { return o && o->activeSelf(); }
  std::string RetryMessage() const {
    return kitchen->m_oPopupNetworkRetry->FindChild("Message")->GetComponent<engine::ui::Label>()->text();
  }
};

// ---- local settlement

struct SettlementCase {
  // The fields down to treasures are the state before the settlement, and the rest is what must be
  // found after it. Stage ids count from 0, so stage 5 in a case name is id 4.
  const char* name;
  StageType type;
  int stage;
  int level, exp, income, progress;
  int score, treasures;
  // expected
  int level_after, exp_after, gold_gain, cash_gain, progress_after, tickets, hearts, missions;
};

// Calls the settlement directly, without GameFinish, so each row tests the arithmetic alone. For
// example, level 1 needs 200 experience: 150 + 60 = 210 passes it and leaves 10 at level 2, while
// 150 + 50 = 200 only meets it and stays at level 1.
TEST_F(StageEnd, LocalSettlementTable) {
  // Ids from 100000 up are mission stages. The id decides this, as those rows still carry the type
  // kNormal.
  const int M = 100000;
  // Gold is the score plus bonuses: a first clear of stage 5 gives 150 + 2000 = 2150, reaching
  // level 10 gives 100 + 5000 = 5100, and the income milestone gives 200000 + 2500 = 202500.
  const std::vector<SettlementCase> cases = {
      {"level-up at 150 + 60", StageType::kNormal, 29, 1, 150, 0, 30, 60, 0, 2, 10, 60, 5, 30, 0, 0, 0},
      {"exactly the need is no level-up", StageType::kNormal, 29, 1, 150, 0, 30, 50, 0, 1, 200, 50, 0, 30, 0, 0, 0},
      {"level 10 gives 10 diamonds and 5000 gold", StageType::kNormal, 29, 9, 3500, 0, 30, 100, 0, 10, 100, 5100, 10,
       30, 0, 0, 0},
      {"level 11 gives 5 diamonds", StageType::kNormal, 29, 10, 4000, 0, 30, 100, 0, 11, 100, 100, 5, 30, 0, 0, 0},
      {"stage 5 first cleared", StageType::kNormal, 4, 1, 0, 0, 4, 150, 2, 1, 150, 2150, 0, 5, 2, 0, 0},
      {"stage 5 cleared again", StageType::kNormal, 4, 1, 0, 0, 5, 150, 0, 1, 150, 150, 0, 5, 0, 0, 0},
      {"a grade of 0 moves no progress", StageType::kNormal, 4, 1, 0, 0, 4, 50, 0, 1, 50, 50, 0, 4, 0, 0, 0},
      {"mission stage: 2000 experience at most", StageType::kNormal, M + 3, 30, 0, 200000, 30, 3000, 0, 30, 2000, 3000, 0, 30,
       0, 0, 1},
      {"mission stage below star1 still counts", StageType::kNormal, M + 3, 30, 0, 0, 30, 10, 0, 30, 10, 10, 0, 30, 0, 0,
       1},
      {"normal stage: the whole score", StageType::kNormal, 29, 30, 0, 200000, 30, 3000, 0, 30, 3000, 3000, 0, 30, 0, 0, 0},
      {"income 900 + 200000: one milestone", StageType::kNormal, 29, 70, 0, 900, 30, 200000, 0, 70, 200000, 202500, 0,
       30, 0, 0, 0},
      {"time-limit stage: gold and cards, no experience", StageType::kTimeLimit, 20000, 1, 0, 0, 30, 500, 3, 1, 0, 500, 0,
       30, 3, 0, 0},
      {"ranking stage: hearts and 2000 experience", StageType::kRanking, 10003, 30, 0, 200000, 30, 5000, 4, 30, 2000, 5000, 0,
       30, 0, 4, 0},
      {"level 120 needs a million", StageType::kNormal, 29, 120, 999990, 0, 30, 20, 0, 121, 10, 20, 5, 30, 0, 0, 0},
      {"level 0 counts as level 1", StageType::kNormal, 29, 0, 150, 0, 30, 60, 0, 2, 10, 60, 5, 30, 0, 0, 0},
      {"a stage behind the progress moves nothing", StageType::kNormal, 7000, 30, 0, 0, 8000, 600, 0, 30, 600, 600, 0, 8000, 0,
       0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user->set_level(c.level);
    user->set_exp(c.exp);
    user->set_income(c.income);
    user->set_stage_progress(c.progress);
    // All rows share one user, so balances go back to zero. The total after the settlement is then
    // the gain itself and can be compared directly.
    user->set_gold(0);
    user->set_cash(0);
    user->set_upgrade_ticket(0);
    user->set_heart(0);
    user->set_stage_mission_progress(0);
    user->award_stage_gold = user->award_level_gold = user->award_income_gold = 0;
    Stage(c.stage, c.type, c.score, c.treasures);
    kitchen->DBMovedStageFinishRequest(SpriteManager::StarGrade(c.score, game->stageData));
    EXPECT_EQ(user->level(), c.level_after);
    EXPECT_EQ(user->exp(), c.exp_after);
    EXPECT_EQ(user->gold(), c.gold_gain);
    EXPECT_EQ(user->cash(), c.cash_gain);
    // The loop does not reset bonus_cash, so this holds only if each settlement replaces the
    // previous row's value instead of adding to it.
    EXPECT_EQ(user->bonus_cash, c.cash_gain);
    EXPECT_EQ(user->stage_progress(), c.progress_after);
    EXPECT_EQ(user->upgrade_ticket(), c.tickets);
    EXPECT_EQ(user->heart(), c.hearts);
    EXPECT_EQ(user->stage_mission_progress(), c.missions);
  }
  EXPECT_EQ(user->award_level_gold, 0);  // the last case reached no level milestone
}

// Local mode needs no frames to pass: the success screen is already open when GameFinish returns.
TEST_F(StageEnd, LocalModeSettlesANormalStageWithoutARequest) {
  GameConfigManager::SetDBMoved(1);
  // Cleared first, so that finding it set afterwards shows that the settlement marked the data as
  // changed.
  GameConfigManager::SetDBDataChanged(false);
  Stage(7, StageType::kNormal, 320, 1);
  // Gives the stage one counted try, so the reset to 0 on a clear can be seen.
  user->IncreaseTryCount(7);
  kitchen->GameFinish();
  EXPECT_TRUE(Shown(kitchen->m_oPopUpMissionSuccess));
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_EQ(user->GetStageScore(0, 7), 3);
  EXPECT_EQ(user->stage_scores[7], 3);
  EXPECT_EQ(user->GetTryCount(7), 0);
  EXPECT_EQ(user->gold(), 1320);
  EXPECT_EQ(game->get_cards, 1);
  EXPECT_EQ(user->newHeart(), 0);  // hearts come with an accepted server answer only

  // A stage id past the star table is settled without touching it.
  kitchen->m_oPopUpMissionSuccess->SetActive(false);
  Stage(7000, StageType::kNormal, 320);
  kitchen->GameFinish();
  EXPECT_TRUE(Shown(kitchen->m_oPopUpMissionSuccess));
  // The grade is read through GetStageScore alone, because indexing stage_scores with 7000 would
  // run past the table.
  EXPECT_EQ(user->GetStageScore(0, 7000), 3);
}

// ---- the server road

class StageEndServer : public StageEnd {
 protected:
  // DBMoved 0 selects the server road. With myRanking 0 the player is unranked, and with every
  // listed score at 0 a cleared stage beats the tenth place, so a ranking update is due unless a
  // test changes this.
  void SetUp() override {
    StageEnd::SetUp();
    ASSERT_TRUE(server.Start());
    harness.settings().Set("server_url", server.base_url());
    harness.settings().Set("http_timeout", "2");
    user->userId = "dev-42";
    GameConfigManager::SetDBMoved(0);
    game->passLoginServer = true;
    game->myRanking = 0;
    game->rankingListScore.fill(0);
    game->free_game_on = false;
  }
  // Keeps stepping frames while it waits, and returns false if the condition is not met within the
  // limit. Calls that ignore the result just give a late answer time to be applied; the checks
  // after them decide.
  bool RunUntil(const std::function<bool()>& done) {
    return StepUntilReal([&] { harness.Step(); }, done, 5);
  }
  // Normal stages end on the success screen, ranking and time-limit stages on the ranking screen,
  // so either one means the stage is settled.
  bool Settled() { return Shown(kitchen->m_oPopUpMissionSuccess) || Shown(kitchen->m_oPopUpRankingResult); }
  void Retry() { kitchen->m_oPopupNetworkRetry->GetComponent<NetworkRetryPopup>()->ButtonRetry(); }

  FakeGameServer server;
};

TEST_F(StageEndServer, AnAcceptedResultIsAppliedWithOneHeartAndOneRankingUpdate) {
  Stage(25, StageType::kNormal, 333, 2);
  // The play time is sent in whole seconds with the fraction cut off, so 95.9 goes out as 95, not
  // 96.
  kitchen->playtime = 95.9f;
  user->IncreaseTryCount(25);
  kitchen->GameFinish();
  ASSERT_TRUE(RunUntil([&] { return Settled() && server.CountOf("rankingUpdate.php") == 1; }));
  // The server counts a request when it arrives, before the game has handled the answer. The rank
  // leaving 0 shows that the answer was applied.
  RunUntil([&] { return game->myRanking != 0; });

  const auto sent = server.RequestsTo("gameFinishRequest.php");
  ASSERT_EQ(sent.size(), 1u);
  // Vectors compare in order, so this fixes the order of the form fields as well as their names.
  EXPECT_EQ(sent[0].FieldNames(), (std::vector<std::string>{"event", "score", "playtime", "treasure", "clear",
                                                             "stage_id", "stage_score", "ranking_score", "user_id"}));
  EXPECT_EQ(sent[0].Field("playtime"), "95");
  EXPECT_EQ(sent[0].Field("clear"), "1");
  EXPECT_EQ(sent[0].Header("X-bwk-access-token").has_value(), true);
  EXPECT_EQ(game->score, 333);
  EXPECT_TRUE(game->isBestScore);
  EXPECT_EQ(game->stage_gamble_result, 333 % 8);
  EXPECT_EQ(game->ranking_get_gold, 333);
  // The balance must match the server's own record; it is not worked out from the score on the
  // device.
  EXPECT_EQ(user->gold(), server.Record("dev-42")->value("gold", 0));
  EXPECT_EQ(user->newHeart(), 1);
  EXPECT_EQ(user->GetStageScore(0, 25), 3);
  EXPECT_EQ(user->GetTryCount(25), 0);
  EXPECT_EQ(game->get_cards, 2);
  EXPECT_EQ(game->myRanking, 1);
  EXPECT_EQ(game->rankingLoadedStage, -1);
  const auto ranking = server.RequestsTo("rankingUpdate.php");
  ASSERT_EQ(ranking.size(), 1u);
  EXPECT_EQ(ranking[0].FieldNames(), (std::vector<std::string>{"stage_id", "score", "nick", "store"}));
  EXPECT_EQ(ranking[0].Field("store"), "Ppoki");
}

TEST_F(StageEndServer, ARefusedResultAppliesNothingAndOffersTheRetry) {
  // The refusal carries a score and gold that differ from the device's, so applying either by
  // mistake would show below. The script covers one request, and the retry gets the server's
  // normal answer.
  server.Script("gameFinishRequest.php", Answer::Json({{"status", 1}, {"score", 999}, {"gold", 50000}}), 1);
  Stage(25, StageType::kNormal, 333);
  user->IncreaseTryCount(25);
  kitchen->GameFinish();
  ASSERT_TRUE(RunUntil([&] { return Shown(kitchen->m_oPopupNetworkRetry); }));
  EXPECT_EQ(RetryMessage(), GameManager::GetString(StringData::kStringErrorUnknown));
  EXPECT_EQ(game->score, 333);
  EXPECT_EQ(user->gold(), 1000);
  EXPECT_EQ(user->newHeart(), 0);
  EXPECT_EQ(user->GetStageScore(0, 25), 0);
  EXPECT_EQ(user->GetTryCount(25), 1);
  EXPECT_FALSE(Settled());

  Retry();
  EXPECT_FALSE(Shown(kitchen->m_oPopupNetworkRetry));
  ASSERT_TRUE(RunUntil([&] { return Settled(); }));
  EXPECT_EQ(server.CountOf("gameFinishRequest.php"), 2u);
  EXPECT_EQ(user->newHeart(), 1);
  EXPECT_EQ(user->GetStageScore(0, 25), 3);
}

TEST_F(StageEndServer, ADroppedResultIsRetriedWithOneHeartAndOneRankingUpdate) {
  server.Script("gameFinishRequest.php", Answer::Drop(), 2);
  Stage(25, StageType::kNormal, 150);
  kitchen->GameFinish();
  // Retry closes the dialog, so each wait needs a newly opened one and cannot pass on the dialog
  // of the previous attempt.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ASSERT_TRUE(RunUntil([&] { return Shown(kitchen->m_oPopupNetworkRetry); }));
    EXPECT_EQ(RetryMessage(), GameManager::GetString(StringData::kStringErrorNetwork));
    EXPECT_EQ(user->newHeart(), 0);
    Retry();
  }
  ASSERT_TRUE(RunUntil([&] { return Settled(); }));
  RunUntil([&] { return game->myRanking != 0; });
  EXPECT_EQ(server.CountOf("gameFinishRequest.php"), 3u);
  EXPECT_EQ(server.CountOf("rankingUpdate.php"), 1u);
  EXPECT_EQ(user->newHeart(), 1);
}

TEST_F(StageEndServer, AFreeGameGivesNoHeartEvenWhenRetried) {
  server.Script("gameFinishRequest.php", Answer::Drop(), 1);
  game->free_game_on = true;
  Stage(25, StageType::kNormal, 150);
  kitchen->GameFinish();
  ASSERT_TRUE(RunUntil([&] { return Shown(kitchen->m_oPopupNetworkRetry); }));
  // The flag is already cleared when the retry goes out, so the kitchen must remember by other
  // means that this game was free, or the retry would grant a heart.
  EXPECT_FALSE(game->free_game_on);
  Retry();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }));
  EXPECT_EQ(user->newHeart(), 0);
}

TEST_F(StageEndServer, AFailedRankingUpdateMovesNoRanking) {
  server.Script("rankingUpdate.php", Answer::HttpError(500));
  // Index 0 of the list is unused and place 4 holds 100. A score of 150 beats the player's own
  // place, so an update is sent, and its failure must leave the rank at 4.
  game->myRanking = 4;
  game->rankingListScore = {0, 900, 800, 700, 100, 50, 40, 30, 20, 10, 5};
  Stage(25, StageType::kNormal, 150);
  kitchen->GameFinish();
  ASSERT_TRUE(RunUntil([&] { return Settled() && server.CountOf("rankingUpdate.php") == 1; }));
  RunUntil([&] { return !game->rankingShowUpdated; });
  EXPECT_EQ(game->myRanking, 4);
  EXPECT_FALSE(game->rankingShowUpdated);
}

// The overtake notice reads the flag when the result screen has counted up (2.4 s); an update still out then,
// and one that is refused or dropped later, must not show as an overtake.
TEST_F(StageEndServer, OnlyAnAcceptedRankingUpdateRaisesTheOvertakeNotice) {
  // The answers below are delayed by 3, which the fixture's timeout of 2 would cut off before they
  // arrive.
  harness.settings().Set("http_timeout", "10");
  struct Case {
    const char* name;
    Answer answer;
    bool shown;
  };
  const Case cases[] = {
      {"refused", Answer::Status(1).Delayed(3), false},
      {"dropped", Answer::Drop().Delayed(3), false},
      {"accepted", Answer::Status(0).Delayed(3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    server.ClearScripts();
    server.Script("rankingUpdate.php", c.answer, 1);
    harness.log().Clear();
    // One kitchen finishes a stage in each row, so its finish flags go back to their starting
    // state along with the screen, log and requests. Otherwise a row could pass on what the
    // previous one left behind.
    kitchen->finishStarted = kitchen->finishRankingDecided = false;
    kitchen->m_oPopUpMissionSuccess->SetActive(false);
    game->myRanking = 0;
    game->rankingListScore = {0, 900, 800, 700, 100, 50, 40, 30, 20, 10, 5};
    Stage(25, StageType::kNormal, 150);
    kitchen->GameFinish();
    ASSERT_TRUE(RunUntil([&] { return Settled() && server.CountOf("rankingUpdate.php") == 1; }));
    harness.StepSeconds(2.4);
    EXPECT_FALSE(game->rankingShowUpdated) << "raised while the update is still out";
    ASSERT_TRUE(StepUntilReal([&] { harness.Step(); },
                              [&] { return harness.log().ContainsSubstring("Ranking Update End"); }, 8));
    EXPECT_EQ(game->rankingShowUpdated, c.shown);
    // 150 beats the 100 in place 4 but not the 700 in place 3, so an accepted update gives rank 4.
    // The other answers leave the player unranked at 0.
    EXPECT_EQ(game->myRanking, c.shown ? 4 : 0);
  }
}

// Once the result is on its way, going to the background opens no pause popup over the stage's end.
TEST_F(StageEndServer, APauseWhileTheResultIsOutDoesNotOpen) {
  engine::SceneObject& ui = *root->FindChild("Ui");
  engine::SceneObject& pause_popup = world().CreateObject("Pause", &ui);
  pause_popup.SetActive(false);
  kitchen->m_oPopUpPause = pause_popup.ref();
  kitchen->pauseButton = world().CreateObject("pause").ref();
  // The delay keeps the result on its way while the pause below comes and goes.
  server.Script("gameFinishRequest.php", Answer::Status(0).Delayed(0.5), 1);
  Stage(25, StageType::kNormal, 150);
  kitchen->StartMissionSuccess();
  ASSERT_FALSE(kitchen->enabled());
  harness.Pause(true);
  harness.Step();
  harness.Pause(false);
  EXPECT_FALSE(pause_popup.activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Settled(); }));
  // A few more frames after the result screen would reveal a pause popup that opens late.
  harness.Step(3);
  EXPECT_FALSE(pause_popup.activeSelf());
  EXPECT_FALSE(kitchen->enabled());
}

TEST_F(StageEndServer, WhenTheRankingUpdateIsSent) {
  struct Case {
    const char* name;
    int stage, score, my_rank;
    bool online;
    bool sent;
  };
  // Each refusal should have one cause where possible: stage 15 and the mission stage score 500,
  // well above the tenth place's 140, so the score is not what holds them back. Rank 3 is compared
  // with its own 700, while rank 57 falls back to the tenth place, which 150 beats.
  const std::vector<Case> cases = {
      {"stage 15 is too early", 15, 500, 0, true, false},
      {"beats the tenth place", 25, 150, 0, true, true},
      {"offline", 25, 150, 0, false, false},
      {"below star1", 25, 90, 0, true, false},
      {"does not beat the own place", 25, 150, 3, true, false},
      {"a place outside 1 to 10 counts as unranked", 25, 150, 57, true, true},
      {"a mission stage", 100002, 500, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    kitchen->finishStarted = kitchen->finishRankingDecided = false;
    game->myRanking = c.my_rank;
    game->rankingListScore = {0, 900, 800, 700, 100, 50, 40, 30, 20, 10, 140};
    game->passLoginServer = c.online;
    kitchen->m_oPopUpMissionSuccess->SetActive(false);
    Stage(c.stage, StageType::kNormal, c.score);
    kitchen->GameFinish();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    // An update is sent with the result; wait for it to arrive, or for a while when none is due.
    if (c.sent) RunUntil([&] { return server.CountOf("rankingUpdate.php") > 0; });
    // The extra time lets an unwanted or second update arrive before the count is checked.
    harness.StepSeconds(0.3);
    EXPECT_EQ(server.CountOf("rankingUpdate.php"), c.sent ? 1u : 0u);
    // Mission stages report their result to an endpoint of their own, once per finish.
    if (c.stage >= 100000) {
      EXPECT_EQ(server.CountOf("gameMissionListFinishRequest.php"), 1u);
    }
  }
}

TEST_F(StageEndServer, AnswersAreCheckedBeforeUse) {
  // The answer is accepted but holds values out of range: the score of -5 becomes 0 and the reward
  // slot 9 becomes -1, meaning no result. The stored grade follows the corrected score, so it is 0
  // although the device's own 150 would grade to 1.
  server.Script("gameFinishRequest.php",
                Answer::Json({{"status", 0}, {"score", -5}, {"reward", {{"slot", 9}}}, {"treasures", json_util::json::array()}}));
  Stage(25, StageType::kNormal, 150);
  kitchen->GameFinish();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }));
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(game->stage_gamble_result, -1);
  EXPECT_EQ(user->GetStageScore(0, 25), 0);
}

// A ranking stage is still reported in local mode, without a stage id, but the balances come from
// the device: 1000 + 700 gold, and one heart for each of the 2 treasures.
TEST_F(StageEndServer, LocalModeReportsARankingStageAndSettlesItOnTheDevice) {
  GameConfigManager::SetDBMoved(1);
  Stage(10003, StageType::kRanking, 700, 2);
  kitchen->GameFinish();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }));
  EXPECT_TRUE(Shown(kitchen->m_oPopUpRankingResult));
  const auto sent = server.RequestsTo("gameFinishRequest.php");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].Field("stage_id").has_value());
  EXPECT_EQ(sent[0].Field("ranking_score"), "700");
  EXPECT_EQ(user->heart(), 2);           // settled on the device
  EXPECT_EQ(user->gold(), 1700);         // the answer's record is not applied
  EXPECT_EQ(game->ranking_get_gold, 700);

  // A time-limit stage in the local mode sends nothing.
  server.ClearRequests();
  kitchen->finishStarted = kitchen->finishRankingDecided = false;
  kitchen->m_oPopUpRankingResult->SetActive(false);
  Stage(20000, StageType::kTimeLimit, 300);
  kitchen->GameFinish();
  EXPECT_TRUE(Shown(kitchen->m_oPopUpRankingResult));
  harness.StepSeconds(0.3);
  // Counts requests to every endpoint, so a ranking update would be noticed as well as a result.
  EXPECT_EQ(server.requests().size(), 0u);
}

}  // namespace
}  // namespace dorvana::testing
