// Stand-in for the phone's local notification service: channels, notifications sent for a channel
// with a fire time (local wall-clock time), their scheduled status, and cancelling. A notification sent
// now reads as scheduled from the pump of the next frame on, and moves to the shown ones once the wall
// clock reaches its fire time; nothing is ever shown on screen.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.hpp"
#include "engine/world.hpp"

namespace engine::services {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
};

struct Notification {
  std::string title;
  std::string text;
  DateTime fire_time;  // local time
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };
const char* ToString(NotificationStatus status);

class NotificationService : public System {
 public:
  struct Entry {
    int id;
    std::string channel_id;
    Notification notification;
    NotificationStatus status;
  };

  void RegisterChannel(const NotificationChannel& channel);
  const std::vector<NotificationChannel>& channels() const { return channels_; }

  // The new notification's id, or none when the channel is not registered (logged).
  std::optional<int> SendNotification(const Notification& notification, std::string_view channel_id);
  // Unknown for ids never sent, cancelled, or sent in this frame.
  NotificationStatus CheckScheduledStatus(int id) const;
  // Cancels every notification of the game, shown or scheduled.
  void CancelAllNotifications();
  // Removes the shown ones; scheduled ones stay.
  void CancelAllDisplayedNotifications();

  std::vector<Entry> scheduled() const;
  std::vector<Entry> displayed() const;

  void Pump() override;

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<Entry> entries_;
  std::vector<std::uint64_t> sent_frames_;  // parallel to entries_
  int next_id_ = 1;
};

inline NotificationService& notifications() { return World::Get().GetSystem<NotificationService>(); }

}  // namespace engine::services
