/*
 * Turns dates into a single count of seconds since 1970 and back, and reads and writes them as
 * text. DateTime stores only that count; each calendar part is worked out on request by splitting
 * it into days and seconds of the day with floor division, then passing the days through
 * CivilFromDays. Parsing runs the other way: a Reader fills Fields, InRange checks them, and
 * FromCivil turns them into seconds. The system clock at the end of the unnamed namespace supplies
 * the current time in the same form.
 */
#include "engine/clock.hpp"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds toward negative infinity, where plain division rounds toward zero. Dates before 1970
// depend on it: second -1 belongs to day -1, not day 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// With a positive b the result is in [0, b) even for negative a: FloorMod(-1, 86400) is 86399,
// which reads as 23:59:59 of the day before.
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date (eras of 400 years, March-based years).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the end of the previous year, so that the leap day comes last
  // and does not shift the months after it. For 2000-02-29 this gives year 1999, era 4, yoe 399,
  // doy 365 and doe 146096, and the result is day 11016.
  y -= m <= 2;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;                                    // [0, 399]
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;   // [0, 365]
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
  // 719468 is the number of days from 0000-03-01, where era 0 starts, to 1970-01-01.
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

// The inverse of DaysFromCivil; the two must keep the same day offset and the same March-based
// year.
constexpr Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;                                  // [0, 146096]
  // Leap days are taken out before dividing by 365. The last term matters only on the final day of
  // an era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give year 400, outside
  // the era.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);           // [0, 365]
  const std::int64_t mp = (5 * doy + 2) / 153;                                // [0, 11]
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the following calendar year, undoing the shift made in
  // DaysFromCivil.
  return Civil{yoe + era * 400 + (m <= 2), m, d};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
// Ties the calendar arithmetic to the literal that DateTime uses as its default; changing either
// one alone stops the build.
static_assert(DaysFromCivil(2009, 1, 1) * kSecondsPerDay == 1230768000);
static_assert(CivilFromDays(DaysFromCivil(2000, 2, 29)).day == 29);

constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be in 1..12, since it indexes the table; InRange checks the month before calling this.
constexpr int DaysInMonth(int y, int m) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A small cursor over the text; every read either consumes exactly what it names or fails.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }

  // Leaves the position alone on a mismatch, which lets MonthName try one name after another. Text
  // that ends too early compares unequal and fails the same way.
  bool Literal(std::string_view s) {
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }

  // Between min_digits and max_digits decimal digits.
  std::optional<int> Number(std::size_t min_digits, std::size_t max_digits) {
    std::size_t n = 0;
    int value = 0;
    // Stops after max_digits even if more digits follow; the next Literal or AtEnd then rejects
    // the text. The largest limit used here is 9 digits, which still fits in an int.
    while (n < max_digits && pos_ + n < text_.size() && text_[pos_ + n] >= '0' && text_[pos_ + n] <= '9') {
      value = value * 10 + (text_[pos_ + n] - '0');
      ++n;
    }
    if (n < min_digits) return std::nullopt;
    pos_ += n;
    return value;
  }

  std::optional<int> MonthName() {
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
      if (Literal(kMonthNames[i])) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool ReadTime(Reader& r, Fields& f) {
  auto h = r.Number(1, 2);
  if (!h || !r.Literal(":")) return false;
  auto mi = r.Number(2, 2);
  if (!mi || !r.Literal(":")) return false;
  auto s = r.Number(2, 2);
  if (!s) return false;
  // The fields are set only once all three numbers have been read, so a failed read leaves f as it
  // was.
  f.hour = *h;
  f.minute = *mi;
  f.second = *s;
  return true;
}

// "2026-12-27 14:30:05"; a year beyond 9999 has more digits, so that a date far ahead (a restored save)
// reads back as it was written rather than as the default.
std::optional<Fields> ReadStored(std::string_view text) {
  Reader r(text);
  Fields f;
  auto y = r.Number(4, 9);
  if (!y || !r.Literal("-")) return std::nullopt;
  auto m = r.Number(2, 2);
  if (!m || !r.Literal("-")) return std::nullopt;
  auto d = r.Number(2, 2);
  if (!d || !r.Literal(" ")) return std::nullopt;
  f.year = *y;
  f.month = *m;
  f.day = *d;
  if (!ReadTime(r, f) || !r.AtEnd()) return std::nullopt;
  return f;
}

// "Jan 1, 2009" or "Jan 1, 2009 14:30:05"
std::optional<Fields> ReadShort(std::string_view text) {
  Reader r(text);
  Fields f;
  auto m = r.MonthName();
  if (!m || !r.Literal(" ")) return std::nullopt;
  auto d = r.Number(1, 2);
  if (!d || !r.Literal(", ")) return std::nullopt;
  auto y = r.Number(4, 4);
  if (!y) return std::nullopt;
  f.year = *y;
  f.month = *m;
  f.day = *d;
  // A date without a time is complete here and keeps the zero time of Fields, midnight.
  if (r.AtEnd()) return f;
  if (!r.Literal(" ") || !ReadTime(r, f) || !r.AtEnd()) return std::nullopt;
  return f;
}

bool InRange(const Fields& f) {
  // The month is tested first because DaysInMonth needs a valid one; the order of these conditions
  // matters.
  return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= DaysInMonth(f.year, f.month) &&
         f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 && f.second <= 59;
}

class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return DateTime::FromUnixSeconds(now.time_since_epoch().count());
  }

  // Read on every call: the offset changes when daylight saving time starts or ends.
  int UtcOffsetMinutes() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC: 32400 becomes 540 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
  }
};

}  // namespace

