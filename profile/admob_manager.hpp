// Keeps one rewarded video and one interstitial of the phone's ads service loaded, shows them when a
// screen asks, turns a finished video into a reward flag of the player record and stops the music
// while a full-screen ad plays. Sits on the scene object "AdManager", which screens find by name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "engine/services/ads_service.hpp"

class AdmobManager : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "AdManager";
  // The deployment's ad units and the service's test units (testOn).
  static constexpr std::string_view kRewardUnitId = "dorvana-rewarded-main";
  static constexpr std::string_view kInterstitialUnitId = "dorvana-interstitial-main";
  static constexpr std::string_view kTestRewardUnitId = "dorvana-rewarded-test";
  static constexpr std::string_view kTestInterstitialUnitId = "dorvana-interstitial-test";

  // The component on the loaded object "AdManager", or none.
  static AdmobManager* Find();

  bool testOn = false;  // set by the scene data
  bool rewardVideoReady = false;
  std::shared_ptr<engine::services::RewardedAd> rewardBasedVideo;
  std::shared_ptr<engine::services::InterstitialAd> interVideo;

  void RequestRewardBasedVideo();
  void RequestInterstitial();
  bool RewardVideoAdReady() const;
  bool InterVideoAdReady() const;
  void ShowRewardVideo();
  void ShowInterVideoAd();
  // No banner is ever placed; kept for the screens' bindings.
  void RequestBanner() {}
  void ShowBannerAd(int /*index*/) {}

  void Start() override;
  void OnDestroy() override;

 private:
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleInterstitialClosed();
  // An ad that is let go answers nothing more into this manager.
  void DropRewardBasedVideo();
  void DropInterstitial();

  // Made once, run whenever the service reports that it is ready.
  std::function<void()> initialization_complete_;
};
