/*
 * Holds callbacks with the frame they were posted in and the unscaled time they are due, and runs
 * the due ones in Deliver. Without a current world both clocks read 0, so nothing is delivered
 * then.
 */
#include "engine/services/callback_queue.hpp"

#include "engine/world.hpp"

namespace engine::services {
namespace {

std::uint64_t Frame() {
  World* world = World::Current();
  return world != nullptr ? world->time().frameCount : 0;
}

double Now() {
  World* world = World::Current();
  return world != nullptr ? world->time().unscaledTime : 0;
}

}  // namespace

void CallbackQueue::Post(std::function<void()> callback, double delay_seconds) {
  if (!callback) return;
  entries_.push_back({Frame(), Now() + (delay_seconds > 0 ? delay_seconds : 0), std::move(callback)});
}

void CallbackQueue::Deliver() {
  const std::uint64_t frame = Frame();
  // A small epsilon: delays are sums of frame times, which do not add up exactly.
  const double now = Now() + 1e-9;
  // Due callbacks leave entries_ before the first one runs, as a callback may Post and grow the
  // vector.
  std::vector<std::function<void()>> due;
  std::erase_if(entries_, [&](Entry& e) {
    if (e.frame >= frame || e.due > now) return false;
    due.push_back(std::move(e.callback));
    return true;
  });
  for (auto& callback : due) callback();
}

}  // namespace engine::services
