// Routines: C++20 coroutines advanced once per frame by the world.
//   engine::Routine Blink(...) { co_await engine::WaitSeconds(0.5); ... }
//   component.StartRoutine(Blink(...), "Blink");
// The body runs at once, inside StartRoutine, up to its first wait. No wait resumes in the frame it began.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/pool.hpp"

namespace engine {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    // Frames of routines come from the object pool, as their components do.
    DORVANA_POOLED_ALLOCATION
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Set by the awaitable the routine is suspended on: true once it may resume.
    std::function<bool()> resume_when;
    std::uint64_t wait_frame = 0;  // frame in which the wait began
    RoutineState* state = nullptr; // set by the scheduler when the routine is started
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine inside another starts it under the same component and waits until it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
  std::shared_ptr<RoutineState> child_;
};

// A started routine; reads as done once it has finished or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool done() const;
  explicit operator bool() const { return !state_.expired(); }
  const std::weak_ptr<RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Frame counter and clocks of the current world, for the awaitables.
std::uint64_t CurrentFrame();
double CurrentScaledTime();
double CurrentUnscaledTime();
}  // namespace detail

// Base of the awaitables: suspends until `ready` holds, never in the frame the wait began.
struct WaitCondition {
  std::function<bool()> ready;
  bool check_at_once = false;
  bool await_ready() const { return check_at_once && ready && ready(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait_frame = detail::CurrentFrame();
    h.promise().resume_when = std::move(ready);
  }
  void await_resume() const noexcept {}
};

// Scaled seconds: resumes at the first routine step where the scaled time since the wait began is at least d.
struct WaitSeconds : WaitCondition {
  explicit WaitSeconds(double seconds);
};
// Unscaled seconds.
struct WaitRealSeconds : WaitCondition {
  explicit WaitRealSeconds(double seconds);
};
// The next frame's routine step.
struct NextFrame : WaitCondition {
  NextFrame();
};
// Tested at once (no suspension when it already holds), then once per frame.
struct WaitUntil : WaitCondition {
  explicit WaitUntil(std::function<bool()> predicate);
};

}  // namespace engine
