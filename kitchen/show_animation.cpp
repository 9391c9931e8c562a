/*
 * Each time the object is enabled, tweens it from a raised position or an enlarged scale back to
 * its own pose, then optionally sends a message.
 */
#include "kitchen/show_animation.hpp"

#include "engine/tween/tween_manager.hpp"

namespace {

constexpr float kSlideFrom = 720.0f;  // the entrance comes down from above the screen
constexpr float kStampFrom = 2.5f;    // stamps land from this scale

}  // namespace

void ShowAnimation::OnEnable() {
  engine::tween::Args args;
  args.time = time;
  if (target && !method.empty()) args.on_complete_message(method, target);
  if (kind == Kind::SlideIn) {
    const engine::Vec3 rest = transform().localPosition();
    // Only y is shifted: an object resting at y 100 starts at 820.
    args.with_value({rest.x, rest.y + kSlideFrom, rest.z}).with_ease(engine::tween::Ease::easeOutExpo).local();
    engine::tween::MoveFrom(gameObject(), args);
  } else {
    args.with_value({kStampFrom, kStampFrom, 1.0f}).with_ease(engine::tween::Ease::easeOutBounce);
    engine::tween::ScaleFrom(gameObject(), args);
  }
}
