/*
 * Moves, scales and rotates scene objects over time. Add records a tween, Animate waits out its
 * delay, and Begin then fixes its start and end values, which Apply blends between in each step.
 * Tweens are only marked dead when they end or are stopped, and Animate erases them after its
 * loop. Completions are queued in the loop and delivered after that erasure, so their handlers may
 * add or stop tweens without disturbing the walk.
 */
#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"

namespace engine::tween {
namespace {

// Frame times are sums of fixed steps; a boundary reached up to rounding counts as reached.
constexpr double kEpsilon = 1e-9;

// Index i goes with bit 1 << i of a tween's axes mask: x is 1, y is 2 and z is 4.
float Axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
void SetAxis(Vec3& v, int i, float f) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = f; }

// An object without a parent has nothing to convert, so its local and world angles are the same.
float ParentRotationZ(const SceneObject& o) { return o.parent() ? o.parent()->transform().worldRotationZ() : 0.0f; }

}  // namespace

Args& Args::with_ease(std::string_view name) {
  if (auto e = EaseFromName(name)) {
    ease = *e;
  } else {
    Log::Warning("tween: unknown ease \"" + std::string(name) + "\", using linear");
    ease = Ease::linear;
  }
  return *this;
}

TweenManager& Manager() { return World::Get().GetSystem<TweenManager>(); }

// Returns 0 and adds nothing when no axis has a value. The object is not touched until the first
// Animate after its delay, so the start value is read then, not here.
TweenId TweenManager::Add(SceneObject& target, Kind kind, Mode mode, const Args& args) {
  Tween t;
  if (args.value) {
    t.value = *args.value;
    t.axes = 7;
  }
  // Single axes override the vector: value (1, 2, 3) with y = 5 gives (1, 5, 3). With y alone,
  // only y is tweened and the mask is 2.
  if (args.x) { t.value.x = *args.x; t.axes |= 1; }
  if (args.y) { t.value.y = *args.y; t.axes |= 2; }
  if (args.z) { t.value.z = *args.z; t.axes |= 4; }
  if (t.axes == 0) {
    Log::Warning("tween: no value given for \"" + target.name() + "\"");
    return 0;
  }
  t.id = ++next_id_;
  t.target = target.ref();
  t.kind = kind;
  t.mode = mode;
  // Scale is read and written only as local scale.
  t.isLocal = args.isLocal || kind == Kind::Scale;
  // A negative or non-finite time becomes 0, which sets the end value in the first step.
  t.time = std::isfinite(args.time) ? std::max(0.0f, args.time) : 0.0f;
  t.speed = args.speed;
  t.delay_left = std::isfinite(args.delay) ? std::max(0.0f, args.delay) : 0.0f;
  t.ease = args.ease;
  t.loop = args.loop;
  t.oncomplete = args.oncomplete;
  t.oncompletetarget = args.oncompletetarget;
  t.oncompleteparams = args.oncompleteparams;
  t.on_complete = args.on_complete;
  tweens_.push_back(std::move(t));
  // No more tweens can end in a step than there are: the completion lists grow with the tween list, here,
  // and never in the step.
  // The list being delivered catches up after the delivery.
  if (completions_.capacity() < tweens_.capacity()) completions_.reserve(tweens_.capacity());
  if (!delivering_now_ && delivering_.capacity() < tweens_.capacity()) delivering_.reserve(tweens_.capacity());
  return next_id_;
}

// Gives the value in the space the tween works in. A world rotation is the local angles with the
// parent's world z added; x and y stay local.
Vec3 TweenManager::Current(const Tween& t, const SceneObject& o) const {
  const Transform& tr = o.transform();
  switch (t.kind) {
    case Kind::Move: return t.isLocal ? tr.localPosition() : tr.position();
    case Kind::Scale: return tr.localScale();
    case Kind::Rotate: {
      Vec3 e = tr.localEulerAngles();
      if (!t.isLocal) e.z += ParentRotationZ(o);
      return e;
    }
  }
  return {};
}

