/*
 * Simulates loading and showing ads by posting delayed answers to one queue, which Pump delivers.
 * Load hands the ad to StartLoad, which fixes the outcome at once and later updates loading_ and
 * loaded_; Show spends loaded_ and posts the closing answers. Queued work holds ads through weak
 * pointers, so it never keeps one alive. Ads keep a plain pointer to the service, which has to
 * outlive their calls to it.
 */
#include "engine/services/ads_service.hpp"

#include <array>
#include <type_traits>
#include <utility>

#include "engine/log.hpp"

namespace engine::services {
namespace {

struct OutcomeName {
  AdOutcome outcome;
  std::string_view name;
};
constexpr std::array<OutcomeName, 4> kOutcomeNames = {{
    {AdOutcome::Completed, "completed"},
    {AdOutcome::Cancelled, "cancelled"},
    {AdOutcome::Failed, "failed"},
    {AdOutcome::NotLoaded, "not_loaded"},
}};

// Runs a callback of an ad only while the ad is still held by someone.
template <class Ad, class Member, class... Args>
std::function<void()> Guarded(const std::shared_ptr<Ad>& ad, Member member, Args... args) {
  // The member is read at delivery, so a handler assigned after Show is still called, and an empty
  // slot is skipped.
  return [weak = std::weak_ptr<Ad>(ad), member, args...] {
    auto locked = weak.lock();
    if (!locked) return;
    auto& callback = (*locked).*member;
    if (callback) {
      auto copy = callback;  // the handler may replace its own slot
      copy(args...);
    }
  };
}

}  // namespace

std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
  for (const auto& row : kOutcomeNames) {
    if (row.name == text) return row.outcome;
  }
  return std::nullopt;
}

const char* ToString(AdOutcome outcome) {
  for (const auto& row : kOutcomeNames) {
    if (row.outcome == outcome) return row.name.data();
  }
  return "unknown";
}

// An outcome set in code wins over the setting, which is read anew on each call, so an unknown
// text logs its warning each time.
AdOutcome AdsService::outcome() const {
  if (outcome_) return *outcome_;
  World* world = World::Current();
  if (world == nullptr) return AdOutcome::Completed;
  const std::string text = world->settings().Get("ads_outcome");
  if (text.empty()) return AdOutcome::Completed;
  if (const auto parsed = ParseAdOutcome(text)) return *parsed;
  Log::Warning("ads_outcome \"" + text + "\" is not one of completed, cancelled, failed, not_loaded; using completed");
  return AdOutcome::Completed;
}

void AdsService::SetTimings(double load_seconds, double video_seconds, double interstitial_seconds) {
  load_seconds_ = load_seconds;
  video_seconds_ = video_seconds;
  interstitial_seconds_ = interstitial_seconds;
}

void AdsService::Initialize(std::function<void()> on_complete) {
  queue_.Post([this, on_complete = std::move(on_complete)] {
    initialized_ = true;
    if (on_complete) on_complete();
  });
}

std::shared_ptr<RewardedAd> AdsService::CreateRewardedAd(std::string unit_id) {
  return std::make_shared<RewardedAd>(*this, std::move(unit_id));
}

std::shared_ptr<InterstitialAd> AdsService::CreateInterstitialAd(std::string unit_id) {
  return std::make_shared<InterstitialAd>(*this, std::move(unit_id));
}

// The outcome is captured here, so changing it during a pending load does not affect that load.
// For NotLoaded, loading_ stays false and nothing is queued, so a later Load can try again.
template <class Ad>
void AdsService::StartLoad(const std::shared_ptr<Ad>& ad) {
  const AdOutcome chosen = outcome();
  if (chosen == AdOutcome::NotLoaded) return;
  ad->loading_ = true;
  queue_.Post(
      [weak = std::weak_ptr<Ad>(ad), chosen] {
        auto locked = weak.lock();
        if (!locked) return;
        if constexpr (std::is_same_v<Ad, InterstitialAd>) {
          if (locked->destroyed_) return;
        }
        // Cleared before either answer, so an on_failed_to_load handler can call Load again at
        // once.
        locked->loading_ = false;
        if (chosen == AdOutcome::Failed) {
          if (auto callback = locked->on_failed_to_load) callback(std::string(kLoadFailedMessage));
          return;
        }
        locked->loaded_ = true;
        if (auto callback = locked->on_loaded) callback();
      },
      load_seconds_);
}

// ---- rewarded video

void RewardedAd::Load() {
  if (loading_ || loaded_) return;
  service_->StartLoad(shared_from_this());
}

void RewardedAd::Show() {
  if (!loaded_) return;
  loaded_ = false;  // a video is shown once
  ++service_->rewarded_shown_;
  auto self = shared_from_this();
  // The outcome is asked again at show time, and anything but Cancelled pays. Both answers share
  // one delay and due entries run in posting order, so the reward comes before the close.
  if (service_->outcome() != AdOutcome::Cancelled) {
    service_->queue_.Post(Guarded(self, &RewardedAd::on_earned_reward), service_->video_seconds_);
  }
  service_->queue_.Post(Guarded(self, &RewardedAd::on_closed), service_->video_seconds_);
}

// ---- interstitial

void InterstitialAd::Load() {
  if (destroyed_ || loading_ || loaded_) return;
  service_->StartLoad(shared_from_this());
}

void InterstitialAd::Show() {
  if (!IsLoaded()) return;
  loaded_ = false;
  ++service_->interstitials_shown_;
  service_->queue_.Post(
      [weak = weak_from_this()] {
        auto ad = weak.lock();
        if (!ad || ad->destroyed_) return;
        if (auto callback = ad->on_closed) callback();
      },
      service_->interstitial_seconds_);
}

// Queued answers test destroyed_ when they run, so setting it silences them. It is not reset, so
// Load and Show do nothing afterwards.
void InterstitialAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

}  // namespace engine::services
