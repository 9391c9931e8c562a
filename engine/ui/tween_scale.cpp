/*
 * Scales an object between two sizes as the factor advances.
 */
#include "engine/ui/tween_scale.hpp"

namespace engine::ui {

std::unique_ptr<Component> TweenScale::Clone() const {
  auto c = std::make_unique<TweenScale>();
  c->CopyTweener(*this);
  c->from = from;
  c->to = to;
  return c;
}

void TweenScale::OnSample(float eased) {
  // Easing that overshoots is held at the end scales.
  transform().set_localScale(eased >= 1 ? to : eased <= 0 ? from : Vec3::Lerp(from, to, eased));
}

}  // namespace engine::ui
