// Schedules the one local reminder notification of the game, 36 hours after the latest start, each
// time its scene object is created.
#pragma once
#include <optional>
#include <string_view>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/services/notification_service.hpp"

class MobileNoti : public engine::Component {
 public:
  static constexpr std::string_view kChannelId = "channel_id";
  static constexpr std::string_view kChannelName = "Default Channel";
  static constexpr std::string_view kChannelDescription = "Generic notifications";
  static constexpr double kReminderHours = 36;

  // The reminder as it is sent now: the sub-title row as its title, the title row as its body.
  static engine::services::Notification MakeReminder();

  void Start() override;

 private:
  // Waits until the service has the reminder scheduled, then clears every notification of the game
  // (reminders of earlier starts with it) and sends the reminder once more.
  engine::Routine ResendOnce(int id, engine::services::Notification reminder);
};
