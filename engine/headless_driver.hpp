// The headless driver: runs the frame loop with a fixed frame time, feeding a script of timed input,
// until a frame count, a scene, or the game's own quit. Used by the app and by whole-game tests.
// Frames run as fast as they can, except while the world waits on something in real time (an HTTP transfer):
// then each frame waits until the wall clock has caught up with game time, so that an answer arrives at the
// game time it would on a device. `realtime` paces every frame.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class World;
class SceneObject;

struct DriverOptions {
  bool headless = true;
  int frames = -1;            // -1: until the game quits or the scene is reached (capped by max_frames)
  int max_frames = 36000;     // ten minutes of play at 60 frames per second
  double dt = 1.0 / 60.0;
  std::string until_scene;
  int until_visit = 1;        // stop at this visit of until_scene (2: the first return to it)
  std::string input_file;
  bool realtime = false;      // pace every frame to the wall clock
  std::string screenshot_dir;         // save PNG screens there (see window/screenshots.hpp); empty: none
  double screenshot_every = 0;        // and every so many seconds of screenshot_scene (0: none)
  std::string screenshot_scene;       // the scene of the timed screens; empty: every scene
  std::function<bool(const SceneObject&)> screenshot_popup;  // which objects are popups (none: by name)
};

// Parses the driver's own options (--headless, --frames N, --dt S, --until-scene NAME, --until-visit N,
// --input FILE, --realtime, --screenshot-dir DIR, --screenshot-every S).
// Unknown options are an error.
std::optional<DriverOptions> ParseDriverOptions(const std::vector<std::string>& args, std::string& error);
std::string DriverHelpText();

namespace window {
class Screenshots;
}
// The screenshot taker the options ask for (none without --screenshot-dir); drivers call it after each frame.
std::unique_ptr<window::Screenshots> MakeScreenshots(World& world, const DriverOptions& options);

// One line of an input script:
//   at 3.5 tap 640 360        a tap at screen pixels
//   at 4.0 tap Ui/Popup/OK    a tap on the object at that path
//   at 5 press 100 200 / at 5.2 move 150 200 / at 5.4 release 150 200
//   at 9 back                 the back key
//   at 12 pause / at 14 resume
//   on MenuScene +2.0 tap Popup/OK    2 s after the first frame of a visit of that scene (each line once)
// Blank lines and lines starting with '#' are skipped.
struct ScriptEvent {
  enum class Kind { Tap, TapObject, Press, Move, Release, Back, Pause, Resume };
  double at = 0;        // seconds from the start, or from the scene's first frame when `scene` is set
  std::string scene;    // empty: `at` is absolute
  Kind kind = Kind::Tap;
  Vec2 position;
  std::string path;
};

// Events sorted by time (stable), or nothing with an error naming the line.
std::optional<std::vector<ScriptEvent>> ParseInputScript(std::string_view text, std::string& error);

// Keeps game time from running ahead of the wall clock while pacing is on. Before each frame the driver
// asks it to wait for the frame; pacing starts (anchored at that moment) whenever it is asked for, and game
// time after the anchor never gets ahead of wall time after it.
class FramePacer {
 public:
  using Now = std::function<double()>;          // wall clock, seconds
  using Sleep = std::function<void(double)>;    // waits that many seconds
  FramePacer();                                 // the steady clock and a real sleep
  FramePacer(Now now, Sleep sleep);

  // Called before a frame that takes game time from `game_time` to `game_time + dt`. With `pace` off, returns
  // at once and forgets the anchor; with it on, waits until the wall clock since the anchor has reached the
  // game time since it, the frame included.
  void BeforeFrame(double game_time, double dt, bool pace);

 private:
  Now now_;
  Sleep sleep_;
  bool anchored_ = false;
  double anchor_wall_ = 0;
  double anchor_game_ = 0;
};

// Runs frames; returns the process exit code (0 clean).
// Counts the visits of the driver's until_scene; true once the asked-for visit has begun.
class SceneGoal {
 public:
  SceneGoal(const DriverOptions& options, const World& world);
  void Visited(const std::string& name);
  bool reached() const { return !scene_.empty() && visits_ >= wanted_; }
  bool wanted() const { return !scene_.empty(); }

 private:
  std::string scene_;
  int wanted_ = 1;
  int visits_ = 0;
};

int RunHeadless(World& world, const DriverOptions& options, std::vector<ScriptEvent> script);
int RunHeadless(World& world, const DriverOptions& options, std::vector<ScriptEvent> script, FramePacer& pacer);

}  // namespace engine
