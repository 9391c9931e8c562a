// The ads stand-in answers on a later frame with the outcome that the test or the setting chose.
#include <gtest/gtest.h>

#include "engine/services/ads_service.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using engine::services::AdOutcome;
using engine::services::ads;

struct Seen {
  int loaded = 0, failed = 0, earned = 0, closed = 0;
  std::string message;
};

// The callbacks hold seen by reference, so it has to outlive the ad; the tests declare it first
// for that reason.
std::shared_ptr<engine::services::RewardedAd> Watch(Seen& seen) {
  auto ad = ads().CreateRewardedAd("unit-reward");
  ad->on_loaded = [&] { ++seen.loaded; };
  ad->on_failed_to_load = [&](const std::string& m) {
    ++seen.failed;
    seen.message = m;
  };
  ad->on_earned_reward = [&] { ++seen.earned; };
  ad->on_closed = [&] { ++seen.closed; };
  return ad;
}

TEST(ServicesAdsTest, InitialisationCompletesOnALaterFrame) {
  Harness h;
  int completed = 0;
  ads().Initialize([&] { ++completed; });
  // The answer must not come inside the call, so code after Initialize can rely on running first.
  EXPECT_EQ(completed, 0);
  h.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(ads().initialized());
}

TEST(ServicesAdsTest, RewardedVideoByOutcome) {
  struct Case {
    const char* setting;
    int loaded, failed, earned, closed;
  };
  // The numbers are callback counts. A cancelled video closes without a reward, a failed load
  // gives just the failure, and "not_loaded" gives no answer at all.
  const std::vector<Case> cases = {
      {"completed", 1, 0, 1, 1},
      {"cancelled", 1, 0, 0, 1},
      {"failed", 0, 1, 0, 0},
      {"not_loaded", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    Harness h;
    h.settings().Set("ads_outcome", c.setting);
    Seen seen;
    auto ad = Watch(seen);
    ad->Load();
    EXPECT_EQ(seen.loaded + seen.failed, 0);  // never inside the call
    h.StepSeconds(1);
    EXPECT_EQ(ad->IsLoaded(), c.loaded == 1);
    // Called in all four cases: with nothing loaded it must do nothing, so the last two rows
    // expect neither a reward nor a close.
    ad->Show();
    h.Step();
    EXPECT_EQ(seen.earned, 0) << "a video takes a while";
    h.StepSeconds(2);
    EXPECT_EQ(seen.loaded, c.loaded);
    EXPECT_EQ(seen.failed, c.failed);
    EXPECT_EQ(seen.earned, c.earned);
    EXPECT_EQ(seen.closed, c.closed);
    EXPECT_FALSE(ad->IsLoaded());  // shown once, or never loaded
    // The message is filled exactly when the failure callback ran.
    EXPECT_EQ(seen.message.empty(), c.failed == 0);
  }
}

TEST(ServicesAdsTest, SetterOverridesTheSettingAndADroppedAdAnswersNothing) {
  Harness h;
  h.settings().Set("ads_outcome", "failed");
  // Chosen against the setting above, so a loaded ad shows that the setter wins.
  ads().SetOutcome(AdOutcome::Completed);
  // With no delays a single frame is enough for the load to answer.
  ads().SetTimings(0, 0, 0);
  Seen seen;
  auto ad = Watch(seen);
  ad->Load();
  h.Step();
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  // Lets go of the ad between Show and its answers. The callbacks must stay silent, though the
  // showing itself still counts.
  ad.reset();
  h.Step(3);
  EXPECT_EQ(seen.earned, 0);
  EXPECT_EQ(seen.closed, 0);
  EXPECT_EQ(ads().rewarded_shown(), 1);
}

TEST(ServicesAdsTest, InterstitialLoadsShowsClosesAndCanBeDestroyed) {
  Harness h;
  int closed = 0;
  auto ad = ads().CreateInterstitialAd("unit-inter");
  ad->on_closed = [&] { ++closed; };
  // The shown count of 1 further down also proves that this call was not counted.
  ad->Show();  // not loaded: nothing
  ad->Load();
  h.StepSeconds(1);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_EQ(closed, 0);
  h.StepSeconds(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads().interstitials_shown(), 1);
  // The same ad can be loaded again after it closed; Destroy then discards that loaded ad.
  ad->Load();
  h.StepSeconds(1);
  ad->Destroy();
  EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
