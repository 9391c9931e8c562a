// Health kept as the moment it is full again, over a replaced clock.
#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "engine/world.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

class UserHealthTest : public ::testing::Test {
 protected:
  Harness h;
  UserManager& user = *Singleton<UserManager>::Instance();

  engine::DateTime Now() { return engine::clock().Now(); }
  void SetLeft(double seconds) { user.set_health_time_end(Now().AddSeconds(seconds)); }
};

TEST_F(UserHealthTest, FreshInstallationIsFullAndReadingFollowsTheClock) {
  EXPECT_EQ(user.HealthTimeLeftString(), "0:00");
  EXPECT_EQ(user.GetGoldForFullHealth(), 0);
  EXPECT_EQ(user.GetHealth(), 100);
  EXPECT_EQ(user.health_time_end(), Now());
}

TEST_F(UserHealthTest, SpendingAndRefillingOverTime) {
  h.log().Clear();
  user.ReduceHealth(false);
  EXPECT_EQ(user.GetHealth(), 80);
  EXPECT_EQ(user.HealthTimeLeftString(), "20:00");
  EXPECT_TRUE(h.log().Contains("****** LEFT_HEALTH = 100"));
  EXPECT_TRUE(h.log().Contains("DEC = 20"));
  EXPECT_TRUE(h.log().Contains("***** Reduce Time Heath End = " + Now().AddMinutes(20).ToString()));

  user.ReduceHealth(true);
  EXPECT_EQ(user.GetHealth(), 75);

  h.clock().Advance(17 * 60 + 55);  // 7 min 5 s left
  EXPECT_EQ(user.GetHealth(), 93);
  EXPECT_EQ(user.HealthTimeLeftString(), "7:05");

  h.clock().Advance(8 * 60);
  EXPECT_EQ(user.GetHealth(), 100);
  EXPECT_EQ(user.HealthTimeLeftString(), "0:00");
}

TEST_F(UserHealthTest, HealthNeverGoesBelowZero) {
  SetLeft(88 * 60);  // health 12
  EXPECT_EQ(user.GetHealth(), 12);
  const engine::DateTime before = user.health_time_end();
  user.ReduceHealth(false);
  EXPECT_EQ(user.GetHealth(), 0);
  EXPECT_EQ(user.health_time_end(), before.AddMinutes(12));
}

TEST_F(UserHealthTest, SecondsAreDroppedAndWholeDaysCount) {
  struct Case {
    double left_seconds;
    int health;
    const char* text;
  };
  const Case cases[] = {
      {4 * 60 + 59, 96, "4:59"},
      {59, 100, "0:59"},
      {100 * 60, 0, "100:00"},
      // A clock set back by more than a day: the days are part of the wait.
      {24 * 3600 + 30 * 60, 0, "1470:00"},
      {24 * 3600 + 5, 0, "1440:05"},
      // A date thousands of years ahead (a restored save): the longest wait, never a negative one.
      {7000.0 * 365 * 86400, 0, "2147483647:00"},
  };
  for (const Case& c : cases) {
    SetLeft(c.left_seconds);
    EXPECT_EQ(user.GetHealth(), c.health) << c.left_seconds;
    EXPECT_EQ(user.HealthTimeLeftString(), c.text) << c.left_seconds;
  }
}

TEST_F(UserHealthTest, FullHealthRefillsAtOnce) {
  SetLeft(50 * 60);
  user.FullHealth();
  EXPECT_EQ(user.GetHealth(), 100);
  EXPECT_EQ(user.GetGoldForFullHealth(), 0);
}

TEST_F(UserHealthTest, RefillPriceByProgressMissingPointsAndCharacterLevel) {
  struct Case {
    int progress, health, char_level, price;
  };
  const Case cases[] = {
      {250, 42, 2, (10 + 2 + 12) * 58},
      {99, 1, 0, 10 * 99},
      {99, 90, 0, 10 * 10},
      {100, 1, 0, 14 * 99},
      {100, 30, 0, 13 * 70},
      {150, 50, 1, (5 + 12) * 50},
      {199, 70, 0, 11 * 30},
      {300, 10, 8, (25 + 3 + 20) * 90},
      {450, 35, 0, (4 + 16) * 65},
      {450, 95, 0, (4 + 10) * 5},
      // Levels past the surcharge table cost as the last row; a negative level as the first.
      {0, 0, 40, (25 + 10) * 100},
      {0, 0, -3, 10 * 100},
      // A progress past the stage table (from an answer) prices as the last stage, without overflowing.
      {2147483000, 0, 0, (50 + 20) * 100},
  };
  for (const Case& c : cases) {
    user.set_stage_progress(c.progress);
    user.SetProductId(Constants::UPGRADE_CLOCK, c.char_level);
    SetLeft((100 - c.health) * 60);
    EXPECT_EQ(user.GetGoldForFullHealth(), c.price)
        << "progress " << c.progress << " health " << c.health << " level " << c.char_level;
  }
}

}  // namespace
