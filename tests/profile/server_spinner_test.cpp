// The menu's busy spinner while several requests are out, on failures, and without the menu scene.
// (Which operation shows it how is checked with every request in server_requests_test.cpp.)
#include <gtest/gtest.h>

#include "tests/profile/server_test_fixture.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::RecordingSpinner;
using dorvana::testing::ServerTest;

using ServerSpinnerTest = ServerTest;

TEST_F(ServerSpinnerTest, WithSeveralRequestsOutItHidesWhenTheLastOneThatShowedItEnds) {
  RecordingSpinner& spinner = LoadMenuSpinner();
  server.Script("gmRequest.php", Answer::Status(0).Delayed(0.1));
  server.Script("itemRequest.php", Answer::Status(0).Delayed(0.6));
  int done = 0;
  manager->GMRequest([&](const ServerManager::Answer&) { ++done; }, nullptr);
  manager->ItemRequest(5, [&](const ServerManager::Answer&) { ++done; }, nullptr);
  manager->DBDataUpdate();  // shows nothing, so it holds nothing
  ASSERT_TRUE(RunUntil([&] { return done == 1; }));
  EXPECT_TRUE(spinner.shown);
  ASSERT_TRUE(RunUntil([&] { return done == 2; }));
  EXPECT_FALSE(spinner.shown);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(spinner.calls, (std::vector<bool>{true, true, false}));
}

TEST_F(ServerSpinnerTest, AFailedRequestHidesItToo) {
  RecordingSpinner& spinner = LoadMenuSpinner();
  server.Script("chargeRequest.php", Answer::HttpError(500));
  server.Script("adViewIncRequest.php", Answer::HttpError(500));
  int errors = 0;
  manager->ChargeHealthRequest(10, nullptr, [&] {
    ++errors;
    EXPECT_FALSE(spinner.shown);
  });
  ASSERT_TRUE(Drain());
  EXPECT_EQ(errors, 1);
  manager->AdViewIncRequest();
  EXPECT_TRUE(spinner.shown);
  ASSERT_TRUE(Drain());
  EXPECT_FALSE(spinner.shown);
  EXPECT_EQ(spinner.calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ServerSpinnerTest, ARequestThatLeavesItShownDoesNotKeepALaterOneFromHidingIt) {
  RecordingSpinner& spinner = LoadMenuSpinner();
  manager->ResetRequest(nullptr, nullptr);
  ASSERT_TRUE(Drain());
  EXPECT_TRUE(spinner.shown);  // the options popup hides it
  manager->GMRequest(nullptr, nullptr);
  ASSERT_TRUE(Drain());
  EXPECT_FALSE(spinner.shown);
}

TEST_F(ServerSpinnerTest, WithoutTheMenuSceneTheRequestIsSentAndTheSpinnerLeftAlone) {
  server.Script("adViewIncRequest.php", Answer::Status(0).Delayed(0.3));
  manager->AdViewIncRequest();
  // The menu scene arrives while the count from the kitchen is still out: that request showed
  // nothing, so it hides nothing.
  RecordingSpinner& spinner = LoadMenuSpinner();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("adViewIncRequest.php"), 1u);
  EXPECT_TRUE(spinner.calls.empty());
}

TEST_F(ServerSpinnerTest, AMenuSceneLoadedAgainIsNotHiddenByRequestsTheOldOneShowed) {
  server.Script("gmRequest.php", Answer::Status(0).Delayed(0.3));
  RecordingSpinner& old_menu = LoadMenuSpinner();
  manager->GMRequest(nullptr, nullptr);
  h.world().Destroy(old_menu.gameObject());
  h.Step();
  RecordingSpinner& new_menu = LoadMenuSpinner();
  manager->ItemRequest(1, nullptr, nullptr);
  ASSERT_TRUE(Drain());
  // The new scene's spinner was shown by the spend and hidden when it ended, whatever the
  // old scene's claim did.
  EXPECT_EQ(new_menu.calls, (std::vector<bool>{true, false}));
}

}  // namespace
