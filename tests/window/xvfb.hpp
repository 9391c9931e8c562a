// A private X display for window tests: starts Xvfb on a free display number and points DISPLAY at it
// for the life of the object.
#pragma once
#include <sys/types.h>

#include <string>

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

}  // namespace dorvana::testing
