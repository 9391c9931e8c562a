// The level bar's count-up, the self-removing timer and the review popup in both authority modes.
#include <gtest/gtest.h>

#include "screens/review_popup.hpp"
#include "frontend/timer_destroy.hpp"
#include "screens/user_level_script.hpp"
#include "tests/kitchen/kitchen_popups_fixture.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::KitchenPopupsTest;

// Builds each scene by hand and drives it through simulated time, then reads label texts, active
// flags and the shared game and user records. The level bar tests start a count-up with Init and
// step the clock until the drawn percent or the raised flag shows how far it got. The review tests
// press buttons on the popup, with the fake server answering when UseServer was called first, and
// then check the record, the log and the opened addresses.
class LevelBarTest : public KitchenPopupsTest {
 protected:
  // A bar of its own, outside the result screens whose first frame would draw it.
  UserLevelScript& Bar() {
    auto& bar = h.world().CreateObject("UserLevel", ui);
    auto& level = bar.AddComponent<UserLevelScript>();
    level.LabelLevel = h.world().CreateObject("Level", &bar).AddComponent<engine::ui::Label>().ref_as<engine::ui::Label>();
    level.LabelExp = h.world().CreateObject("Exp", &bar).AddComponent<engine::ui::Label>().ref_as<engine::ui::Label>();
    level.SpriteBar = h.world().CreateObject("Bar", &bar).AddComponent<engine::ui::Sprite>().ref_as<engine::ui::Sprite>();
    // Starts hidden, so that its turning active marks the moment the bar passes to the new level.
    h.world().CreateObject("LevelUp", &bar).SetActive(false);
    return level;
  }
  std::string Shown() { return Text("UserLevel/Level") + " " + Text("UserLevel/Exp"); }
};

TEST_F(LevelBarTest, SameLevelCountsEachPercentThenRaisesTheFlagAfterAPause) {
  UserLevelScript& bar = Bar();
  game->show_gacha = false;
  bar.Init(3, 40, 3, 75);
  // From 40 to 75 is 35 further values, one per 0.02 s step, so with the first the count ends at
  // 36. The limit of 500 keeps a stalled bar from looping forever.
  int steps = 1;  // the first value is drawn at once
  while (bar.ani_exp_pct_ < 75 && steps < 500) {
    h.StepSeconds(0.02);
    ++steps;
  }
  EXPECT_EQ(steps, 36);
  EXPECT_EQ(Shown(), "LV. 3 75%");
  h.StepSeconds(0.6);
  EXPECT_FALSE(game->show_gacha);
  h.StepSeconds(0.2);
  EXPECT_TRUE(game->show_gacha);
}

TEST_F(LevelBarTest, LevelUpRunsToAFullBarThenFromZeroUnderTheNewLevel) {
  UserLevelScript& bar = Bar();
  bar.Init(3, 90, 4, 10);
  h.StepSeconds(0.1);
  EXPECT_EQ(Text("UserLevel/Level"), "LV. 3");
  EXPECT_FALSE(Active("UserLevel/LevelUp"));
  // The bar must first climb from 90 to 100 under level 3; only then does the level-up object
  // appear and the count restart towards 10.
  ASSERT_TRUE(h.StepUntil([&] { return Active("UserLevel/LevelUp"); }, 120));
  h.StepSeconds(0.5);
  EXPECT_EQ(Shown(), "LV. 4 10%");
}

TEST_F(LevelBarTest, SecondCountUpReplacesTheFirstSoTheFlagIsRaisedOnce) {
  UserLevelScript& bar = Bar();
  bar.Init(3, 0, 3, 100);
  h.StepSeconds(0.5);
  bar.Init(3, 50, 3, 60);
  int raised = 0;
  for (int i = 0; i < 400; ++i) {
    h.Step();
    if (game->show_gacha) {
      ++raised;
      // Lowered after each sighting, so a count-up left over from the first Init would raise it
      // again and be counted as a second.
      game->show_gacha = false;
    }
  }
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Shown(), "LV. 3 60%");
}

TEST_F(LevelBarTest, TimerDestroyRemovesItsObjectAfterItsTime) {
  auto& effect = h.world().CreateObject("Effect");
  effect.AddComponent<Timer_Destroy>();
  // Taken while the object lives, because the plain reference can't be used to ask whether it
  // still exists.
  const engine::Ref<engine::SceneObject> ref = effect.ref();
  h.StepSeconds(1.9);
  EXPECT_TRUE(ref);
  h.StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

class ReviewPopupTest : public KitchenPopupsTest {
 protected:
  ReviewPopup& Review() {
    Find("ReviewPopup")->SetActive(true);
    return Screen<ReviewPopup>("ReviewPopup");
  }
};

TEST_F(ReviewPopupTest, OkThenCancelSendsOneRequestAndTakesTheRewardOnce) {
  UseServer();
  h.settings().Set("store_url", "https://example.com/dorvana");
  server.SetRecord("dev-42", {{"_id", "srv-7"}, {"cash", 3}, {"char_4", 0}});
  ReviewPopup& review = Review();
  // All three presses come before any frame runs, so the later two meet a request that is still
  // unanswered.
  review.ButtonOK();
  review.ButtonCancel();
  review.ButtonOK();
  ASSERT_TRUE(RunUntil([&] { return h.world().activeSceneName() == "MenuScene"; }));
  EXPECT_EQ(server.CountOf("review.php"), 1u);
  EXPECT_TRUE(user->review_reward());
  // The record started with 3 cash, so one reward of 5 gives 8; a second would give 13.
  EXPECT_EQ(user->cash(), 8);
  EXPECT_EQ(user->reviewRewardCount(), 0);
  EXPECT_TRUE(h.log().Contains("REVIEW"));
  ASSERT_EQ(h.world().device().opened_urls().size(), 1u);
}

TEST_F(ReviewPopupTest, RefusedAnswerLeavesThePromptUnanswered) {
  UseServer();
  // The request is answered, but with a refusing status: the menu still loads, while the reward
  // mark and the log entry stay absent.
  server.Script("review.php", Answer::Status(-1));
  Review().ButtonCancel();
  ASSERT_TRUE(RunUntil([&] { return h.world().activeSceneName() == "MenuScene"; }));
  EXPECT_FALSE(user->review_reward());
  EXPECT_FALSE(h.log().Contains("REVIEW"));
}

TEST_F(ReviewPopupTest, LocalModeMarksTheRecordWithoutAsking) {
  // Without UseServer the record changes inside the call itself, so the checks follow with no
  // frame stepped and the scene load still pending.
  Review().ButtonCancel();
  EXPECT_TRUE(user->review_reward());
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_TRUE(spinner->activeSelf());
  EXPECT_TRUE(h.world().sceneLoadPending());
  EXPECT_TRUE(h.world().device().opened_urls().empty());
}

}  // namespace
