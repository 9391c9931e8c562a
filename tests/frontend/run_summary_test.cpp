// The line a headless run ends with: scenes, the last stage with its score and stars, and the changes in
// gold, diamonds and hearts.
#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "frontend/run_summary.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {
namespace {

class RunSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scenes get empty builders: loading one is enough to be counted, and nothing in it runs.
    for (const char* name : {"SplashScene", "StartScene", "MenuScene", "GameScene"})
      h.world().RegisterScene(name, [](engine::World&) {});
  }
  // Writes the stored value directly under the user's key, without going through a UserManager
  // setter.
  void Set(std::string_view key, int value) { h.world().prefs().SetInt(UserManager::Key(key), value); }
  Harness h;
};

TEST_F(RunSummaryTest, ARoadWithoutAStageCountsItsScenesAndTheChangesFromTheDefaults) {
  const RunSummary summary(h.world());  // nothing stored yet: gold 1000, no diamonds, 5 hearts
  // StartScene is loaded twice: the count is 4, but the list names each scene once, in the order
  // of first loading.
  h.LoadSceneNow("SplashScene");
  h.LoadSceneNow("StartScene");
  h.LoadSceneNow("MenuScene");
  h.LoadSceneNow("StartScene");
  Set("gold", 1250);
  // Diamonds are the sum of both stores: 2 + 1 = 3 against none at the start. Gold gives 1250 -
  // 1000 = +250 and hearts 4 - 5 = -1.
  Set("cash", 2);
  Set("pcash", 1);
  Set("heart", 4);
  EXPECT_EQ(summary.Line(),
            "[summary] scenes 4 (SplashScene StartScene MenuScene), no stage played, gold +250, diamonds +3, "
            "hearts -1");
}

TEST_F(RunSummaryTest, TheLastStagePlayedShowsWithItsScoreAndStars) {
  // Stored before the summary is made, so 500 and 10 replace the defaults as its starting point.
  Set("gold", 500);
  Set("cash", 10);
  const RunSummary summary(h.world());
  h.LoadSceneNow("MenuScene");
  h.LoadSceneNow("GameScene");
  h.LoadSceneNow("MenuScene");
  h.LoadSceneNow("GameScene");
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  game->game_stage = 12;
  game->score = 23456;
  // 23456 passes the third mark, 20000, and misses the fourth, 30000, hence three stars.
  game->stageData.star1 = 5000;
  game->stageData.star2 = 10000;
  game->stageData.star3 = 20000;
  game->stageData.star4 = 30000;
  game->stageData.star5 = 40000;
  // 430 - 500 = -70, while the unchanged diamonds print as 0 without a sign.
  Set("gold", 430);
  Set("cash", 10);
  EXPECT_EQ(summary.Line(),
            "[summary] scenes 4 (MenuScene GameScene), stage 12 (2 played), score 23,456, stars 3, gold -70, "
            "diamonds 0, hearts 0");
}

}  // namespace
}  // namespace dorvana::testing
