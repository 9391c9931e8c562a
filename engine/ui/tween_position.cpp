/*
 * Moves an object between two positions in local or world space.
 */
#include "engine/ui/tween_position.hpp"

namespace engine::ui {

std::unique_ptr<Component> TweenPosition::Clone() const {
  auto c = std::make_unique<TweenPosition>();
  c->CopyTweener(*this);
  c->from = from;
  c->to = to;
  c->worldSpace = worldSpace;
  return c;
}

void TweenPosition::OnSample(float eased) {
  // Eased values outside 0..1 are held at the ends, which are applied without rounding.
  const Vec3 v = eased >= 1 ? to : eased <= 0 ? from : Vec3::Lerp(from, to, eased);
  if (worldSpace) transform().set_position(v);
  else transform().set_localPosition(v);
}

}  // namespace engine::ui
