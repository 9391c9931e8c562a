/*
 * Sends a reminder at each start, then hands its id and content to a routine that waits for the
 * service to schedule it, cancels everything and sends the same content again.
 */
#include "profile/mobile_noti.hpp"

#include <string>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace {
using engine::services::notifications;
using engine::services::NotificationStatus;
}  // namespace

engine::services::Notification MobileNoti::MakeReminder() {
  engine::services::Notification reminder;
  reminder.title = GameManager::GetString(StringData::kStringNotiSubTitle);
  reminder.text = GameManager::GetString(StringData::kStringNotiTitle);
  // Counted from this call: a start on Monday at 20:00 gives Wednesday at 08:00.
  reminder.fire_time = engine::clock().Now().AddHours(kReminderHours);
  return reminder;
}

void MobileNoti::Start() {
  notifications().CancelAllDisplayedNotifications();
  // Registered before the send, which names this channel by its id.
  notifications().RegisterChannel({std::string(kChannelId), std::string(kChannelName),
                                   std::string(kChannelDescription), engine::services::Importance::Default});
  const engine::services::Notification reminder = MakeReminder();
  const std::optional<int> id = notifications().SendNotification(reminder, kChannelId);
  if (!id) {
    engine::Log::Warning("MobileNoti: the reminder was not accepted by the notification service");
    return;
  }
  StartRoutine(ResendOnce(*id, reminder), "ResendOnce");
}

engine::Routine MobileNoti::ResendOnce(int id, engine::services::Notification reminder) {
  // Until the status is Scheduled, nothing is cancelled.
  co_await engine::WaitUntil([id] { return notifications().CheckScheduledStatus(id) == NotificationStatus::Scheduled; });
  // Once only: the resent reminder is not watched, or each resend would set off the next.
  notifications().CancelAllNotifications();
  // Reuses the copy from the start, so the fire time isn't pushed back by the wait.
  notifications().SendNotification(reminder, kChannelId);
}
