/*
 * Collects injected events in a queue until BeginFrame sorts them into this frame or the next and
 * replays them in order onto the button, touch and back-key state. Object taps and pauses are
 * handed back to the caller instead. Pressed and released marks last one frame; held state carries
 * over.
 */
#include "engine/input.hpp"

namespace engine {

void Input::QueuePress(Vec2 screen) { queue_.push_back({Kind::Press, screen, {}, false}); }
void Input::QueueMove(Vec2 screen) { queue_.push_back({Kind::Move, screen, {}, false}); }
void Input::QueueRelease(Vec2 screen) { queue_.push_back({Kind::Release, screen, {}, false}); }
void Input::QueueTap(Vec2 screen) {
  queue_.push_back({Kind::Press, screen, {}, false});
  queue_.push_back({Kind::Release, screen, {}, true});  // flag: the release belongs to the next frame
}
void Input::QueueTapObject(std::string path) { queue_.push_back({Kind::TapObject, {}, std::move(path), false}); }
void Input::QueueBack() {
  queue_.push_back({Kind::Back, {}, {}, false});
  queue_.push_back({Kind::BackUp, {}, {}, true});
}
void Input::QueueBackKey(bool down) { queue_.push_back({down ? Kind::Back : Kind::BackUp, {}, {}, false}); }
void Input::QueuePause(bool paused) { queue_.push_back({Kind::Pause, {}, {}, paused}); }

Input::FrameEvents Input::BeginFrame() {
  FrameEvents out;
  pressed_ = released_ = back_down_ = back_up_ = false;
  // Age the touch of the previous frame.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

  // The lists swap their storage rather than give it up, so a frame with a touch allocates nothing.
  this_frame_.clear();
  // Releases put off by the last frame come first, ahead of newly queued events.
  std::swap(this_frame_, next_frame_);
  for (Event& e : queue_) {
    // A pause stores its on/off value in the same flag, so the kind is tested too.
    const bool deferred = (e.kind == Kind::Release || e.kind == Kind::BackUp) && e.flag;
    if (deferred) {
      e.flag = false;
      next_frame_.push_back(std::move(e));
    } else {
      this_frame_.push_back(std::move(e));
    }
  }
  queue_.clear();

  for (Event& e : this_frame_) {
    switch (e.kind) {
      case Kind::Press:
        pressed_ = held_ = true;
        position_ = e.pos;
        touches_.clear();
        touches_.push_back({0, TouchPhase::Began, e.pos});
        break;
      case Kind::Move:
        position_ = e.pos;
        for (Touch& t : touches_) {
          t.position = e.pos;
          // A touch that began this frame stays Began, so its start is not hidden by a move.
          if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
        break;
      case Kind::Release:
        released_ = true;
        held_ = false;
        position_ = e.pos;
        for (Touch& t : touches_) {
          t.position = e.pos;
          // The ended touch stays readable for this frame and is erased by the next BeginFrame.
          t.phase = TouchPhase::Ended;
        }
        break;
      case Kind::Back: back_down_ = back_held_ = true; break;
      case Kind::BackUp:
        // Counts only if the key was held, so nothing is reported after ForgetBackPress.
        back_up_ = back_up_ || back_held_;
        back_held_ = false;
        break;
      case Kind::TapObject: out.tapped_objects.push_back(std::move(e.path)); break;
      case Kind::Pause: out.pauses.push_back(e.flag); break;
    }
  }
  return out;
}

}  // namespace engine
