/*
 * Checks calendar dates, time spans and clocks by sending values through conversions and back. A
 * date goes from civil fields to seconds and text, and each way must return the same value.
 * Parsing takes two forms, such as "2026-12-27 14:30:05" and "Dec 27, 2026", and yields no value
 * for the malformed texts listed here, which ParseOrDefault turns into the default date of
 * 2009-01-01. The clock tests then use the same dates to compare local time with UTC.
 */
#include "engine/clock.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using engine::DateTime;
using engine::TimeSpan;

// One moment written three ways: as fields, as the stored text and as a weekday, so that each
// conversion is checked against a value set by hand.
struct CivilCase {
  int y, mo, d, h, mi, s;
  const char* text;
  int weekday;  // Sunday 0
};

// Leap days, century rules, the epoch itself, and dates before it (negative seconds).
constexpr CivilCase kCivilCases[] = {
    {2009, 1, 1, 0, 0, 0, "2009-01-01 00:00:00", 4},
    {2026, 12, 27, 14, 30, 5, "2026-12-27 14:30:05", 0},
    {2024, 2, 29, 23, 59, 59, "2024-02-29 23:59:59", 4},
    {2000, 2, 29, 12, 0, 0, "2000-02-29 12:00:00", 2},
    {2100, 3, 1, 0, 0, 1, "2100-03-01 00:00:01", 1},
    {1970, 1, 1, 0, 0, 0, "1970-01-01 00:00:00", 4},
    {1969, 12, 31, 23, 59, 59, "1969-12-31 23:59:59", 3},
    {1900, 1, 1, 6, 7, 8, "1900-01-01 06:07:08", 1},
};

TEST(DateTimeTest, CivilFieldsTextAndWeekdayRoundTrip) {
  for (const CivilCase& c : kCivilCases) {
    SCOPED_TRACE(c.text);
    const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.DayOfWeek(), c.weekday);
    EXPECT_EQ(t.ToString(), c.text);
    EXPECT_EQ(DateTime::Parse(c.text), t);
    EXPECT_EQ(DateTime::FromUnixSeconds(t.UnixSeconds()), t);
    // Date() drops the time of day, and FromCivil without a time means midnight, so the two must
    // meet.
    const DateTime midnight = t.Date();
    EXPECT_EQ(midnight, DateTime::FromCivil(c.y, c.mo, c.d));
  }
}

TEST(DateTimeTest, DatesFarAheadRoundTripThroughTheirText) {
  // A restored save may hold a date thousands of years ahead; it must read back, not as the default.
  const DateTime base = DateTime::FromCivil(2026, 1, 1, 12);
  // The largest step is about 7.9e15 seconds, still below 2^53, so a double holds it exactly. It
  // lands near the year 249.8 million, which has nine digits; the ten-digit year below is refused.
  for (double years : {8000.0, 100000.0, 250000000.0}) {
    const DateTime t = base.AddDays(years * 365);
    SCOPED_TRACE(t.ToString());
    EXPECT_EQ(DateTime::Parse(t.ToString()), t);
  }
  // Years past 9999 simply grow wider in the text. 10020 is a leap year, divisible by 4 and not by
  // 100, so February 29 exists.
  EXPECT_EQ(DateTime::FromCivil(10020, 2, 29, 1, 2, 3).ToString(), "10020-02-29 01:02:03");
  EXPECT_FALSE(DateTime::Parse("+2026-01-01 00:00:00"));
  EXPECT_FALSE(DateTime::Parse("1234567890-01-01 00:00:00"));  // more digits than any reachable year
}

TEST(DateTimeTest, EveryDayOfFourHundredYearsRoundTrips) {
  // A whole Gregorian cycle, day by day: the conversions must agree with each other everywhere.
  DateTime t = DateTime::FromCivil(2000, 1, 1, 12);
  // Counted forward by hand from here on, so DayOfWeek is checked against something other than
  // itself.
  int weekday = t.DayOfWeek();
  // 400 years of 365 days plus 97 leap days (100 less 4 century years, plus 1 for the year 400
  // rule) make 146097.
  for (int i = 0; i < 146097; ++i) {
    const DateTime again = DateTime::FromCivil(t.Year(), t.Month(), t.Day(), 12);
    // An assertion ends the test at the first bad day, where an expectation could report one
    // failure for each day that follows.
    ASSERT_EQ(again, t) << t.ToString();
    ASSERT_EQ(t.DayOfWeek(), weekday) << t.ToString();
    t = t.AddDays(1);
    weekday = (weekday + 1) % 7;
  }
  EXPECT_EQ(t, DateTime::FromCivil(2400, 1, 1, 12));
}

