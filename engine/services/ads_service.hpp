// Stand-in for the phone's mobile ads service: rewarded videos and interstitials per ad unit. Every
// answer (initialised, loaded, failed to load, reward earned, closed) arrives through the ad's
// callbacks on the game's thread, a frame or more after the call that caused it. The outcome is chosen
// by SetOutcome (tests) or the setting "ads_outcome": "completed" (default: loads, and a shown video
// pays its reward after a short wait), "cancelled" (closed before the reward), "failed" (loading fails)
// or "not_loaded" (loading never answers).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/callback_queue.hpp"
#include "engine/world.hpp"

namespace engine::services {

enum class AdOutcome { Completed, Cancelled, Failed, NotLoaded };

std::optional<AdOutcome> ParseAdOutcome(std::string_view text);
const char* ToString(AdOutcome outcome);

class AdsService;

// One rewarded video. Callbacks set before Load; an ad dropped by its owner answers nothing more.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  std::function<void()> on_loaded;
  std::function<void(const std::string& message)> on_failed_to_load;
  std::function<void()> on_earned_reward;
  std::function<void()> on_closed;

  RewardedAd(AdsService& service, std::string unit_id) : service_(&service), unit_id_(std::move(unit_id)) {}
  const std::string& unit_id() const { return unit_id_; }
  // With an empty request, as the game loads them.
  void Load();
  bool IsLoaded() const { return loaded_; }
  // Shows a loaded video (ignored otherwise): it is used up at once, then earns or not and closes.
  void Show();

 private:
  friend class AdsService;
  AdsService* service_;
  std::string unit_id_;
  bool loading_ = false;
  bool loaded_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  std::function<void()> on_loaded;
  std::function<void(const std::string& message)> on_failed_to_load;
  std::function<void()> on_closed;

  InterstitialAd(AdsService& service, std::string unit_id)
      : service_(&service), unit_id_(std::move(unit_id)) {}
  const std::string& unit_id() const { return unit_id_; }
  void Load();
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  void Show();
  // Frees the ad: it is no longer loaded and answers nothing more.
  void Destroy();

 private:
  friend class AdsService;
  AdsService* service_;
  std::string unit_id_;
  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
};

class AdsService : public System {
 public:
  static constexpr double kDefaultLoadSeconds = 0.2;
  static constexpr double kDefaultVideoSeconds = 1.0;
  static constexpr double kDefaultInterstitialSeconds = 0.5;
  static constexpr std::string_view kLoadFailedMessage = "No fill";

  // `on_complete` runs on a later frame.
  void Initialize(std::function<void()> on_complete);
  bool initialized() const { return initialized_; }

  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string unit_id);
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string unit_id);

  // The outcome of every later load and show; without one the setting "ads_outcome" decides.
  void SetOutcome(std::optional<AdOutcome> outcome) { outcome_ = outcome; }
  AdOutcome outcome() const;
  // How long loading and a shown ad take (unscaled seconds; still never less than one frame).
  void SetTimings(double load_seconds, double video_seconds, double interstitial_seconds);

  // What was shown, for tests.
  int rewarded_shown() const { return rewarded_shown_; }
  int interstitials_shown() const { return interstitials_shown_; }

  void Pump() override { queue_.Deliver(); }

 private:
  friend class RewardedAd;
  friend class InterstitialAd;
  // Starts loading an ad: it answers on a later frame with the outcome in force now, or never for
  // not_loaded. An ad dropped (or destroyed) by then hears nothing.
  template <class Ad>
  void StartLoad(const std::shared_ptr<Ad>& ad);

  CallbackQueue queue_;
  std::optional<AdOutcome> outcome_;
  bool initialized_ = false;
  double load_seconds_ = kDefaultLoadSeconds;
  double video_seconds_ = kDefaultVideoSeconds;
  double interstitial_seconds_ = kDefaultInterstitialSeconds;
  int rewarded_shown_ = 0;
  int interstitials_shown_ = 0;
};

inline AdsService& ads() { return World::Get().GetSystem<AdsService>(); }

}  // namespace engine::services
