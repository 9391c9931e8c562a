/*
 * Computes the ease curves and translates between them and their names. Evaluate clamps its input
 * once, so the helpers can count on t from 0 to 1. Many Out curves are the In curve turned round,
 * 1 - f(1 - t), and many InOut curves join a half-size In to a half-size Out. A new curve needs an
 * enumerator, a case in Evaluate and a row in kNames.
 */
#include "engine/tween/ease.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1 at t = 1 / 2.75;
// each later one shifts t to its own centre and adds its lowest value, 0.75, 0.9375 and then
// 0.984375.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float InOutPow(float t, int n) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                  : 1 - std::pow(2 - 2 * t, static_cast<float>(n)) / 2;
}

// A sine wave that grows as 2^(10(t-1)). The quarter-period shift puts the sine at -1 when t = 1,
// so the curve ends on 1. At t = 0 the formula leaves a small remainder, hence the early return.
float InElastic(float t, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = period / 4;
  return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / period);
}

// The size is written out, so it has to be raised along with a new row.
constexpr std::array<std::pair<std::string_view, Ease>, 32> kNames{{
    {"linear", Ease::linear},
    {"easeInQuad", Ease::easeInQuad}, {"easeOutQuad", Ease::easeOutQuad}, {"easeInOutQuad", Ease::easeInOutQuad},
    {"easeInCubic", Ease::easeInCubic}, {"easeOutCubic", Ease::easeOutCubic},
    {"easeInOutCubic", Ease::easeInOutCubic},
    {"easeInQuart", Ease::easeInQuart}, {"easeOutQuart", Ease::easeOutQuart},
    {"easeInOutQuart", Ease::easeInOutQuart},
    {"easeInQuint", Ease::easeInQuint}, {"easeOutQuint", Ease::easeOutQuint},
    {"easeInOutQuint", Ease::easeInOutQuint},
    {"easeInSine", Ease::easeInSine}, {"easeOutSine", Ease::easeOutSine}, {"easeInOutSine", Ease::easeInOutSine},
    {"easeInExpo", Ease::easeInExpo}, {"easeOutExpo", Ease::easeOutExpo}, {"easeInOutExpo", Ease::easeInOutExpo},
    {"easeInCirc", Ease::easeInCirc}, {"easeOutCirc", Ease::easeOutCirc}, {"easeInOutCirc", Ease::easeInOutCirc},
    {"easeInBounce", Ease::easeInBounce}, {"easeOutBounce", Ease::easeOutBounce},
    {"easeInOutBounce", Ease::easeInOutBounce},
    {"easeInBack", Ease::easeInBack}, {"easeOutBack", Ease::easeOutBack}, {"easeInOutBack", Ease::easeInOutBack},
    {"easeInElastic", Ease::easeInElastic}, {"easeOutElastic", Ease::easeOutElastic},
    {"easeInOutElastic", Ease::easeInOutElastic},
    {"spring", Ease::spring},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Beyond 1 the circular curves would take the root of a negative number and spring a fractional
  // power of one, both NaN.
  if (!(t > 0)) t = 0;  // also catches NaN
  if (t > 1) t = 1;
  switch (ease) {
    case Ease::linear: return t;
    case Ease::easeInQuad: return InPow(t, 2);
    case Ease::easeOutQuad: return OutPow(t, 2);
    case Ease::easeInOutQuad: return InOutPow(t, 2);
    case Ease::easeInCubic: return InPow(t, 3);
    case Ease::easeOutCubic: return OutPow(t, 3);
    case Ease::easeInOutCubic: return InOutPow(t, 3);
    case Ease::easeInQuart: return InPow(t, 4);
    case Ease::easeOutQuart: return OutPow(t, 4);
    case Ease::easeInOutQuart: return InOutPow(t, 4);
    case Ease::easeInQuint: return InPow(t, 5);
    case Ease::easeOutQuint: return OutPow(t, 5);
    case Ease::easeInOutQuint: return InOutPow(t, 5);
    case Ease::easeInSine: return 1 - std::cos(t * kPi / 2);
    case Ease::easeOutSine: return std::sin(t * kPi / 2);
    case Ease::easeInOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // 2^-10 is about 0.001, not 0, so the start is set by hand; easeOutExpo does the same for its
    // end.
    case Ease::easeInExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::easeOutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::easeInOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::easeInCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::easeOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::easeInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    case Ease::easeInBounce: return 1 - OutBounce(1 - t);
    case Ease::easeOutBounce: return OutBounce(t);
    case Ease::easeInOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // Negative until t = kBack / (kBack + 1), about 0.63: at t = 0.5 it gives about -0.088, the
    // pull back before the move.
    case Ease::easeInBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::easeOutBack: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::easeInOutBack: {
      // Each half is drawn at half size, so a larger constant keeps the overshoot near 0.1: t =
      // 0.25 gives about -0.1.
      const float s = kBack * 1.525f;
      const float u = 2 * t;
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      const float w = u - 2;
      return (w * w * ((s + 1) * w + s) + 2) / 2;
    }
    case Ease::easeInElastic: return InElastic(t, 0.3f);
    case Ease::easeOutElastic: return 1 - InElastic(1 - t, 0.3f);
    case Ease::easeInOutElastic:
      return t < 0.5f ? InElastic(2 * t, 0.45f) / 2 : 1 - InElastic(2 - 2 * t, 0.45f) / 2;
    // A fading sine is added to t and the sum scaled up early on. At t = 0.5 the wave is about
    // 0.657, times 1.6 gives 1.05, already past the end value.
    case Ease::spring: {
      if (t >= 1) return 1;
      const float wave = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t;
      return wave * (1 + 1.2f * (1 - t));
    }
  }
  // Reached only by a value outside the enumerators, which then acts as linear.
  return t;
}

// The match is exact, including case.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [n, e] : kNames)
    if (e == ease) return n;
  return "linear";
}

}  // namespace engine::tween
