/*
 * Steps the caller's frames until its condition holds, and fails the test once the real-time limit
 * has passed; a shorter limit, such as 5 seconds, is raised to kAnswerWaitSeconds.
 */
#include "tests/support/wait.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace dorvana::testing {

bool StepUntilReal(const std::function<void()>& step, const std::function<bool()>& done, double real_seconds) {
  const double limit = std::max(real_seconds, kAnswerWaitSeconds);
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::duration<double>(limit);
  long frames = 0;
  // Asked before the clock, so a condition that already holds steps no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ADD_FAILURE() << "gave up waiting for an answer after " << limit << " s of real time and " << frames
                    << " frames";
      return false;
    }
    step();
    ++frames;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace dorvana::testing
