/*
 * Splits a walk between two points into axis-aligned legs by comparing both ends with the
 * corridors and serve lines. The first matching case decides, and the deltas of the legs add up to
 * the whole distance.
 */
#include "kitchen/serve_walk.hpp"

#include <cmath>

namespace {

class Planner {
 public:
  explicit Planner(ServeWalkPlan& plan) : plan_(plan) {}
  void H(float d) { Add(0, d); }
  void V(float d) { Add(1, d); }

 private:
  void Add(float axis, float d) {
    // Legs beyond the array are dropped, while legs of zero length are stored like others.
    if (plan_.count < ServeWalkPlan::kMaxLegs) plan_.legs[plan_.count++] = {axis, d};
  }
  ServeWalkPlan& plan_;
};

}  // namespace

ServeWalkPlan PlanServeWalk(engine::Vec2 from, engine::Vec2 to, const ServeWalkLines& l) {
  ServeWalkPlan plan;
  Planner p(plan);
  float X = from.x;
  const float Y = from.y;
  const float TX = to.x;
  const float TY = to.y;
  const float M = (l.HY + l.CY) / 2;
  const auto on_corridor = [&](float x) { return x == l.LX || x == l.HX; };
  const auto on_serve_line = [&](float y) { return y == l.HY || y == l.CY || y == l.LY; };

  if (Y == TY) {
    p.H(TX - X);
    return plan;
  }
  if (X == TX && on_corridor(X)) {
    p.V(TY - Y);
    return plan;
  }
  if (X <= l.LX && TX <= l.LX) {
    // The vertical leg is walked at whichever x lies further right.
    if (X > TX) {
      p.V(TY - Y);
      p.H(TX - X);
    } else {
      p.H(TX - X);
      p.V(TY - Y);
    }
    return plan;
  }

  if (X < l.LX) {
    p.H(l.LX - X);
    // X follows the leg just added, so the cases below start from the corridor.
    X = l.LX;
  }
  if (X == TX && on_corridor(X)) {
    p.V(TY - Y);
  } else if (X == l.LX) {
    if (on_serve_line(TY)) {
      p.V(TY - Y);
      p.H(TX - X);
    } else {
      // With HY = 4 and CY = 0, M is 2, so a start at y = 1 crosses along CY.
      const float L = Y >= M ? l.HY : l.CY;
      p.V(L - Y);
      p.H(TX - X);
      p.V(TY - L);
    }
  } else if (X == l.HX) {
    if (on_serve_line(TY)) {
      p.V(TY - Y);
      p.H(TX - X);
    } else if (Y > l.CY || TY > l.CY) {
      const float L = (Y >= M && TY >= M) ? l.HY : l.CY;
      p.V(L - Y);
      p.H(l.LX - X);
      p.V(TY - L);
      p.H(TX - l.LX);
    } else {
      p.V(TY - Y);
      p.H(TX - X);
    }
  } else if (Y > l.CY || TY > l.CY) {
    float C;
    if (TX <= l.LX) {
      C = l.LX;
    } else if (TX >= l.HX) {
      C = l.HX;
    } else {
      // With corridors at 0 and 10, going from x = 3 to 5 costs 8 or 12, so LX is taken; a tie
      // takes HX.
      const float by_low = std::fabs(X - l.LX) + std::fabs(TX - l.LX);
      const float by_high = std::fabs(X - l.HX) + std::fabs(TX - l.HX);
      C = by_low < by_high ? l.LX : l.HX;
    }
    p.H(C - X);
    p.V(TY - Y);
    p.H(TX - C);
  } else {
    p.V(TY - Y);
    p.H(TX - X);
  }
  return plan;
}
