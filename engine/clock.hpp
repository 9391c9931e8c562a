// Wall-clock dates and times, and the replaceable clock that gives "now".
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A span of time in seconds, with the usual breakdowns (whole parts truncate toward zero).
struct TimeSpan {
  double total_seconds = 0;
  double TotalSeconds() const { return total_seconds; }
  double TotalMinutes() const { return total_seconds / 60.0; }
  double TotalHours() const { return total_seconds / 3600.0; }
  double TotalDays() const { return total_seconds / 86400.0; }
  int Days() const;
  int Hours() const;    // 0..23 part
  int Minutes() const;  // 0..59 part
  int Seconds() const;  // 0..59 part
  static TimeSpan FromSeconds(double s) { return TimeSpan{s}; }
  static TimeSpan FromMinutes(double m) { return TimeSpan{m * 60.0}; }
};

// A civil date and time to the second, without a zone (local or UTC is the caller's knowledge).
class DateTime {
 public:
  DateTime() = default;  // Jan 1, 2009 00:00:00
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime FromUnixSeconds(std::int64_t seconds);  // seconds since 1970-01-01 00:00:00 in this "zone"

  int Year() const;
  int Month() const;      // 1..12
  int Day() const;        // 1..31
  int Hour() const;       // 0..23
  int Minute() const;
  int Second() const;
  int DayOfWeek() const;  // Sunday 0
  DateTime Date() const;  // midnight of the same day

  DateTime AddSeconds(double s) const;
  DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
  DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
  DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
  std::int64_t UnixSeconds() const { return seconds_; }

  friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
    return TimeSpan{static_cast<double>(a.seconds_ - b.seconds_)};
  }
  auto operator<=>(const DateTime&) const = default;

  // Stored form, round-trips through Parse: "2026-12-27 14:30:05".
  std::string ToString() const;
  // Reads the stored form and the short form "Jan 1, 2009" (also "Jan 1, 2009 14:30:05").
  static std::optional<DateTime> Parse(std::string_view text);
  // Parse, or the default date when the text is empty or does not parse.
  static DateTime ParseOrDefault(std::string_view text);

 private:
  std::int64_t seconds_ = 1230768000;  // 2009-01-01 00:00:00
};

inline constexpr std::string_view kDefaultDateText = "Jan 1, 2009";

// The wall clock. The system clock reads the machine; tests install a ManualClock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() const = 0;
  virtual int UtcOffsetMinutes() const = 0;  // local = UTC + offset
  DateTime Now() const { return UtcNow().AddMinutes(UtcOffsetMinutes()); }

  static std::unique_ptr<Clock> System();
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(DateTime local_now = DateTime::FromCivil(2026, 1, 1, 12), int utc_offset_minutes = 0)
      : utc_(local_now.AddMinutes(-utc_offset_minutes)), offset_(utc_offset_minutes) {}
  DateTime UtcNow() const override { return utc_; }
  int UtcOffsetMinutes() const override { return offset_; }
  void SetLocal(DateTime local_now) {
    utc_ = local_now.AddMinutes(-offset_);
    fraction_ = 0;
  }
  // Keeps the fraction of a second, so that many frames of 1/60 s move the clock on.
  void Advance(double seconds) {
    fraction_ += seconds;
    const double whole = std::floor(fraction_);
    fraction_ -= whole;
    utc_ = utc_.AddSeconds(whole);
  }

 private:
  DateTime utc_;
  int offset_;
  double fraction_ = 0;
};

}  // namespace engine