// The match is by kind, not by axis: starting a move on y also ends a running move on x. The
// replaced tween sends no completion.
void TweenManager::Begin(Tween& t, SceneObject& o, std::size_t index) {
  // Same-kind tweens already running on the object give way to this one; delayed ones keep waiting.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& other = tweens_[i];
    if (i != index && !other.dead && other.started && other.kind == t.kind && other.target.get() == &o)
      other.dead = true;
  }
  const Vec3 current = Current(t, o);
  // Axes outside the mask keep equal ends, so they add nothing to the distance used for speed.
  t.from = current;
  t.to = current;
  for (int i = 0; i < 3; ++i) {
    if (!(t.axes & (1 << i))) continue;
    const float v = Axis(t.value, i);
    switch (t.mode) {
      // Rotation angles are taken as given, with no search for the shorter way: from 350 to 10
      // turns back through 340 degrees.
      case Mode::To: SetAxis(t.to, i, v); break;
      // The current value stays as the end, and the object jumps to the given one when the delay
      // is over.
      case Mode::From: SetAxis(t.from, i, v); break;
      // An offset for a move, a factor for a scale and whole turns for a rotation: scale 2 by 1.5
      // ends at 3, and a rotation by 0.25 adds 90 degrees.
      case Mode::By:
        if (t.kind == Kind::Move) SetAxis(t.to, i, Axis(current, i) + v);
        else if (t.kind == Kind::Scale) SetAxis(t.to, i, Axis(current, i) * v);
        else SetAxis(t.to, i, Axis(current, i) + v * 360.0f);
        break;
    }
  }
  // Speed overrides time: 6 units at speed 3 take 2 seconds. A speed that is zero, negative or not
  // finite gives time 0, a jump to the end.
  if (t.speed) {
    const float distance = (t.to - t.from).Length();
    t.time = (*t.speed > 0 && std::isfinite(*t.speed)) ? distance / *t.speed : 0.0f;
  }
  t.started = true;
  t.elapsed = 0;
  if (t.mode == Mode::From) Apply(t, o, 0.0f);
}

// Reads the whole vector, changes only the masked axes and writes it back, so other code can go on
// driving the remaining axes.
void TweenManager::Apply(const Tween& t, SceneObject& o, float progress, bool at_end) {
  Transform& tr = o.transform();
  Vec3 v;
  switch (t.kind) {
    case Kind::Move: v = t.isLocal ? tr.localPosition() : tr.position(); break;
    case Kind::Scale: v = tr.localScale(); break;
    case Kind::Rotate:
      v = tr.localEulerAngles();
      if (!t.isLocal) v.z += ParentRotationZ(o);
      break;
  }
  for (int i = 0; i < 3; ++i) {
    if (!(t.axes & (1 << i))) continue;
    const float a = Axis(t.from, i), b = Axis(t.to, i);
    // At the end the value is set exactly, not by a lerp that may miss it by rounding.
    SetAxis(v, i, at_end ? b : a + (b - a) * progress);
  }
  switch (t.kind) {
    case Kind::Move:
      if (t.isLocal) tr.set_localPosition(v);
      else tr.set_position(v);
      break;
    case Kind::Scale: tr.set_localScale(v); break;
    case Kind::Rotate:
      // Undoes the parent's angle added above. It is read afresh in each step, so a world rotation
      // holds its course while the parent turns.
      if (!t.isLocal) v.z -= ParentRotationZ(o);
      tr.set_localEulerAngles(v);
      break;
  }
}

