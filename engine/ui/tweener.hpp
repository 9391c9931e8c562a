// Base of the UI's tween components: a value from `from` to `to` over a duration after a delay, once, looped
// or ping-pong, played forward or backward, reset to its beginning, with one replaceable finish callback.
// It runs while enabled, on unscaled time, in frame step 5 with the other tweens.
#pragma once
#include <functional>

#include "engine/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/world.hpp"

namespace engine::ui {

class Tweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1.0f;
  float delay = 0.0f;
  Style style = Style::Once;
  tween::Ease method = tween::Ease::linear;

  // Plays towards `to` (forward) or towards `from` (backward) from the present factor.
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Puts the factor at the beginning of the present direction and applies it, without playing.
  void ResetToBeginning();
  bool isRunning() const { return enabled() && !finished_; }
  bool isForward() const { return direction_ > 0; }
  float tweenFactor() const { return factor_; }
  void set_tweenFactor(float f);

  // One callback: setting it replaces the one before.
  void SetOnFinished(std::function<void()> callback) { on_finished_ = std::move(callback); }

  void Awake() override;
  void OnEnable() override;
  void FrameStep(const TimeState& time) { Advance(static_cast<float>(time.unscaledDeltaTime)); }
  void Advance(float dt);
  // Applies the value at a factor (0 at `from`, 1 at `to`).
  void Sample(float factor);

 protected:
  virtual void OnSample(float eased) = 0;
  // For the subclasses' copies: settings, play state and the finish callback.
  void CopyTweener(const Tweener& other);

 private:
  float factor_ = 0.0f;
  float direction_ = 1.0f;
  float delay_left_ = 0.0f;
  bool finished_ = false;
  std::function<void()> on_finished_;
};

}  // namespace engine::ui
