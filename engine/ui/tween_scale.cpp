#include "engine/ui/tween_scale.hpp"

namespace engine::ui {

void TweenScale::OnSample(float eased) {
  transform().set_localScale(eased >= 1 ? to : eased <= 0 ? from : Vec3::Lerp(from, to, eased));
}

}  // namespace engine::ui
