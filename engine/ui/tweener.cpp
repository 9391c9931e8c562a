#include "engine/ui/tweener.hpp"

#include <algorithm>
#include <cmath>

#include "engine/step_list.hpp"

namespace engine::ui {

void Tweener::CopyTweener(const Tweener& o) {
  duration = o.duration;
  delay = o.delay;
  style = o.style;
  method = o.method;
  factor_ = o.factor_;
  direction_ = o.direction_;
  delay_left_ = o.delay_left_;
  finished_ = o.finished_;
  on_finished_ = o.on_finished_;
}

void Tweener::Play(bool forward) {
  direction_ = forward ? 1.0f : -1.0f;
  finished_ = false;
  delay_left_ = delay;
  if (enabled()) return;
  set_enabled(true);
}

void Tweener::ResetToBeginning() {
  finished_ = false;
  delay_left_ = delay;
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  Sample(factor_);
}

void Tweener::set_tweenFactor(float f) {
  factor_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
  Sample(factor_);
}

void Tweener::OnEnable() {
  if (finished_) {
    // Switched on again after it ended: plays again from the beginning of its direction.
    finished_ = false;
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delay_left_ = delay;
  }
}

void Tweener::Awake() { StepList<Tweener>::Of().Add(*this); }

void Tweener::Sample(float factor) {
  float f = factor;
  if (style == Style::PingPong && f > 1) f = 2 - f;
  OnSample(tween::Evaluate(method, std::clamp(f, 0.0f, 1.0f)));
}

void Tweener::Advance(float dt) {
  if (finished_ || !enabled()) return;
  if (delay_left_ > 0) {
    delay_left_ -= dt;
    if (delay_left_ > 0) return;
    dt = -delay_left_;
    delay_left_ = 0;
  }
  const float step = duration > 0 ? dt / duration : 1.0f;
  factor_ += step * direction_;
  switch (style) {
    case Style::Once:
      // Ends only at the far end of its direction: a step of nothing (a delay that ran out exactly on the
      // frame, a frame of zero time) leaves it at its start, still playing.
      if (direction_ > 0 ? factor_ >= 1 : factor_ <= 0) {
        factor_ = direction_ > 0 ? 1.0f : 0.0f;
        Sample(factor_);
        finished_ = true;
        set_enabled(false);
        if (on_finished_) {
          // Moved out while it runs (it may set another in its place), and back unless it did.
          auto callback = std::move(on_finished_);
          on_finished_ = nullptr;
          callback();
          if (!on_finished_) on_finished_ = std::move(callback);
        }
        return;
      }
      break;
    case Style::Loop:
      factor_ -= std::floor(factor_);
      break;
    case Style::PingPong:
      if (factor_ > 1) {
        factor_ = 2 - factor_;
        direction_ = -direction_;
      } else if (factor_ < 0) {
        factor_ = -factor_;
        direction_ = -direction_;
      }
      factor_ = std::clamp(factor_, 0.0f, 1.0f);
      break;
  }
  Sample(factor_);
}

}  // namespace engine::ui