void TweenManager::Animate(double dt) {
  const std::size_t n = tweens_.size();  // tweens added by completions start next frame
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    SceneObject* o = t.target.get();
    // The tween ends here without a completion.
    if (!o || o->destroyed()) {
      t.dead = true;
      continue;
    }
    if (!o->activeInHierarchy()) continue;  // paused until the object is active again
    double step = dt;
    if (!t.started) {
      t.delay_left -= step;
      if (t.delay_left > kEpsilon) continue;
      // The part of the step left after the delay counts as play time. A delay of 0.05 with steps
      // of 0.02 runs out in the third step, which then plays 0.01; without a delay the whole step
      // is played.
      step = std::max(0.0, -t.delay_left);
      Begin(t, *o, i);
    }
    if (t.time <= 0) {
      // Nothing to interpolate: the end value, and (unless looping) the completion in this step.
      Apply(t, *o, 1.0f, true);
      // A looping tween with no duration sets its end value in each step until it is stopped or
      // replaced.
      if (t.loop != LoopType::none) continue;
    } else {
      t.elapsed += step;
      const double time = t.time;
      if (t.loop == LoopType::none) {
        if (t.elapsed + kEpsilon < time) {
          Apply(t, *o, Evaluate(t.ease, static_cast<float>(t.elapsed / time)));
          continue;
        }
        Apply(t, *o, 1.0f, true);
      } else if (t.loop == LoopType::loop) {
        // The remainder carries over, so the loop keeps its pace: with time 1, an elapsed 1.1 goes
        // on from 0.1.
        t.elapsed = std::fmod(t.elapsed, time);
        Apply(t, *o, Evaluate(t.ease, static_cast<float>(t.elapsed / time)));
        continue;
      } else {
        // One cycle is there and back. With time 2, an elapsed 3 gives f = 1.5, folded to 0.5 on
        // the way back, so the return retraces the same curve.
        t.elapsed = std::fmod(t.elapsed, 2 * time);
        double f = t.elapsed / time;
        if (f > 1) f = 2 - f;
        Apply(t, *o, Evaluate(t.ease, static_cast<float>(f)));
        continue;
      }
    }
    // Only tweens that do not loop get this far.
    t.dead = true;
    if (!t.oncomplete.empty() || t.on_complete) {
      // A notice addressed to another object that has gone since reaches nobody, not the tweened object.
      Ref<SceneObject> to = t.oncompletetarget.unset() ? t.target : t.oncompletetarget;
      completions_.push_back({std::move(to), t.oncomplete, t.oncompleteparams, t.on_complete});
    }
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  if (completions_.empty()) return;
  // A completion may start tweens whose own completions come in a later step.
  delivering_.clear();
  // Swapping leaves completions_ empty for new entries and keeps the storage of both lists.
  delivering_.swap(completions_);
  // While this is set, Add does not reserve delivering_, as that could move the entries being
  // walked.
  delivering_now_ = true;
  // The message goes out before the callback. Its target is checked at this point because an
  // earlier handler may have destroyed it; the callback runs even when the target is gone.
  for (Completion& c : delivering_) {
    if (!c.method.empty())
      if (SceneObject* target = c.target.get(); target && !target->destroyed()) target->SendMessage(c.method, c.arg);
    if (c.callback) c.callback();
  }
  delivering_now_ = false;
  delivering_.clear();
  if (delivering_.capacity() < tweens_.capacity()) delivering_.reserve(tweens_.capacity());
}

// Stopping leaves the object where it is and sends no completion, but one already taken for
// delivery still arrives. The entry stays in the list, marked dead, until the next Animate erases
// it.
void TweenManager::Stop(const SceneObject& target) {
  for (Tween& t : tweens_)
    if (t.target.get() == &target) t.dead = true;
}

void TweenManager::Stop(const SceneObject& target, Kind kind) {
  for (Tween& t : tweens_)
    if (t.target.get() == &target && t.kind == kind) t.dead = true;
}

void TweenManager::Stop(TweenId id) {
  for (Tween& t : tweens_)
    if (t.id == id) t.dead = true;
}

void TweenManager::StopAll() {
  for (Tween& t : tweens_) t.dead = true;
}

// Tweens still waiting out their delay are counted too.
std::size_t TweenManager::Count(const SceneObject& target) const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.dead && t.target.get() == &target; }));
}

// A tween whose object has been removed is over, though the next step is the one that takes it out.
std::size_t TweenManager::size() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead && t.target.get(); }));
}

// Also true during the delay, before the tween has moved anything.
bool TweenManager::IsRunning(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return t.id == id && !t.dead && t.target.get(); });
}

// These functions only choose the kind and mode and leave the checks to Add. The forms that take a
// vector tween all three axes.
TweenId MoveTo(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Move, Mode::To, a); }
TweenId MoveTo(SceneObject& o, Vec3 p, float time) { return MoveTo(o, Args{}.with_value(p).with_time(time)); }
TweenId MoveFrom(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Move, Mode::From, a); }
TweenId MoveBy(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Move, Mode::By, a); }
TweenId ScaleTo(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Scale, Mode::To, a); }
TweenId ScaleTo(SceneObject& o, Vec3 s, float time) { return ScaleTo(o, Args{}.with_value(s).with_time(time)); }
TweenId ScaleFrom(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Scale, Mode::From, a); }
TweenId ScaleBy(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Scale, Mode::By, a); }
TweenId RotateTo(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Rotate, Mode::To, a); }
TweenId RotateFrom(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Rotate, Mode::From, a); }
TweenId RotateBy(SceneObject& o, const Args& a) { return Manager().Add(o, Kind::Rotate, Mode::By, a); }
void Stop(const SceneObject& o) { Manager().Stop(o); }
void Stop(const SceneObject& o, Kind kind) { Manager().Stop(o, kind); }
std::size_t Count(const SceneObject& o) { return Manager().Count(o); }

}  // namespace engine::tween