int TimeSpan::Days() const {
  // Converting NaN or infinity to int is undefined, so such a span reports 0, as it does in the
  // other parts.
  if (!std::isfinite(total_seconds)) return 0;
  return static_cast<int>(std::trunc(total_seconds / 86400.0));
}

int TimeSpan::Hours() const {
  if (!std::isfinite(total_seconds)) return 0;
  // Whole hours first, then the remainder after full days: 90061 s is 25 hours, which leaves 1.
  // fmod keeps the sign, so -5400 s gives -1 hour and -30 minutes.
  return static_cast<int>(std::fmod(std::trunc(total_seconds / 3600.0), 24.0));
}

int TimeSpan::Minutes() const {
  if (!std::isfinite(total_seconds)) return 0;
  return static_cast<int>(std::fmod(std::trunc(total_seconds / 60.0), 60.0));
}

int TimeSpan::Seconds() const {
  if (!std::isfinite(total_seconds)) return 0;
  return static_cast<int>(std::fmod(std::trunc(total_seconds), 60.0));
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // Months outside 1..12 carry into the year; days, hours, minutes and seconds carry linearly.
  std::int64_t y = year + FloorDiv(month - 1, 12);
  // Month 13 becomes January of the next year, and month 0 becomes December of the year before.
  const int m = static_cast<int>(FloorMod(month - 1, 12)) + 1;
  DateTime t;
  // Counting from the first of the month lets any day number carry: February 30, 2026 becomes
  // March 2. The casts to 64 bits come before the products, which could overflow an int.
  t.seconds_ = DaysFromCivil(y, m, 1) * kSecondsPerDay + static_cast<std::int64_t>(day - 1) * kSecondsPerDay +
               static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
  return t;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  DateTime t;
  t.seconds_ = seconds;
  return t;
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).year); }
int DateTime::Month() const { return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).day; }
int DateTime::Hour() const { return static_cast<int>(FloorMod(seconds_, kSecondsPerDay) / 3600); }
int DateTime::Minute() const { return static_cast<int>(FloorMod(seconds_, 3600) / 60); }
int DateTime::Second() const { return static_cast<int>(FloorMod(seconds_, 60)); }

// 1970-01-01 was a Thursday.
int DateTime::DayOfWeek() const { return static_cast<int>(FloorMod(FloorDiv(seconds_, kSecondsPerDay) + 4, 7)); }

DateTime DateTime::Date() const { return FromUnixSeconds(FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay); }

DateTime DateTime::AddSeconds(double s) const {
  // Beyond about ±285 million years the sum would overflow; such spans only come from broken data.
  constexpr double kLimit = 9.0e15;
  if (!std::isfinite(s) || s > kLimit || s < -kLimit) return *this;
  // Rounds to the nearest second, halves away from zero, so repeated small steps would be lost;
  // ManualClock therefore gathers fractions itself and passes whole seconds.
  return FromUnixSeconds(seconds_ + std::llround(s));
}

std::string DateTime::ToString() const {
  const Civil c = CivilFromDays(FloorDiv(seconds_, kSecondsPerDay));
  std::array<char, 48> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year),
                c.month, c.day, Hour(), Minute(), Second());
  return std::string(buffer.data());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::optional<Fields> f = ReadStored(text);
  if (!f) f = ReadShort(text);
  // Checked here because FromCivil would accept "2026-02-30 00:00:00" and carry it into March.
  if (!f || !InRange(*f)) return std::nullopt;
  return FromCivil(f->year, f->month, f->day, f->hour, f->minute, f->second);
}

// A caller cannot tell a failed parse from text that really says Jan 1, 2009; Parse keeps the two
// apart.
DateTime DateTime::ParseOrDefault(std::string_view text) { return Parse(text).value_or(DateTime()); }

std::unique_ptr<Clock> Clock::System() { return std::make_unique<SystemClock>(); }

}  // namespace engine
