/*
 * Checks how a kitchen stage starts, how it ends and how its tutorial guide runs. The first group
 * loads the whole game scene and taps through its notice, the second calls the end decision with
 * bare objects in place of the result screens, and the third drives the guide popup alone. What
 * links them is the kitchen's enabled state: it is off while a notice, guide or result is up,
 * which stops the clock, and closing the notice or guide turns it on again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "engine/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "frontend/game_scenes.hpp"
#include "kitchen/popup_mission_guide_script.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/kitchen/kitchen_fixture.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::StageType;

// The kitchen scene entered as the pre-stage hub enters it: the stage prepared in the game state, the
// player with full health, the local authority mode.
class KitchenScene : public ::testing::Test {
 protected:
  // Runs before the scene is loaded, since the scene reads this state as it starts. Without
  // passStartScene it would leave for the title scene, as a later test shows.
  void SetUp() override {
    RegisterGameScenes(harness.world());
    game = GameManager::Instance();
    user = UserManager::Instance();
    game->passStartScene = true;
    GameConfigManager::SetDBMoved(1);
    user->FullHealth();
    user->set_stage_progress(10);
  }
  // Prepares the stage first and loads the scene second, because the scene builds itself from the
  // stage data. The kitchen pointer is looked up again on every call, so a test may enter several
  // times; a pointer kept from an earlier entry must not be used.
  void Enter(int stage) {
    ASSERT_EQ(game->Init(stage), Brasswick::StageLoadState::kReady);
    user->saveStageId = stage;
    harness.LoadSceneNow("GameScene");
    harness.Step();
    kitchen = harness.world().FindObjectOfType<SpriteManager>(true);
    ASSERT_NE(kitchen, nullptr);
  }
  engine::SceneObject* Ui(std::string_view name) { return harness.world().FindPath("Kitchen/Ui/" + std::string(name)); }

  Harness harness;
  GameManager* game = nullptr;
  UserManager* user = nullptr;
  SpriteManager* kitchen = nullptr;
};

TEST_F(KitchenScene, TheScreenFitFollowsTheAspect) {
  struct Case {
    int w, h;
    float size;
    int height;
  };
  // The view grows as the screen gets narrower: 1280x800 (1.6) and 1280x720 (1.78) both get 18,
  // 1200x800 (1.5) gets 21 and 1024x768 (1.33) gets 24. The last case returns to 18 after 24, so
  // nothing may carry over from the entry before.
  for (const Case c : {Case{1280, 800, 18, 720}, Case{1200, 800, 21, 768}, Case{1024, 768, 24, 864},
                       Case{1280, 720, 18, 720}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Set before Enter, as the fit is worked out when the scene starts.
    harness.world().device().SetScreenSize(c.w, c.h);
    Enter(3);
    EXPECT_FLOAT_EQ(harness.world().FindPath("Kitchen/Camera")->GetComponent<engine::Camera>()->orthographicSize, c.size);
    EXPECT_EQ(harness.world().FindPath("Kitchen/Ui")->GetComponent<engine::ui::UIRoot>()->minimumHeight, c.height);
  }
}

TEST_F(KitchenScene, DifficultyAndServingCharacterTables) {
  struct Level {
    int stage;
    StageType type;
    int tries;
    _Stage_Level level;
  };
  // Repeated tries make a stage easier, but later stages need more of them: 8 tries give VERY_EASY
  // at stage 29 and EASY at 30, while stage 150 is checked with 16. Stage 1000 and the ranking
  // stage stay NORMAL even after 40.
  for (const Level c : {Level{29, StageType::kNormal, 8, _Stage_Level::VERY_EASY},
                        Level{30, StageType::kNormal, 8, _Stage_Level::EASY},
                        Level{30, StageType::kNormal, 5, _Stage_Level::NORMAL},
                        Level{150, StageType::kNormal, 16, _Stage_Level::VERY_EASY},
                        Level{1000, StageType::kNormal, 40, _Stage_Level::NORMAL},
                        Level{10003, StageType::kRanking, 40, _Stage_Level::NORMAL}}) {
    EXPECT_EQ(SpriteManager::DifficultyFor(c.stage, c.type, c.tries), c.level) << c.stage << " " << c.tries;
  }
  struct Serve {
    int main_serve;
    bool snowman;
    int index;
  };
  // The chosen number is not the index itself: 1 maps to 5 and 3 maps to 2. An unknown number such
  // as 40 gives 8, and the snowman gives 8 whatever number was chosen.
  for (const Serve c : {Serve{0, false, 0}, Serve{1, false, 5}, Serve{3, false, 2}, Serve{5, false, 4},
                        Serve{6, false, 6}, Serve{40, false, 8}, Serve{3, true, 8}}) {
    EXPECT_EQ(SpriteManager::ServeIndexFor(c.main_serve, c.snowman), c.index) << c.main_serve;
  }
  // The tries of the stage played decide its level at the start.
  user->IncreaseTryCount(3);
  // Seven more after the one above make 8 tries, which at stage 3 is enough for VERY_EASY.
  for (int i = 0; i < 7; ++i) user->IncreaseTryCount(3);
  Enter(3);
  EXPECT_EQ(kitchen->gameStageLevel, _Stage_Level::VERY_EASY);
  EXPECT_TRUE(harness.log().Contains("COUNT 8 LEVEL VERY_EASY"));
}

TEST_F(KitchenScene, ANormalStageWaitsBehindItsNoticeUntilOK) {
  Enter(4);
  EXPECT_TRUE(Ui("MissionNoti")->activeSelf());
  // With the component disabled its frame step does not run, so the clock is still 0 after the 30
  // frames below.
  EXPECT_FALSE(kitchen->enabled());
  harness.Step(30);
  EXPECT_FLOAT_EQ(kitchen->currentTime, 0);
  EXPECT_EQ(Ui("MissionNoti/txtScore")->GetComponent<engine::ui::Label>()->text(),
            BWK::ToCommaString(game->stageData.star1));
  harness.TapObject("Kitchen/Ui/MissionNoti/OKButton");
  harness.Step(2);
  EXPECT_FALSE(Ui("MissionNoti")->activeSelf());
  EXPECT_TRUE(kitchen->enabled());
  EXPECT_TRUE(kitchen->readyToStartMission);
  harness.Step(60);
  EXPECT_GT(kitchen->currentTime, 0.9f);
  // Nothing has paused play since OK, so the play time and the clock agree.
  EXPECT_NEAR(kitchen->playtime, kitchen->currentTime, 1e-4);
}

TEST_F(KitchenScene, AStageWithATalkOpensItsGuideAfterTheNotice) {
  Enter(3);  // talk scene 4, lines 1 to 3
  harness.TapObject("Kitchen/Ui/MissionNoti/OKButton");
  // Gives the notice time to close and the guide time to open in its place.
  harness.Step(3);
  EXPECT_TRUE(Ui("MissionGuide")->activeSelf());
  EXPECT_FALSE(kitchen->enabled());
  EXPECT_EQ(kitchen->tutorTextNumberIndex, 1);
  // The clock is sampled here and not assumed to be 0, because the kitchen is enabled between the
  // notice and the guide.
  const float stopped = kitchen->currentTime;
  harness.Step(30);
  EXPECT_FLOAT_EQ(kitchen->currentTime, stopped);
}

TEST_F(KitchenScene, AnEventsDayDressesTheGrandma) {
  // The events day and the player's progress are set before Enter, because the grandma is dressed
  // while the scene starts. Progress 30 unlocks decorations 1 and 2 but not yet 3.
  GameConfigManager::Instance()->eventsDay = 1;
  user->set_events_stage_progress(30);
  Enter(3);
  EXPECT_TRUE(user->decorations[2]);
  EXPECT_TRUE(user->decorations[1]);
  EXPECT_FALSE(user->decorations[3]);
  engine::SceneObject* grandma = kitchen->Serve_Sprite.gameObjectGrandma.get();
  ASSERT_NE(grandma, nullptr);
  EXPECT_TRUE(grandma->FindChild("santa")->activeSelf());
  EXPECT_TRUE(grandma->FindChild("rudolph")->activeSelf());
}

// Does not use Enter, which would insist on finding a kitchen. The stage itself is ready, so the
// missing title flag is the sole reason for going back.
TEST_F(KitchenScene, AStartThatSkippedTheTitleGoesBackToIt) {
  game->passStartScene = false;
  ASSERT_EQ(game->Init(3), Brasswick::StageLoadState::kReady);
  harness.LoadSceneNow("GameScene");
  harness.Step(3);
  EXPECT_EQ(harness.world().activeSceneName(), "StartScene");
}

// ---- the end decision, and the health each ending charges

class EndDecision : public KitchenFixture {
 protected:
  // The base set-up comes first, since it provides the kitchen and the root used here. The four
  // slots get empty, inactive objects, so that EndDecision can open one without any real screen
  // running.
  void SetUp() override {
    KitchenFixture::SetUp();
    engine::SceneObject& ui = world().CreateObject("Ui", root);
    for (auto* slot : {&kitchen->m_oPopUpMissionSuccess, &kitchen->m_oPopUpMissionFailed, &kitchen->m_oPopUpContinue,
                       &kitchen->m_oPopUpRankingResult}) {
      engine::SceneObject& o = world().CreateObject("popup", &ui);
      o.SetActive(false);
      *slot = o.ref();
    }
    GameConfigManager::SetDBMoved(1);
    game->stageData.star1 = 100;
    game->stageData.star2 = 200;
    game->stageData.star3 = 300;
    game->stageData.star4 = 400;
    game->stageData.star5 = 500;
    user->FullHealth();
  }
  // Reduces the outcome to one word. Checking the screens in a fixed order is enough as long as
  // every slot is closed before a new decision.
  std::string Opened() const {
    if (kitchen->m_oPopUpMissionSuccess->activeSelf()) return "success";
    if (kitchen->m_oPopUpMissionFailed->activeSelf()) return "failed";
    if (kitchen->m_oPopUpContinue->activeSelf()) return "continue";
    if (kitchen->m_oPopUpRankingResult->activeSelf()) return "ranking";
    // A ranking result is reported to the server first; the screen follows its answer.
    if (kitchen->finishRequestOut) return "report";
    return "none";
  }
};

TEST_F(EndDecision, TheFirstMatchingCaseOpensOneScreenAndChargesOnce) {
  struct Case {
    const char* name;
    StageType type;
    int stage, mission, score, missed;
    bool time_over, continue_left, no_waste;
    const char* opened;
    int health_spent;
  };
  const int NG = Brasswick::MISSION_NO_GAMEOVER;
  const int TIME = Brasswick::MISSION_TIME;
  // A normal success costs 5 health and a failure 20, while an offered continue costs nothing
  // because the run is not over yet. In a no-game-over stage one point is enough to succeed, but
  // it is charged 20. A miss outweighs even a full score of 500, and it ends the run at once in a
  // mission stage, in a no-waste stage or when no continue is left.
  const std::vector<Case> cases = {
      {"exactly star1", StageType::kNormal, 5, 0, 100, 0, false, true, false, "success", 5},
      {"one short of star1", StageType::kNormal, 5, 0, 99, 0, false, true, false, "failed", 20},
      {"no game over, one point", StageType::kNormal, 5, NG, 1, 0, false, true, false, "success", 20},
      {"no game over, no point", StageType::kNormal, 5, NG, 0, 0, false, true, false, "failed", 20},
      {"a miss in a mission stage", StageType::kNormal, 100001, 0, 500, 1, false, true, false, "failed", 20},
      {"a miss with a continue left", StageType::kNormal, 5, 0, 500, 1, false, true, false, "continue", 0},
      {"a miss without a continue", StageType::kNormal, 5, 0, 500, 1, false, false, false, "failed", 20},
      {"a miss in a no-waste stage", StageType::kNormal, 5, 0, 500, 1, false, true, true, "failed", 20},
      {"a time-out", StageType::kNormal, 5, TIME, 500, 0, true, true, false, "continue", 0},
      {"ranking, a continue left", StageType::kRanking, 10002, 0, 500, 1, false, true, false, "continue", 0},
      {"ranking, none left", StageType::kRanking, 10002, 0, 500, 1, false, false, false, "report", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user->FullHealth();
    // The cases share one kitchen, so open screens must be closed first, or Opened would report
    // the one from the case before.
    for (auto* slot : {&kitchen->m_oPopUpMissionSuccess, &kitchen->m_oPopUpMissionFailed, &kitchen->m_oPopUpContinue,
                       &kitchen->m_oPopUpRankingResult})
      (*slot)->SetActive(false);
    kitchen->set_enabled(true);
    // These flags record that a finish is already under way; left set, they would carry one case's
    // ending into the next.
    kitchen->finishStarted = kitchen->finishRankingDecided = kitchen->finishRequestOut = false;
    game->stageType = c.type;
    game->game_stage = c.stage;
    game->stageData.mission = c.mission;
    game->score = c.score;
    // Starts from a reason other than SHORTFALL_SCORE, so finding that value afterwards proves
    // that EndDecision wrote it.
    game->mission_failed_type = c.no_waste ? _Mission_Failed_Type::DONOT_DROP : _Mission_Failed_Type::GAUGE_OVER;
    kitchen->missGuest = c.missed;
    kitchen->timeOverFlag = c.time_over;
    kitchen->availGameContinue = c.continue_left;
    kitchen->EndDecision();
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(UserManager::kMaxHealth - user->GetHealth(), c.health_spent);
    EXPECT_FALSE(kitchen->enabled());
    // Applies to the row with 99 points: it failed on score alone. The failed rows with 500 points
    // ended on a miss, and the no-game-over row follows its own rule.
    if (std::string(c.opened) == "failed" && c.score < 100 && c.mission != NG) {
      EXPECT_EQ(game->mission_failed_type, _Mission_Failed_Type::SHORTFALL_SCORE);
    }
  }
}

TEST_F(EndDecision, DecliningTheContinueChargesTheFailureOnce) {
  game->stageType = StageType::kNormal;
  game->game_stage = 5;
  kitchen->missGuest = 1;
  // The first decision only offers the continue and charges nothing yet.
  kitchen->EndDecision();
  ASSERT_EQ(Opened(), "continue");
  // The offer's exit: no continue any more, the kitchen left disabled, the result asked for by name.
  kitchen->availGameContinue = false;
  kitchen->m_oPopUpContinue->SetActive(false);
  // The result is requested by method name, so renaming StartGameResult would break this path
  // without a compile error. It also has to reach the kitchen while that is disabled.
  root->SendMessage("StartGameResult");
  harness.Step(2);
  EXPECT_EQ(Opened(), "failed");
  // The offer and the refusal together cost 20; a charge at both steps would give 40.
  EXPECT_EQ(UserManager::kMaxHealth - user->GetHealth(), 20);
}

// ---- the tutorial guide

class Guide : public KitchenFixture {
 protected:
  // Leaves the kitchen disabled but ready to start, the state it is in while a guide is up, so
  // that a test can see the guide switch it on. The popup is built inactive and first runs when
  // Talk shows it.
  void SetUp() override {
    KitchenFixture::SetUp();
    engine::SceneObject& ui = world().CreateObject("Ui", root);
    popup = &world().CreateObject("MissionGuide", &ui);
    popup->SetActive(false);
    BuildMissionGuidePopup(*popup);
    kitchen->set_enabled(false);
    kitchen->readyToStartMission = true;
    game->multiLang = GameManager::AMERICAN_LANG;
  }
  // The first number is the talk scene and the rest are its line numbers. The array is cleared
  // beforehand, so unused places hold the 0 that ends the talk, and the lines must be in place
  // before the popup becomes active.
  void Talk(std::vector<int> lines) {
    game->stageData.tutor_text.fill(0);
    for (std::size_t i = 0; i < lines.size(); ++i) game->stageData.tutor_text[i] = lines[i];
    popup->SetActive(true);
    harness.Step();
  }
  std::string Shown() const { return popup->FindChild("text")->GetComponent<engine::ui::Label>()->text(); }
  // Taps a plain spot on the screen, since the guide reacts to a touch anywhere and has no button
  // to hit.
  void Touch() {
    harness.Tap({100, 100});
    harness.Step();
  }

  engine::SceneObject* popup = nullptr;
};

TEST_F(Guide, ShowsTheLinesOneTouchEachAndResumesTheKitchen) {
  Talk({2, 1, 2, 0});
  const std::string first = GameManager::GetMissionString(MissionStringData::kString_2_1);
  const std::string second = GameManager::GetMissionString(MissionStringData::kString_2_2);
  // Without this check an empty text would make the comparisons below meaningless.
  ASSERT_FALSE(first.empty());
  EXPECT_NE(Shown(), first);  // still typing
  Touch();                    // completes the line, does not advance
  EXPECT_EQ(Shown(), first);
  Touch();
  // Waits long enough for the line to type itself out, at 0.1 seconds per character plus half a
  // second: 40 characters take 4.5 seconds. As the line is then complete, the next touch moves on
  // instead of finishing it.
  harness.StepSeconds(0.1 * static_cast<double>(second.size()) + 0.5);
  EXPECT_EQ(Shown(), second);
  EXPECT_TRUE(popup->activeSelf());
  Touch();
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_TRUE(kitchen->enabled());
}

TEST_F(Guide, LineRows) {
  EXPECT_EQ(PopupMissionGuideScript::LineRow(10, 1), MissionStringData::kString_10_1);
  EXPECT_EQ(PopupMissionGuideScript::LineRow(10, 3), MissionStringData::kString_10_3);
  EXPECT_FALSE(PopupMissionGuideScript::LineRow(10, 2).has_value());
  EXPECT_EQ(PopupMissionGuideScript::LineRow(17, 4), MissionStringData::kString_17_4);
  EXPECT_EQ(PopupMissionGuideScript::LineRow(37, 3), MissionStringData::kString_37_3);
  EXPECT_FALSE(PopupMissionGuideScript::LineRow(37, 4).has_value());
  EXPECT_FALSE(PopupMissionGuideScript::LineRow(6, 1).has_value());
  EXPECT_FALSE(PopupMissionGuideScript::LineRow(38, 1).has_value());
}

TEST_F(Guide, ATalkWithoutTextClosesOnItsFirstFrame) {
  Talk({10, 2});
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_TRUE(kitchen->enabled());
}

}  // namespace
}  // namespace dorvana::testing
