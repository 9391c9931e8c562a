// A private X display for window tests: starts Xvfb on a free display number and points DISPLAY at it
// for the life of the object.
#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

namespace engine {
class World;
namespace window {
class Window;
}
}  // namespace engine

namespace dorvana::testing {

class XvfbDisplay {
 public:
  // Whether Xvfb is installed (on the PATH).
  static bool Installed();

  XvfbDisplay();  // started() tells whether it came up
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool started() const { return pid_ > 0 && !display_.empty(); }
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
  std::string previous_display_;
  bool had_display_ = false;
};

// Under Xvfb the accelerated renderer is Mesa's GL in software, whose driver keeps allocations to the end
// of the process that the leak checker reports; SDL's own software renderer draws the same window, onto the
// window's plain frame buffer.
void UseSoftwareRendering();
// A window over `world`, drawn by the software renderer, with its first events (shown, exposed, focus)
// taken so that its size has settled before a test's input follows; none, with `error`, when it did not open.
std::unique_ptr<engine::window::Window> OpenSoftwareWindow(engine::World& world, std::string& error);

}  // namespace dorvana::testing
