// The failure screen, the ranking result screen and the two congratulation panels.
#include <gtest/gtest.h>

#include "kitchen/pop_up_mission_failed_script.hpp"
#include "kitchen/ranking_result_script.hpp"
#include "tests/kitchen/kitchen_popups_fixture.hpp"

namespace {

using dorvana::testing::KitchenPopupsTest;

class FailureScreenTest : public KitchenPopupsTest {};

// Runs four reasons in three languages, twelve screens in all. Language and reason are set before
// MissionFailed is activated and stepped, so the screen opens with both already in place.
TEST_F(FailureScreenTest, ReasonIsASpriteInKoreanAndEnglishAndATextElsewhere) {
  struct Case {
    _Mission_Failed_Type reason;
    const char* sprite;
    UiStringData::ID label;
  };
  // The number in a sprite name and in its label id must agree. It does not follow the order of
  // this list: SHORTFALL_SCORE comes first but uses 04.
  for (const Case c : {Case{_Mission_Failed_Type::SHORTFALL_SCORE, "failed_text04", UiStringData::kStringMissionFail_text04},
                       Case{_Mission_Failed_Type::DONOT_DROP, "failed_text01", UiStringData::kStringMissionFail_text01},
                       Case{_Mission_Failed_Type::TIME_OVER, "failed_text02", UiStringData::kStringMissionFail_text02},
                       Case{_Mission_Failed_Type::GAUGE_OVER, "failed_text03", UiStringData::kStringMissionFail_text03}}) {
    for (const int lang : {GameManager::KOREAN_LANG, GameManager::AMERICAN_LANG, GameManager::JAPANESE_LANG}) {
      SCOPED_TRACE(std::string(c.sprite) + " language " + std::to_string(lang));
      // Each pass gets its own world, and the manager is fetched again after the harness is made
      // instead of going through the fixture's pointer.
      dorvana::testing::Harness local;
      auto* g = Singleton<GameManager>::Instance();
      g->multiLang = lang;
      g->mission_failed_type = c.reason;
      auto& ui_root = local.world().CreateObject("Ui");
      kitchen_popups_scene::BuildKitchenPopups(ui_root);
      ui_root.Find("MissionFailed")->SetActive(true);
      local.Step();
      engine::SceneObject* failed_text = ui_root.Find("MissionFailed/FailedText");
      const auto* caption = ui_root.Find("MissionFailed/FailTextLabel")->GetComponent<engine::ui::Label>();
      // Japanese stands for a language without drawn text: the reason sprite is off, the label
      // carries the words and the title uses the sprite without lettering.
      if (lang == GameManager::JAPANESE_LANG) {
        EXPECT_FALSE(failed_text->activeSelf());
        EXPECT_EQ(caption->text(), GameManager::GetUiString(c.label));
        EXPECT_EQ(ui_root.Find("MissionFailed/Title")->GetComponent<engine::ui::Sprite>()->spriteName(),
                  "none_title_nox_624x80");
      } else {
        // Korean uses the bare sprite name and English adds a prefix, so SHORTFALL_SCORE gives
        // "failed_text04" and "en_failed_text04". The label has to stay empty here, or the reason
        // would appear twice.
        const std::string prefix = lang == GameManager::AMERICAN_LANG ? "en_" : "";
        EXPECT_TRUE(failed_text->activeSelf());
        EXPECT_EQ(failed_text->GetComponent<engine::ui::Sprite>()->spriteName(), prefix + c.sprite);
        EXPECT_EQ(caption->text(), "");
      }
    }
  }
}

// Stage 64 is the case without a tip and keeps the help box hidden; stage 65 shows the box and
// types Tip_11 into it.
TEST_F(FailureScreenTest, ListedStagesTypeTheirTipAndOthersShowNone) {
  game->game_stage = 64;
  Open("MissionFailed");
  EXPECT_FALSE(Active("MissionFailed/HelpTextBG"));
  EXPECT_EQ(Text("MissionFailed/Stage"), game->stageName());

  dorvana::testing::Harness local;
  auto* g = Singleton<GameManager>::Instance();
  g->game_stage = 65;
  auto& ui_root = local.world().CreateObject("Ui");
  kitchen_popups_scene::BuildKitchenPopups(ui_root);
  ui_root.Find("MissionFailed")->SetActive(true);
  local.Step();
  const std::string tip = GameManager::GetGameString(GameStringData::kString_Tip_11);
  const auto* label = ui_root.Find("MissionFailed/HelpTextBG/LabelHelp")->GetComponent<engine::ui::Label>();
  ASSERT_TRUE(ui_root.Find("MissionFailed/HelpTextBG")->activeSelf());
  // After a single step the label must still be shorter than the tip, which tells typing apart
  // from setting the whole text at once.
  EXPECT_LT(label->text().size(), tip.size());
  // Allows 0.125 s for each byte of the tip plus one second of slack: a tip of 40 bytes waits 6 s.
  // A multi-byte character counts more than once, which only lengthens the wait.
  local.StepSeconds(0.125 * static_cast<double>(tip.size()) + 1);
  EXPECT_EQ(label->text(), tip);
  // The girl starts to sweat after 1.2 s.
  EXPECT_TRUE(ui_root.Find("MissionFailed/Girl/Sweat")->activeSelf());
}

// Retry stores the current stage in nextStage and starts a scene load; the back key leaves with
// nextStage still at -1.
TEST_F(FailureScreenTest, RetryReservesTheSameStageAndTheBackKeyLeavesWithoutIt) {
  // Stage 0 is a real stage, so a retry that took 0 for "no stage" would fail here.
  game->game_stage = 0;
  Open("MissionFailed");
  Find("MissionFailed")->SendMessage("ButtonRetry");
  EXPECT_EQ(game->nextStage, 0);
  EXPECT_TRUE(spinner->activeSelf());
  EXPECT_TRUE(h.world().sceneLoadPending());
  // The stage changes to 3 while the first load is pending. The second press must be ignored, so
  // nextStage keeps the 0 of the first.
  game->game_stage = 3;
  Screen<PopUpMissionFailedScript>("MissionFailed").ButtonRetry();
  EXPECT_EQ(game->nextStage, 0);

  dorvana::testing::Harness local;
  // An empty builder is enough for the menu, since only the scene change is checked and not its
  // content.
  local.world().RegisterScene("MenuScene", [](engine::World&) {});
  auto* g = Singleton<GameManager>::Instance();
  g->game_stage = 4;
  auto& ui_root = local.world().CreateObject("Ui");
  kitchen_popups_scene::BuildKitchenPopups(ui_root);
  ui_root.Find("MissionFailed")->SetActive(true);
  local.Step();
  local.Back();
  local.Step(2);
  // After two steps the load may be waiting or already finished, and either one proves that the
  // back key left the screen.
  EXPECT_TRUE(local.world().sceneLoadPending() || local.world().activeSceneName() == "MenuScene");
  EXPECT_EQ(g->nextStage, -1);
}

class RankingResultTest : public KitchenPopupsTest {
 protected:
  // The base set-up runs first because the lines after it write through the game pointer.
  void SetUp() override {
    KitchenPopupsTest::SetUp();
    game->stageType = Brasswick::kRanking;
    game->game_stage = 10003;
  }
  RankingResultScript& Ranking() { return Screen<RankingResultScript>("RankingResult"); }
};

TEST_F(RankingResultTest, ScoreOfZeroShowsZeroAndSwitchesTheButtonsOnWithoutTheBar) {
  game->score = 0;
  Open("RankingResult");
  // Calls the end of the move directly instead of waiting for it. The OK button must still be off
  // right after the call and come on with the next step.
  Ranking().CompleteMove();
  EXPECT_EQ(Text("RankingResult/Score"), "0");
  EXPECT_FALSE(Touchable("RankingResult/OK"));
  h.Step();
  EXPECT_TRUE(Touchable("RankingResult/OK"));
  EXPECT_EQ(Text("RankingResult/UserLevel/Exp"), "40%");
}

// Follows a non-zero score from the opening values, through the count, to the press of OK.
TEST_F(RankingResultTest, CountEndRevealsTheTreasureAndOkReservesTheRankingStage) {
  game->score = 80;
  game->ranking_get_gold = 1234;
  game->treasureType = 2;
  GiftItem heart;
  // The last argument is the quantity, which the panel later shows as "x3".
  heart.Init("heart", 1, 3);
  game->treasures = {heart};
  Open("RankingResult");
  EXPECT_EQ(Text("RankingResult/Gold"), "1,234");
  EXPECT_EQ(SpriteName("RankingResult/Treasure"), "treasure2_ani_00");
  EXPECT_EQ(Text("RankingResult/TreasureItem/Quantity"), "x3");
  // The wait has a limit, so a count that does not finish fails the test instead of hanging it. By
  // the time OK can be touched, the closed treasure must have given way to the item.
  ASSERT_TRUE(h.StepUntil([&] { return Touchable("RankingResult/OK"); }, 600));
  EXPECT_FALSE(Active("RankingResult/Treasure"));
  EXPECT_TRUE(Active("RankingResult/TreasureItem"));
  Find("RankingResult")->SendMessage("PressOK");
  // This is the game_stage from SetUp: OK in a ranking stage reserves that same stage again.
  EXPECT_EQ(game->nextStage, 10003);
  EXPECT_TRUE(spinner->activeSelf());
  EXPECT_TRUE(h.world().sceneLoadPending());
}

TEST_F(RankingResultTest, BackKeyIsIgnoredWhileTheCongratulationIsUp) {
  game->score = 80;
  // With a score of 80, this level makes the congratulation panel come up during the count.
  user->set_level(4);
  Open("RankingResult");
  ASSERT_TRUE(h.StepUntil([&] { return Active("Congra"); }, 600));
  // The ranking script is disabled while the panel is up, which keeps it from taking the back key
  // as its own. It must be enabled again once the panel has closed, or OK would stay dead.
  EXPECT_FALSE(Ranking().enabled());
  h.Back();
  ASSERT_TRUE(h.StepUntil([&] { return !Active("Congra"); }, 120));
  // No pending load and a nextStage of -1 show that the key press did not also leave the ranking
  // screen behind the panel.
  EXPECT_FALSE(h.world().sceneLoadPending());
  EXPECT_TRUE(Ranking().enabled());
  EXPECT_TRUE(Touchable("RankingResult/OK"));
  EXPECT_EQ(game->nextStage, -1);
}

TEST_F(RankingResultTest, CongratulationPanelsUseTheSlicedTitleInOtherLanguages) {
  // The language is set before each Open. Japanese needs the blank title sprite with a label on
  // top, while English has the words drawn in the sprite and so an empty label.
  game->multiLang = GameManager::JAPANESE_LANG;
  Open("Congra");
  EXPECT_EQ(SpriteName("Congra/Title"), "none_title_506x76");
  EXPECT_EQ(Text("Congra/Title/TitleLabel"), GameManager::GetUiString(UiStringData::kStringCongraGoldPopupTitle));
  EXPECT_EQ(Text("Congra/CloseButton/ButtonLabel"), GameManager::GetUiString(UiStringData::kStringOkButton));
  game->multiLang = GameManager::AMERICAN_LANG;
  Open("CongraGold");
  EXPECT_EQ(SpriteName("CongraGold/Title"), "en_title_gamble_result");
  EXPECT_EQ(Text("CongraGold/Title/TitleLabel"), "");
}

}  // namespace
