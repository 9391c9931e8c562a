// The ads layer against the ads stand-in and the fake game server: the reward flags after a finished
// and a skipped video, the view count, the music around full-screen ads, and the replacement of shown
// or missing ads.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/sound_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/services/ads_service.hpp"
#include "profile/admob_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/profile/server_test_fixture.hpp"

namespace {

using dorvana::testing::FakeGameServer;
using dorvana::testing::Harness;
using dorvana::testing::StepUntilReal;
using engine::audio::Backend;
using engine::services::AdOutcome;
using engine::services::ads;

constexpr std::string_view kMenuMusic = "BGM/title_bgm";

bool MusicPlaying() {
  const auto playing = Backend().PlayingClips();
  return std::find(playing.begin(), playing.end(), kMenuMusic) != playing.end();
}

// A scene with the object "AdManager", the menu music playing and the server client pointed at a fake.
class AdsRewardTest : public dorvana::testing::ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    Backend().RegisterClip(std::string(kMenuMusic), 60);
    Singleton<SoundManager>::Instance()->PlayMusic(SoundManager::kMenu);
  }

  AdmobManager& StartAds(AdOutcome outcome) {
    ads().SetOutcome(outcome);
    h.world().CreateObject(std::string(AdmobManager::kObjectName)).AddComponent<AdmobManager>();
    AdmobManager* found = AdmobManager::Find();
    EXPECT_NE(found, nullptr);
    h.StepSeconds(0.5);  // started, initialised and loaded
    return *found;
  }
};

TEST_F(AdsRewardTest, RewardFlagsAfterAFinishedAndASkippedVideo) {
  struct Case {
    const char* what;
    bool full_health_offer;
    AdOutcome outcome;
    bool new_heart, spin, offer_after;
    std::size_t views;
  };
  const Case cases[] = {
      {"full health, finished", true, AdOutcome::Completed, true, false, false, 1},
      {"other offer, finished", false, AdOutcome::Completed, false, true, false, 1},
      {"other offer, skipped", false, AdOutcome::Cancelled, false, false, false, 0},
      {"full health, skipped", true, AdOutcome::Cancelled, false, false, false, 0},
  };
  AdmobManager& ad = StartAds(AdOutcome::Completed);
  ASSERT_TRUE(ad.RewardVideoAdReady());
  EXPECT_TRUE(h.log().Contains("Initialization complete"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearRequests();
    user->rewardPpokiAd = c.full_health_offer;
    user->rewardNewHeart = user->rewardSpin = false;
    ads().SetOutcome(c.outcome);
    ASSERT_TRUE(ad.RewardVideoAdReady());
    ad.ShowRewardVideo();
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(ad.RewardVideoAdReady());
    // The video plays, closes, and the next one loads.
    ASSERT_TRUE(RunUntil([&] { return ad.RewardVideoAdReady(); }));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(user->rewardNewHeart, c.new_heart);
    EXPECT_EQ(user->rewardSpin, c.spin);
    EXPECT_EQ(user->rewardPpokiAd, c.offer_after);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(server.CountOf("adViewIncRequest.php"), c.views);
    if (c.views > 0) {
      EXPECT_EQ(server.RequestsTo("adViewIncRequest.php")[0].Field("user_id"), "dev-42");
    }
  }
  EXPECT_EQ(ads().rewarded_shown(), 4);
}

TEST_F(AdsRewardTest, NoReadyVideoShowsNothingRequestsAnotherAndLeavesTheMusic) {
  AdmobManager& ad = StartAds(AdOutcome::Failed);
  EXPECT_TRUE(h.log().Contains("***** Reward Video Loaded Fail"));
  EXPECT_TRUE(h.log().Contains("***** args.Message : No fill"));
  EXPECT_FALSE(ad.RewardVideoAdReady());
  h.log().Clear();
  user->rewardPpokiAd = false;

  ad.ShowRewardVideo();
  EXPECT_EQ(ads().rewarded_shown(), 0);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(h.log().CountOf("***** REQ : REWARD"), 1u);

  // The next request loads, and only then is a video offered.
  ads().SetOutcome(AdOutcome::Completed);
  ad.ShowRewardVideo();
  h.StepSeconds(0.5);
  EXPECT_TRUE(ad.RewardVideoAdReady());
  EXPECT_FALSE(user->rewardSpin);
}

TEST_F(AdsRewardTest, AClosedInterstitialIsDestroyedAndReplaced) {
  AdmobManager& ad = StartAds(AdOutcome::Completed);
  ASSERT_TRUE(ad.InterVideoAdReady());
  const auto shown = ad.interVideo;
  ad.ShowInterVideoAd();
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(ads().interstitials_shown(), 1);
  h.StepSeconds(1.0);
  EXPECT_TRUE(h.log().Contains("***** CLOSE INTERSTITIAL AD"));
  EXPECT_TRUE(MusicPlaying());
  EXPECT_NE(ad.interVideo, shown);
  EXPECT_FALSE(shown->on_closed);
  EXPECT_TRUE(ad.InterVideoAdReady());

  // Asking with nothing loaded only replaces the ad; the replaced one answers nothing more.
  ads().SetOutcome(AdOutcome::NotLoaded);
  const auto loaded = ad.interVideo;
  ad.RequestInterstitial();
  EXPECT_FALSE(loaded->IsLoaded());
  EXPECT_FALSE(loaded->on_closed);
  ad.ShowInterVideoAd();
  EXPECT_EQ(ads().interstitials_shown(), 1);
  EXPECT_TRUE(MusicPlaying());
}

}  // namespace