TEST(DateTimeTest, DefaultDateAndItsTexts) {
  const DateTime d;
  EXPECT_EQ(d, DateTime::FromCivil(2009, 1, 1));
  EXPECT_EQ(d.ToString(), "2009-01-01 00:00:00");
  EXPECT_EQ(DateTime::Parse(engine::kDefaultDateText), d);
  // A failed parse and a stored default date look the same through ParseOrDefault; a caller who
  // must tell them apart needs Parse.
  EXPECT_EQ(DateTime::ParseOrDefault(""), d);
  EXPECT_EQ(DateTime::ParseOrDefault("not a date"), d);
  EXPECT_EQ(DateTime::ParseOrDefault("2026-12-27 14:30:05"), DateTime::FromCivil(2026, 12, 27, 14, 30, 5));
}

TEST(DateTimeTest, ShortFormWithAndWithoutTime) {
  EXPECT_EQ(DateTime::Parse("Dec 27, 2026"), DateTime::FromCivil(2026, 12, 27));
  EXPECT_EQ(DateTime::Parse("Feb 29, 2024 23:59:59"), DateTime::FromCivil(2024, 2, 29, 23, 59, 59));
  // In the short form the day may have a leading zero and the hour may be a single digit, unlike
  // the stored form with its fixed widths.
  EXPECT_EQ(DateTime::Parse("Jul 04, 2026 9:05:00"), DateTime::FromCivil(2026, 7, 4, 9, 5, 0));
}

