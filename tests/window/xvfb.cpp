/*
 * Starts an Xvfb process for window tests and opens windows drawn in software. The constructor
 * finds the program, spawns it, reads the chosen display number back through a pipe and only then
 * sets DISPLAY; the destructor puts DISPLAY back and ends the process. DISPLAY belongs to the
 * whole process, so the object must exist before SDL's video starts and outlive the windows shown
 * on it.
 */
#include "tests/window/xvfb.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/window/window_driver.hpp"

extern char** environ;

namespace dorvana::testing {
namespace {

// The first match in list order wins, and an empty result means not found. With "/a::/b" it tries
// /a, skips the empty entry, then tries /b.
std::string FindOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

bool XvfbDisplay::Installed() { return !FindOnPath("Xvfb").empty(); }

XvfbDisplay::XvfbDisplay() {
  const std::string program = FindOnPath("Xvfb");
  if (program.empty()) {
    error_ = "Xvfb is not installed";
    return;
  }
  // Xvfb picks a free display number itself and writes it to the descriptor given with -displayfd.
  int fds[2];
  if (::pipe(fds) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  // The pipe is made without close-on-exec, so the child inherits the write end under this same
  // number.
  const std::string fd_text = std::to_string(fds[1]);
  std::vector<std::string> args{program, "-displayfd", fd_text, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must stay unchanged until the spawn
  // returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    pid_ = -1;
    ::close(fds[0]);
    error_ = "Xvfb could not be started";
    return;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The ten seconds limit each wait, not the total. The number may come in pieces: "9" then "9\n"
  // gives "99" after the trim.
  while (::poll(&p, 1, 10000) > 0) {
    char buf[16];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    // Zero means end of file: with the parent's write end closed, an Xvfb that exits early ends
    // the loop at once.
    if (n <= 0) break;
    number.append(buf, static_cast<std::size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  // pid_ stays set here, so the destructor still ends the child but leaves DISPLAY alone.
  if (number.empty()) {
    error_ = "Xvfb did not report a display";
    return;
  }
  display_ = ":" + number;
  // Copied before setenv, which may invalidate the pointer; the flag tells an empty DISPLAY from
  // an unset one.
  if (const char* old = std::getenv("DISPLAY")) {
    had_display_ = true;
    previous_display_ = old;
  }
  ::setenv("DISPLAY", display_.c_str(), 1);
}

XvfbDisplay::~XvfbDisplay() {
  if (!display_.empty()) {
    if (had_display_) ::setenv("DISPLAY", previous_display_.c_str(), 1);
    else ::unsetenv("DISPLAY");
  }
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // Waiting reaps the child, so no zombie is left behind.
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

void UseSoftwareRendering() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::unique_ptr<engine::window::Window> OpenSoftwareWindow(engine::World& world, std::string& error) {
  UseSoftwareRendering();
  std::unique_ptr<engine::window::Window> window = engine::window::Window::Open(world, error);
  if (window) window->PumpEvents();
  return window;
}

}  // namespace dorvana::testing

// The D-Bus client library that SDL's video system starts keeps its connection data until the process
// ends (only dbus_shutdown frees it, which SDL does not call); that is not a fault of this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
