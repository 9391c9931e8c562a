/*
 * Checks the route that PlanServeWalk gives between two points of the kitchen. Each row of one
 * table holds a start, a target and the expected legs in walking order; Legs turns the plan into
 * the same form for comparison, and Show prints it when they differ. A failed row does not stop
 * the rows after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/serve_walk.hpp"

namespace {

// The corridors and serve lines of the committed layout's sketch: M = (HY + CY) / 2 = 5.5.
constexpr ServeWalkLines kLines{.LX = -3, .HX = 27, .HY = 8, .CY = 3, .LY = -16};

// The length is signed: positive goes right or up, negative left or down. Exact float comparison
// works because the expected lengths are whole numbers.
struct Leg {
  char axis;  // 'H' or 'V'
  float d;
  friend bool operator==(const Leg&, const Leg&) = default;
};

std::vector<Leg> Legs(const ServeWalkPlan& plan) {
  std::vector<Leg> out;
  for (int i = 0; i < plan.count; ++i) out.push_back({plan.legs[i][0] == 0 ? 'H' : 'V', plan.legs[i][1]});
  return out;
}

std::string Show(const std::vector<Leg>& legs) {
  std::string s;
  for (const Leg& l : legs) s += std::string(1, l.axis) + "(" + std::to_string(l.d) + ") ";
  return s;
}

TEST(ServeWalkPlan, RoutesAlongCorridorsAndServeLines) {
  struct Case {
    const char* what;
    engine::Vec2 from, to;
    std::vector<Leg> legs;
  };
  // In each row the legs add up to target minus start. Above M = 5.5 a corridor start goes to HY,
  // below it to CY: from 7 up 1 to 8, from 4 down 1 to 3. Between corridors the shorter way wins:
  // from x 5 to 15 the left one costs 8 + 18 = 26, the right one 22 + 12 = 34. From 12 to 12 both
  // cost 30.
  const std::vector<Case> cases = {
      {"same height", {5, 8}, {20, 8}, {{'H', 15}}},
      {"along the right corridor", {27, 3}, {27, -16}, {{'V', -19}}},
      {"left column, target to the right", {-10, 0}, {-5, -16}, {{'H', 5}, {'V', -16}}},
      {"left column, target to the left", {-5, 0}, {-10, -16}, {{'V', -16}, {'H', -5}}},
      {"from the left of the corridor onto it first", {-10, 8}, {12, 3}, {{'H', 7}, {'V', -5}, {'H', 15}}},
      {"left corridor, off-line target, start above M", {-3, 7}, {5, 10}, {{'V', 1}, {'H', 8}, {'V', 2}}},
      {"left corridor, off-line target, start below M", {-3, 4}, {5, 10}, {{'V', -1}, {'H', 8}, {'V', 7}}},
      {"right corridor at the centre line to a low-line table", {27, 3}, {-5, -16}, {{'V', -19}, {'H', -32}}},
      {"right corridor above M to an off-line point above M", {27, 7}, {10, 10},
       {{'V', 1}, {'H', -30}, {'V', 2}, {'H', 13}}},
      {"right corridor below M crosses on the centre line", {27, 4}, {10, 10},
       {{'V', -1}, {'H', -30}, {'V', 7}, {'H', 13}}},
      {"right corridor, both at or below the centre line", {27, 0}, {10, -5}, {{'V', -5}, {'H', -17}}},
      {"between corridors: the left one is shorter", {5, 8}, {15, -5}, {{'H', -8}, {'V', -13}, {'H', 18}}},
      {"between corridors: a tie goes by the right one", {12, 8}, {12, -5}, {{'H', 15}, {'V', -13}, {'H', -15}}},
      {"between corridors: target left of the left corridor", {5, 8}, {-5, -10}, {{'H', -8}, {'V', -18}, {'H', -2}}},
      {"between corridors: target right of the right corridor", {5, 8}, {30, -10},
       {{'H', 22}, {'V', -18}, {'H', 3}}},
      {"between corridors, both at or below the centre line", {5, 3}, {10, -5}, {{'V', -8}, {'H', 5}}},
  };
  for (const Case& c : cases) {
    const auto legs = Legs(PlanServeWalk(c.from, c.to, kLines));
    EXPECT_EQ(legs, c.legs) << c.what << ": got " << Show(legs);
  }
}

}  // namespace
