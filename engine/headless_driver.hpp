// The headless driver: runs the frame loop with a fixed frame time, feeding a script of timed input,
// until a frame count, a scene, or the game's own quit. Used by the app and by whole-game tests.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class World;

struct DriverOptions {
  bool headless = true;
  int frames = -1;            // -1: until the game quits or the scene is reached (capped by max_frames)
  int max_frames = 36000;     // ten minutes of play at 60 frames per second
  double dt = 1.0 / 60.0;
  std::string until_scene;
  std::string input_file;
};

// Parses the driver's own options (--headless, --frames N, --dt S, --until-scene NAME, --input FILE).
// Unknown options are an error.
std::optional<DriverOptions> ParseDriverOptions(const std::vector<std::string>& args, std::string& error);
std::string DriverHelpText();

// One line of an input script:
//   at 3.5 tap 640 360        a tap at screen pixels
//   at 4.0 tap Ui/Popup/OK    a tap on the object at that path
//   at 5 press 100 200 / at 5.2 move 150 200 / at 5.4 release 150 200
//   at 9 back                 the back key
//   at 12 pause / at 14 resume
// Blank lines and lines starting with '#' are skipped.
struct ScriptEvent {
  enum class Kind { Tap, TapObject, Press, Move, Release, Back, Pause, Resume };
  double at = 0;
  Kind kind = Kind::Tap;
  Vec2 position;
  std::string path;
};

// Events sorted by time (stable), or nothing with an error naming the line.
std::optional<std::vector<ScriptEvent>> ParseInputScript(std::string_view text, std::string& error);

// Runs frames; returns the process exit code (0 clean).
int RunHeadless(World& world, const DriverOptions& options, std::vector<ScriptEvent> script);

}  // namespace engine
