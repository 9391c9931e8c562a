// Ease curves: each reshapes normalised time t in [0, 1] into a progress value (0 at t = 0, 1 at t = 1;
// back, elastic and spring overshoot in between). Looked up by the names game code passes.
#pragma once
#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease {
  linear,
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
  spring,
};

float Evaluate(Ease ease, float t);
// The ease with that name ("easeOutExpo", "linear", ...); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine::tween
