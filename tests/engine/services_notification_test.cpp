// The local-notification stand-in: channels, scheduling on a later frame, delivery by the wall clock,
// and cancelling.
#include <gtest/gtest.h>

#include "engine/services/notification_service.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using namespace engine::services;

TEST(ServicesNotificationTest, SentNotificationIsScheduledFromTheNextFrameAndCancelled) {
  Harness h;
  // The channel has to be known before anything is sent to it; the next test shows the refusal.
  notifications().RegisterChannel({"channel_id", "Default Channel", "Generic notifications", Importance::Default});
  // A day and a half ahead, so it cannot fall due while the test runs.
  const auto fire = h.clock().Now().AddHours(36);
  const auto id = notifications().SendNotification({"title", "body", fire}, "channel_id");
  ASSERT_TRUE(id);
  // The id is returned at once, but the notification is taken in on the next frame and is unknown
  // until then.
  EXPECT_EQ(notifications().CheckScheduledStatus(*id), NotificationStatus::Unknown);
  h.Step();
  EXPECT_EQ(notifications().CheckScheduledStatus(*id), NotificationStatus::Scheduled);

  notifications().CancelAllDisplayedNotifications();  // only shown ones go
  // Still 1: it has not been shown yet, so clearing the displayed ones does not touch it.
  EXPECT_EQ(notifications().scheduled().size(), 1u);
  notifications().CancelAllNotifications();
  EXPECT_TRUE(notifications().scheduled().empty());
  EXPECT_EQ(notifications().CheckScheduledStatus(*id), NotificationStatus::Unknown);
}

TEST(ServicesNotificationTest, DueNotificationIsShownAndUnknownChannelRefused) {
  Harness h;
  notifications().RegisterChannel({"channel_id", "Default Channel", "Generic notifications", Importance::Default});
  const auto id = notifications().SendNotification({"t", "b", h.clock().Now().AddSeconds(60)}, "channel_id");
  ASSERT_TRUE(id);
  h.Step();
  EXPECT_EQ(notifications().CheckScheduledStatus(*id), NotificationStatus::Scheduled);
  // Moves the clock to the due time without running a frame; the delivery happens in the step that
  // follows.
  h.clock().Advance(60);
  h.Step();
  EXPECT_EQ(notifications().CheckScheduledStatus(*id), NotificationStatus::Delivered);
  EXPECT_EQ(notifications().displayed().size(), 1u);
  notifications().CancelAllDisplayedNotifications();
  EXPECT_TRUE(notifications().displayed().empty());

  // An unregistered channel is refused inside the call: no id comes back and the reason goes to
  // the log.
  EXPECT_FALSE(notifications().SendNotification({"t", "b", h.clock().Now()}, "other").has_value());
  EXPECT_TRUE(h.log().ContainsSubstring("is not registered"));
}

}  // namespace
