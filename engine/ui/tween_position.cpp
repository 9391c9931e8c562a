#include "engine/ui/tween_position.hpp"

namespace engine::ui {

void TweenPosition::OnSample(float eased) {
  const Vec3 v = eased >= 1 ? to : eased <= 0 ? from : Vec3::Lerp(from, to, eased);
  if (worldSpace) transform().set_position(v);
  else transform().set_localPosition(v);
}

}  // namespace engine::ui
