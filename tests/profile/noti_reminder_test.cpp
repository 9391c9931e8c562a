// The reminder notification: its channel, texts and fire time, the one resend, and a second start
// that leaves one reminder due 36 hours after it.
#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "engine/services/notification_service.hpp"
#include "profile/mobile_noti.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using engine::services::notifications;

class NotiReminderTest : public ::testing::Test {
 protected:
  void Start() { h.world().CreateObject("Notification").AddComponent<MobileNoti>(); }

  Harness h;
};

TEST_F(NotiReminderTest, OneReminderThirtySixHoursAfterStartResentOnce) {
  const engine::DateTime started = h.clock().Now();
  Start();
  h.Step(5);

  ASSERT_EQ(notifications().channels().size(), 1u);
  const auto& channel = notifications().channels()[0];
  EXPECT_EQ(channel.id, "channel_id");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(channel.importance, engine::services::Importance::Default);

  auto pending = notifications().scheduled();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, 2);  // the first was cancelled and sent again
  EXPECT_EQ(pending[0].channel_id, "channel_id");
  EXPECT_EQ(pending[0].notification.title, GameManager::GetString(StringData::kStringNotiSubTitle));
  EXPECT_EQ(pending[0].notification.text, GameManager::GetString(StringData::kStringNotiTitle));
  EXPECT_FALSE(pending[0].notification.title.empty());
  // The first frame runs one frame time after the start.
  const double due = (pending[0].notification.fire_time - started).TotalSeconds();
  EXPECT_NEAR(due, 36 * 3600.0, 1.0);

  // The resent reminder is left alone.
  h.Step(120);
  pending = notifications().scheduled();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, 2);
}

TEST_F(NotiReminderTest, ASecondStartLeavesOneReminderDueAfterIt) {
  Start();
  h.Step(5);
  h.clock().Advance(10 * 3600.0);
  const engine::DateTime second = h.clock().Now();
  Start();
  h.Step(5);
  const auto pending = notifications().scheduled();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_NEAR((pending[0].notification.fire_time - second).TotalSeconds(), 36 * 3600.0, 1.0);
  EXPECT_TRUE(notifications().displayed().empty());
}

}  // namespace
