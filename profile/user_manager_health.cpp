// Health as one stored date, the moment it is full again: one point per minute of the time left.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/constants.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "profile/user_manager.hpp"

namespace {

// Whole minutes left, days included: a clock set back by more than a day must not wrap health round.
// A stored date can lie thousands of years ahead (a restored save, a hand-edited store); such a wait
// reads as the longest one an int holds rather than overflowing.
int WholeMinutes(const engine::TimeSpan& left) {
  const double minutes = std::trunc(left.TotalSeconds() / 60.0);
  return static_cast<int>(std::clamp(minutes, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

// Gold per missing point above the surcharge, by stage progress band and missing band (81-100 first).
struct HealthRateRow {
  int progress_from;
  bool add_progress;
  std::array<int, 5> by_missing;
};

constexpr std::array<HealthRateRow, 4> kHealthRates = {{
    {300, true, {20, 16, 13, 11, 10}},
    {200, true, {14, 13, 12, 11, 10}},
    {100, false, {14, 13, 12, 11, 10}},
    {0, false, {10, 10, 10, 10, 10}},
}};

int MissingBand(int missing) {
  if (missing > 80) return 0;
  if (missing > 60) return 1;
  if (missing > 40) return 2;
  if (missing > 20) return 3;
  return 4;
}

}  // namespace

int UserManager::GetHealth() {
  const engine::DateTime now = engine::clock().Now();
  const engine::TimeSpan left = health_time_end() - now;
  if (left.TotalSeconds() <= 0) {
    set_health_time_end(now);
    return kMaxHealth;
  }
  return std::max(0, kMaxHealth - WholeMinutes(left));
}

void UserManager::ReduceHealth(bool success) {
  int dec = success ? kHealthCostSuccess : kHealthCostFailure;
  const int health = GetHealth();
  engine::Log::Info("****** LEFT_HEALTH = " + std::to_string(health));
  if (health < dec) dec = health;
  engine::Log::Info("DEC = " + std::to_string(dec));
  const engine::DateTime end = health_time_end().AddMinutes(dec);
  set_health_time_end(end);
  engine::Log::Info("***** Reduce Time Heath End = " + end.ToString());
}

void UserManager::FullHealth() { set_health_time_end(engine::clock().Now()); }

std::string UserManager::HealthTimeLeftString() const {
  const engine::TimeSpan left = health_time_end() - engine::clock().Now();
  if (left.TotalSeconds() <= 0) return "0:00";
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%d:%02d", WholeMinutes(left), left.Seconds());
  return text.data();
}

int UserManager::GetGoldForFullHealth() {
  const int missing = kMaxHealth - GetHealth();
  // The stored level comes from answers; the table covers the nine serving-character levels only.
  const int serve_level = std::clamp(GetProductId(Constants::UPGRADE_CLOCK), 0,
                                     static_cast<int>(kHealthSurcharge.size()) - 1);
  const int surcharge = kHealthSurcharge[serve_level];
  // The progress comes from answers; past the stage table it would only overflow the price.
  const int progress = ClampedStageProgress();
  const auto row = std::find_if(kHealthRates.begin(), kHealthRates.end(),
                                [&](const HealthRateRow& r) { return progress >= r.progress_from; });
  int rate = surcharge + 10;
  if (row != kHealthRates.end()) {
    rate = surcharge + row->by_missing[MissingBand(missing)] + (row->add_progress ? progress / 100 : 0);
  }
  return rate * missing;
}
