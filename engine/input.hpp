// Input of one frame: the primary press with screen positions, touches, the back key and application pause.
// Drivers and tests inject events; the world applies them at the start of a frame.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // screen pixels, origin bottom left
};

class Input {
 public:
  // Read by game code.
  bool GetMouseButtonDown() const { return pressed_; }   // primary press went down this frame
  bool GetMouseButtonUp() const { return released_; }    // primary press released this frame
  bool GetMouseButton() const { return held_; }
  Vec2 mousePosition() const { return position_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool BackPressed() const { return back_down_; }   // Escape went down this frame
  // Escape released this frame, after a press that came since the current scene was loaded: a release
  // whose press the scene did not see is no action of its own.
  bool BackReleased() const { return back_up_; }

  // Injected by drivers and tests; applied at the start of the next frame.
  void QueuePress(Vec2 screen);
  void QueueMove(Vec2 screen);
  void QueueRelease(Vec2 screen);
  void QueueTap(Vec2 screen);            // down in one frame, up in the next
  void QueueTapObject(std::string path); // a tap delivered to the object at that path
  void QueueBack();                      // down in one frame, up in the next
  void QueueBackKey(bool down);          // one edge of a held key (a window's Escape)
  void QueuePause(bool paused);
  // The back key held now was pressed for another scene: its release is not reported.
  void ForgetBackPress() { back_held_ = false; }

  // Applied by the world at the start of a frame.
  struct FrameEvents {
    std::vector<std::string> tapped_objects;
    std::vector<bool> pauses;
  };
  FrameEvents BeginFrame();

 private:
  enum class Kind { Press, Move, Release, Back, BackUp, TapObject, Pause };
  struct Event {
    Kind kind;
    Vec2 pos;
    std::string path;
    bool flag = false;
  };
  std::vector<Event> queue_;
  std::vector<Event> next_frame_;
  std::vector<Event> this_frame_;  // kept from frame to frame, as the other two
  bool pressed_ = false, released_ = false, held_ = false;
  bool back_down_ = false, back_up_ = false;
  bool back_held_ = false;  // pressed, not yet released, and seen by the current scene
  Vec2 position_;
  std::vector<Touch> touches_;
};

}  // namespace engine
