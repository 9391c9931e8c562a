// Deferred delivery for the phone-service stand-ins: an answer posted now runs on the game's thread in
// the pump of a later frame (and after a wait in unscaled seconds, when one is given), as a phone
// service's callbacks would.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::services {

class CallbackQueue {
 public:
  // Runs `callback` in the first pump of a frame after the current one in which at least
  // `delay_seconds` of unscaled time have passed since now.
  void Post(std::function<void()> callback, double delay_seconds = 0);
  // Runs what is due, in the order posted; callbacks posted meanwhile wait for a later frame.
  void Deliver();
  std::size_t pending() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::uint64_t frame;
    double due;
    std::function<void()> callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine::services
