/*
 * Turns a server's date text into an engine DateTime, trying the engine's own parser first and a
 * strict ISO reader second. Reader is a cursor that ReadIso and ReadZone move along the text; they
 * check its shape, while Parse checks most ranges and shifts a zoned time. Text that fails both
 * ways comes back as nullopt.
 */
#include "core/server_date.hpp"

#include "engine/world.hpp"

namespace server_date {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  std::optional<char> Peek() const {
    if (AtEnd()) return std::nullopt;
    return text_[pos_];
  }
  bool Char(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // Exactly `digits` decimal digits.
  std::optional<int> Number(std::size_t digits) {
    if (pos_ + digits > text_.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    // The cursor moves only once every digit has passed, so a failed read leaves it where it was.
    pos_ += digits;
    return value;
  }
  // One or more digits, their value dropped.
  bool Digits() {
    const std::size_t start = pos_;
    while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Fields as read, before Parse has checked them: month 13 can still stand here.
struct Iso {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::optional<int> offset_minutes;  // none: no zone given
};

// "+09:00", "+0900", "+09", "-05:30", "Z".
bool ReadZone(Reader& r, Iso& iso) {
  if (r.Char('Z') || r.Char('z')) {
    iso.offset_minutes = 0;
    return true;
  }
  int sign = 0;
  if (r.Char('+')) {
    sign = 1;
  } else if (r.Char('-')) {
    sign = -1;
  } else {
    return false;
  }
  const auto hours = r.Number(2);
  if (!hours || *hours > 23) return false;
  int minutes = 0;
  if (!r.AtEnd()) {
    r.Char(':');
    const auto m = r.Number(2);
    if (!m || *m > 59) return false;
    minutes = *m;
  }
  // The sign covers the minutes too: "-05:30" gives -(5 * 60 + 30) = -330.
  iso.offset_minutes = sign * (*hours * 60 + minutes);
  return true;
}

std::optional<Iso> ReadIso(std::string_view text) {
  Reader r(text);
  Iso iso;
  const auto year = r.Number(4);
  if (!year || !r.Char('-')) return std::nullopt;
  const auto month = r.Number(2);
  if (!month || !r.Char('-')) return std::nullopt;
  const auto day = r.Number(2);
  if (!day) return std::nullopt;
  iso.year = *year;
  iso.month = *month;
  iso.day = *day;
  // A bare date keeps the zeros of Iso, so it means midnight with no zone.
  if (r.AtEnd()) return iso;
  if (!r.Char('T') && !r.Char('t') && !r.Char(' ')) return std::nullopt;
  const auto hour = r.Number(2);
  if (!hour || !r.Char(':')) return std::nullopt;
  const auto minute = r.Number(2);
  if (!minute) return std::nullopt;
  iso.hour = *hour;
  iso.minute = *minute;
  if (r.Char(':')) {
    const auto second = r.Number(2);
    if (!second) return std::nullopt;
    iso.second = *second;
    // A fraction is dropped, not rounded, but a point or comma with no digit after it refuses the
    // text.
    if ((r.Char('.') || r.Char(',')) && !r.Digits()) return std::nullopt;
  }
  if (!r.AtEnd() && !ReadZone(r, iso)) return std::nullopt;
  // Anything left after the zone refuses the whole text.
  if (!r.AtEnd()) return std::nullopt;
  return iso;
}

}  // namespace

std::optional<engine::DateTime> Parse(std::string_view text) {
  if (auto stored = engine::DateTime::Parse(text)) return stored;
  const std::optional<Iso> iso = ReadIso(text);
  if (!iso) return std::nullopt;
  if (iso->month < 1 || iso->month > 12 || iso->hour > 23 || iso->minute > 59 || iso->second > 59) return std::nullopt;
  const engine::DateTime date = engine::DateTime::FromCivil(iso->year, iso->month, iso->day, iso->hour, iso->minute,
                                                            iso->second);
  // A day past the end of its month would carry into the next one.
  if (iso->day < 1 || date.Day() != iso->day || date.Month() != iso->month) return std::nullopt;
  if (!iso->offset_minutes) return date;
  // Taking the offset away gives UTC: 04:00 at "+09:00" is 04:00 minus 540 minutes, 19:00 the day
  // before. The device's own offset is then added.
  const engine::DateTime utc = date.AddMinutes(-*iso->offset_minutes);
  return utc.AddMinutes(engine::clock().UtcOffsetMinutes());
}

}  // namespace server_date