TEST(DateTimeTest, BadTextsDoNotParse) {
  // The stored form needs two-digit fields and a time. The short form needs a three-letter month
  // with a capital, a comma and a four-digit year; its time may be left out, but not just its
  // seconds.
  constexpr const char* kBad[] = {
      "",
      "garbage",
      "2026-13-01 00:00:00",   // month
      "2026-00-10 00:00:00",
      "2026-02-29 00:00:00",   // not a leap year
      "2026-04-31 00:00:00",
      "2026-01-01 24:00:00",   // hour
      "2026-01-01 00:60:00",   // minute
      "2026-01-01 00:00:60",   // second
      "2026-01-01 00:00:00x",  // trailing junk
      "2026-01-01 00:00:00 ",
      " 2026-01-01 00:00:00",
      "2026-01-01",            // the stored form always has a time
      "2026-1-1 00:00:00",
      "26-01-01 00:00:00",
      "2026/01/01 00:00:00",
      "-2026-01-01 00:00:00",
      "Foo 1, 2009",
      "Jan 32, 2009",
      "Feb 29, 2023",
      "Jan 0, 2009",
      "Jan 1 2009",
      "Jan 1, 09",
      "Jan 1, 2009 ",
      "Jan 1, 2009x",
      "Jan 1, 2009 25:00:00",
      "Jan 1, 2009 12:00",
      "January 1, 2009",
      "jan 1, 2009",
  };
  for (const char* text : kBad) {
    EXPECT_EQ(DateTime::Parse(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(DateTime::ParseOrDefault(text), DateTime()) << '"' << text << '"';
  }
  // The explicit length of 20 keeps the zero byte after the 19 visible characters. A parser that
  // stopped at the first zero byte would accept this text.
  EXPECT_EQ(DateTime::Parse(std::string("2026-01-01 00:00:00\0", 20)), std::nullopt);
}

TEST(DateTimeTest, AddingCarriesAcrossMonthsYearsAndRoundsToWholeSeconds) {
  const DateTime base = DateTime::FromCivil(2024, 2, 28, 23, 0, 0);
  EXPECT_EQ(base.AddDays(1).ToString(), "2024-02-29 23:00:00");
  EXPECT_EQ(base.AddHours(1).ToString(), "2024-02-29 00:00:00");
  EXPECT_EQ(DateTime().AddMinutes(-1).ToString(), "2008-12-31 23:59:00");
  // Fractions go to the nearest whole second: 0.4 adds nothing, 0.5 adds one, and -0.6 takes one
  // away, which crosses back into 2008.
  EXPECT_EQ(DateTime().AddSeconds(0.4), DateTime());
  EXPECT_EQ(DateTime().AddSeconds(0.5).Second(), 1);
  EXPECT_EQ(DateTime().AddSeconds(-0.6).ToString(), "2008-12-31 23:59:59");
  // FromCivil carries a month outside 1 to 12 into the neighbouring year, whereas Parse refuses
  // such a month.
  EXPECT_EQ(DateTime::FromCivil(2025, 13, 1), DateTime::FromCivil(2026, 1, 1));
  EXPECT_EQ(DateTime::FromCivil(2026, 0, 1), DateTime::FromCivil(2025, 12, 1));
}

TEST(DateTimeTest, SpansBreakDownTowardZero) {
  struct Case {
    double seconds;
    int days, hours, minutes, secs;
  };
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Its negative must give -1 in each part;
  // rounding down instead would make the days -2.
  constexpr Case kCases[] = {
      {0, 0, 0, 0, 0},
      {59.99, 0, 0, 0, 59},
      {90061.9, 1, 1, 1, 1},
      {3 * 86400.0 - 1, 2, 23, 59, 59},
      {-90061, -1, -1, -1, -1},
      {-59.5, 0, 0, 0, -59},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.seconds);
    const TimeSpan span{c.seconds};
    EXPECT_EQ(span.Days(), c.days);
    EXPECT_EQ(span.Hours(), c.hours);
    EXPECT_EQ(span.Minutes(), c.minutes);
    EXPECT_EQ(span.Seconds(), c.secs);
  }
  // From 22:30 to 04:00 is five and a half hours. The Total methods express the whole span in one
  // unit, 330 minutes, while Minutes() gives just the 30 left after the full hours.
  const TimeSpan diff = DateTime::FromCivil(2026, 1, 2, 4) - DateTime::FromCivil(2026, 1, 1, 22, 30);
  EXPECT_DOUBLE_EQ(diff.TotalSeconds(), 5.5 * 3600);
  EXPECT_DOUBLE_EQ(diff.TotalMinutes(), 330);
  EXPECT_DOUBLE_EQ(diff.TotalHours(), 5.5);
  EXPECT_EQ(diff.Hours(), 5);
  EXPECT_EQ(diff.Minutes(), 30);
}

TEST(DateTimeTest, ManualClockKeepsLocalAndUtcApart) {
  // The second argument is the offset from UTC in minutes. Nine hours before 03:59:30 on March 1
  // is 18:59:30 the day before, February 28, as 2026 is no leap year.
  engine::ManualClock clock(DateTime::FromCivil(2026, 3, 1, 3, 59, 30), 9 * 60);
  EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 3, 1, 3, 59, 30));
  EXPECT_EQ(clock.UtcNow(), DateTime::FromCivil(2026, 2, 28, 18, 59, 30));
  // Thirty seconds bring the local time to exactly 04:00:00, so the hour turns.
  clock.Advance(30);
  EXPECT_EQ(clock.Now().Hour(), 4);
  clock.SetLocal(DateTime::FromCivil(2026, 3, 2));
  EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 3, 2));
}

TEST(DateTimeTest, SystemClockReadsTheMachine) {
  auto clock = engine::Clock::System();
  // The clock is read between two readings of the system time, so the check holds even if a second
  // passes in the middle.
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  const DateTime utc = clock->UtcNow();
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_GE(utc.UnixSeconds(), before);
  EXPECT_LE(utc.UnixSeconds(), after);

  const int offset = clock->UtcOffsetMinutes();
  // Time zones run from 12 hours behind UTC to 14 ahead, so this bound holds wherever the test is
  // run.
  EXPECT_GE(offset, -14 * 60);
  EXPECT_LE(offset, 14 * 60);
  // Now() is read later than utc, so the difference may exceed the offset slightly; two seconds
  // leave room for that.
  EXPECT_NEAR(static_cast<double>(clock->Now().UnixSeconds() - utc.UnixSeconds()), offset * 60.0, 2.0);
}

}  // namespace
