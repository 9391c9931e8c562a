// The server character's route to a serve point: at most five straight legs along the kitchen's two
// vertical corridors and three horizontal serve lines. Pure geometry, so that it can be checked against
// every pair of serve points of a layout.
#pragma once
#include <array>

#include "engine/math.hpp"

// The walking lines of the layout: corridors at x = LX and x = HX, serve lines at y = HY, CY and LY.
struct ServeWalkLines {
  float LX = 0;
  float HX = 0;
  float HY = 0;
  float CY = 0;
  float LY = 0;
};

// Legs in walking order; each row is (axis, delta): axis 0 changes x by delta, axis 1 changes y.
struct ServeWalkPlan {
  static constexpr int kMaxLegs = 5;
  std::array<std::array<float, 2>, kMaxLegs> legs{};
  int count = 0;
};

// The route from `from` to `to`. Positions on a line are recognised by exact comparison, as the serve
// points are put exactly on the lines.
ServeWalkPlan PlanServeWalk(engine::Vec2 from, engine::Vec2 to, const ServeWalkLines& lines);
