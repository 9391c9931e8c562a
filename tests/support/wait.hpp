// Waiting in a test for what another thread delivers (a server's answer): frames are stepped until the
// answer is in. The bound is generous and only ends a test whose answer never comes, with a message; it
// is never what a test measures, so a loaded machine makes a test slower, not failing.
#pragma once
#include <functional>

namespace dorvana::testing {

// The least real time a wait allows before it gives up.
inline constexpr double kAnswerWaitSeconds = 60.0;

// Steps frames (with `step`) until `done` holds; false, with a test failure saying how long it waited,
// once max(real_seconds, kAnswerWaitSeconds) of real time have passed. A short sleep between frames
// keeps the loop from spinning while the answer is on its way.
bool StepUntilReal(const std::function<void()>& step, const std::function<bool()>& done,
                   double real_seconds = kAnswerWaitSeconds);

}  // namespace dorvana::testing
