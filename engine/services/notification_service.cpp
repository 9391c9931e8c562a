/*
 * Keeps registered channels and sent notifications in memory, and Pump moves each entry's status
 * forward: Unknown, then Scheduled until its fire time, then Delivered. entries_ and sent_frames_
 * match index for index, so every addition or removal has to touch both. Cancelling does not wind
 * back the id counter.
 */
#include "engine/services/notification_service.hpp"

#include <array>

#include "engine/log.hpp"

namespace engine::services {
namespace {

// Indexed by the enum's value, so the order here has to follow NotificationStatus.
constexpr std::array<std::string_view, 3> kStatusNames = {"Unknown", "Scheduled", "Delivered"};

std::uint64_t Frame() {
  World* world = World::Current();
  return world != nullptr ? world->time().frameCount : 0;
}

}  // namespace

const char* ToString(NotificationStatus status) { return kStatusNames[static_cast<std::size_t>(status)].data(); }

// Registering a known id again replaces that channel in place, so ids stay unique.
void NotificationService::RegisterChannel(const NotificationChannel& channel) {
  for (auto& known : channels_) {
    if (known.id == channel.id) {
      known = channel;
      return;
    }
  }
  channels_.push_back(channel);
}

std::optional<int> NotificationService::SendNotification(const Notification& notification,
                                                         std::string_view channel_id) {
  bool known = false;
  for (const auto& channel : channels_) known = known || channel.id == channel_id;
  if (!known) {
    Log::Warning("notification refused: the channel \"" + std::string(channel_id) + "\" is not registered");
    return std::nullopt;
  }
  const int id = next_id_++;
  entries_.push_back({id, std::string(channel_id), notification, NotificationStatus::Unknown});
  sent_frames_.push_back(Frame());
  return id;
}

NotificationStatus NotificationService::CheckScheduledStatus(int id) const {
  for (const auto& entry : entries_) {
    if (entry.id == id) return entry.status;
  }
  return NotificationStatus::Unknown;
}

void NotificationService::CancelAllNotifications() {
  entries_.clear();
  sent_frames_.clear();
}

void NotificationService::CancelAllDisplayedNotifications() {
  // Walks backwards so that an erase shifts only entries already visited.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].status == NotificationStatus::Delivered) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      sent_frames_.erase(sent_frames_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

std::vector<NotificationService::Entry> NotificationService::scheduled() const {
  std::vector<Entry> out;
  for (const auto& entry : entries_) {
    // Entries still Unknown, which no Pump has judged yet, count as scheduled too.
    if (entry.status != NotificationStatus::Delivered) out.push_back(entry);
  }
  return out;
}

std::vector<NotificationService::Entry> NotificationService::displayed() const {
  std::vector<Entry> out;
  for (const auto& entry : entries_) {
    if (entry.status == NotificationStatus::Delivered) out.push_back(entry);
  }
  return out;
}

void NotificationService::Pump() {
  if (entries_.empty()) return;
  World* world = World::Current();
  if (world == nullptr) return;
  const std::uint64_t frame = world->time().frameCount;
  const DateTime now = world->clock().Now();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    // A notification sent in frame 12 is first judged in frame 13, even if its fire time has
    // already passed.
    if (sent_frames_[i] >= frame) continue;
    // An entry already due goes from Unknown straight to Delivered, and a delivered one does not
    // go back if the clock is set earlier.
    if (entry.notification.fire_time <= now) {
      entry.status = NotificationStatus::Delivered;
    } else if (entry.status == NotificationStatus::Unknown) {
      entry.status = NotificationStatus::Scheduled;
    }
  }
}

}  // namespace engine::services
