// Value tweens of transforms: move, scale and rotate, to / from / by, by time or speed, with delays, eases,
// loops and completion notices sent by method name. One manager per world advances them all in frame step 5.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/world.hpp"

namespace engine::tween {

enum class LoopType { none, loop, pingPong };
enum class Kind { Move, Scale, Rotate };
enum class Mode { To, From, By };

using TweenId = std::uint64_t;

// What one tween call asks for. Only the axes given take part: `value` sets all three, x / y / z one each
// (a later single axis overrides the same axis of `value`).
struct Args {
  std::optional<Vec3> value;
  std::optional<float> x, y, z;
  float time = 1.0f;
  std::optional<float> speed;  // units (degrees for rotations) per second; replaces time when given
  float delay = 0.0f;
  Ease ease = Ease::easeOutExpo;
  LoopType loop = LoopType::none;
  bool isLocal = false;  // moves and rotations: local space; world space otherwise (scales are always local)
  MethodName oncomplete;                  // method sent to the completion target when a non-looping tween ends
  Ref<SceneObject> oncompletetarget;      // unset: the tweened object; one gone by the end: nobody
  MessageArg oncompleteparams;
  std::function<void()> on_complete;      // for engine callers; runs after the message

  Args& with_value(Vec3 v) { value = v; return *this; }
  Args& with_time(float t) { time = t; return *this; }
  Args& with_speed(float s) { speed = s; return *this; }
  Args& with_delay(float d) { delay = d; return *this; }
  Args& with_ease(Ease e) { ease = e; return *this; }
  // Unknown names fall back to linear with a warning line.
  Args& with_ease(std::string_view name);
  Args& with_loop(LoopType l) { loop = l; return *this; }
  Args& local(bool on = true) { isLocal = on; return *this; }
  Args& on_complete_message(std::string_view method, Ref<SceneObject> target = {}, MessageArg arg = {}) {
    oncomplete = MethodName(method);
    oncompletetarget = std::move(target);
    oncompleteparams = std::move(arg);
    return *this;
  }
};

struct Tween {
  TweenId id = 0;
  Ref<SceneObject> target;
  Kind kind = Kind::Move;
  Mode mode = Mode::To;
  std::uint8_t axes = 0;  // bit 0 x, bit 1 y, bit 2 z
  bool isLocal = false;
  Vec3 value{};           // as given: a target, a start or an amount
  Vec3 from{}, to{};      // fixed when the tween starts running
  float time = 0;
  std::optional<float> speed;
  double delay_left = 0;
  double elapsed = 0;
  Ease ease = Ease::linear;
  LoopType loop = LoopType::none;
  bool started = false;
  bool dead = false;
  MethodName oncomplete;
  Ref<SceneObject> oncompletetarget;
  MessageArg oncompleteparams;
  std::function<void()> on_complete;
};

class TweenManager : public System {
 public:
  TweenId Add(SceneObject& target, Kind kind, Mode mode, const Args& args);
  // Removes every tween of the object (of one kind when given); none of their completions run.
  void Stop(const SceneObject& target);
  void Stop(const SceneObject& target, Kind kind);
  void Stop(TweenId id);
  void StopAll();
  std::size_t Count(const SceneObject& target) const;
  std::size_t size() const;
  bool IsRunning(TweenId id) const;

  void Animate(double dt) override;

 private:
  void Begin(Tween& t, SceneObject& o, std::size_t index);
  static void Apply(const Tween& t, SceneObject& o, float progress, bool at_end = false);
  Vec3 Current(const Tween& t, const SceneObject& o) const;

  std::vector<Tween> tweens_;
  struct Completion {
    Ref<SceneObject> target;
    MethodName method;
    MessageArg arg;
    std::function<void()> callback;
  };
  // Two lists that trade places each step, keeping their storage: completions allocate nothing.
  std::vector<Completion> completions_;
  std::vector<Completion> delivering_;
  // Set while the step hands out completions: a tween started by one must not move the list being read.
  bool delivering_now_ = false;
  TweenId next_id_ = 0;
};

TweenManager& Manager();

TweenId MoveTo(SceneObject& o, const Args& args);
TweenId MoveTo(SceneObject& o, Vec3 position, float time);
TweenId MoveFrom(SceneObject& o, const Args& args);
TweenId MoveBy(SceneObject& o, const Args& args);
TweenId ScaleTo(SceneObject& o, const Args& args);
TweenId ScaleTo(SceneObject& o, Vec3 scale, float time);
TweenId ScaleFrom(SceneObject& o, const Args& args);
// Multiplies the present scale, axis by axis.
TweenId ScaleBy(SceneObject& o, const Args& args);
// Euler angles in degrees.
TweenId RotateTo(SceneObject& o, const Args& args);
TweenId RotateFrom(SceneObject& o, const Args& args);
// Amounts in full turns (1 = 360 degrees), as the game gives its endless spins.
TweenId RotateBy(SceneObject& o, const Args& args);
void Stop(const SceneObject& o);
void Stop(const SceneObject& o, Kind kind);
std::size_t Count(const SceneObject& o);

}  // namespace engine::tween
