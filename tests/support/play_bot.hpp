// A player for tests and tools: while the server stands idle it taps the next useful thing in the
// kitchen (a bill, a dirty table, the table of a dish in hand, the station that gives or makes an ordered
// dish, the bin for trash), and records the event log of a stage (served, paid, missed, by frame).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"

class SpriteManager;

namespace dorvana::testing {

class PlayBot {
 public:
  // The next place to touch, in world units; none while the server is busy or nothing helps.
  static std::optional<engine::Vec2> NextTouch(const SpriteManager& kitchen);
  // The same place as a screen position of the kitchen camera.
  static std::optional<engine::Vec2> NextScreenTouch(const SpriteManager& kitchen);
};

// Watches the kitchen once a frame and writes a line per served dish, paid bill and missed guest.
class KitchenEventLog {
 public:
  void Observe(const SpriteManager& kitchen, std::uint64_t frame);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<int> states_;
  int missed_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace dorvana::testing
