/*
 * Supplies the conditions that suspended routines wait on. Awaiting a routine starts it through
 * the World under the parent's component and gives the parent a predicate that turns true when the
 * child is done. The timed waits note the clock when constructed and compare against it at each
 * check.
 */
#include "engine/routine.hpp"

#include <exception>

#include "engine/log.hpp"
#include "engine/routine_state.hpp"
#include "engine/world.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrowing inside the handler recovers the exception's type, so its message can be logged.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

bool Routine::await_suspend(Handle parent) {
  // The child runs under the component that runs the parent.
  World& w = World::Get();
  RoutineState* parent_state = parent.promise().state;
  Component* owner = parent_state ? parent_state->owner.get() : nullptr;
  if (!owner) {
    Log::Warning("a routine awaited another outside a running routine; it is not started");
    return false;
  }
  child_ = w.StartRoutine(*owner, std::move(*this), {});
  // Returning false resumes the parent at once, so a child that finished while starting costs no
  // wait.
  if (!child_ || child_->done) return false;
  // Held weakly, so the parent's predicate does not keep the child's state alive; a vanished state
  // counts as done.
  std::weak_ptr<RoutineState> child = child_;
  parent.promise().wait_frame = detail::CurrentFrame();
  parent.promise().resume_when = [child] {
    auto c = child.lock();
    return !c || c->done;
  };
  return true;
}

bool RoutineHandle::done() const {
  auto s = state_.lock();
  return !s || s->done;
}

namespace detail {
std::uint64_t CurrentFrame() { return World::Get().time().frameCount; }
double CurrentScaledTime() { return World::Get().time().time; }
double CurrentUnscaledTime() { return World::Get().time().unscaledTime; }
}  // namespace detail

// Frame times are sums of dt; a tolerance keeps "1 s at 60 frames per second" at frame 60, not 61.
constexpr double kTimeEpsilon = 1e-9;

// Zero or negative seconds are ready at the first check.
WaitSeconds::WaitSeconds(double seconds) {
  const double start = detail::CurrentScaledTime();
  ready = [start, seconds] { return detail::CurrentScaledTime() - start >= seconds - kTimeEpsilon; };
}

WaitRealSeconds::WaitRealSeconds(double seconds) {
  const double start = detail::CurrentUnscaledTime();
  ready = [start, seconds] { return detail::CurrentUnscaledTime() - start >= seconds - kTimeEpsilon; };
}

NextFrame::NextFrame() {
  ready = [] { return true; };
}

WaitUntil::WaitUntil(std::function<bool()> predicate) {
  ready = std::move(predicate);
  check_at_once = true;
}

}  // namespace engine
