/*
 * Turns command line words and a script text into options and timed events, then steps the world
 * frame by frame with them. Each pass of the loop queues the events that are due, lets the pacer
 * wait, ticks the world and gives the screenshot taker its turn. For the length of a run the
 * world's scene callback is borrowed: through it the loop learns of scene visits, which restart
 * the clock of scene-relative events and count towards the goal. The parsers report bad input
 * through an error string and an empty result.
 */
#include "engine/headless_driver.hpp"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/log.hpp"
#include "engine/window/screenshots.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

// The whole text must be used up, so an empty text and "1.5s" both fail, though the latter has
// already written 1.5 to out. from_chars ignores the locale and accepts neither a leading plus nor
// leading spaces.
bool ParseDouble(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Strict like ParseDouble: "2.5" stops at the point and fails, and a number too large for an int
// fails with out unchanged.
bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Splits at any whitespace, so the carriage return of a Windows line ending vanishes and a blank
// line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

std::string DriverHelpText() {
  return "  --headless            run without a window (the default when there is no display)\n"
         "  --frames N            stop after N frames\n"
         "  --dt SECONDS          fixed frame time (default 1/60)\n"
         "  --until-scene NAME    stop once the scene NAME has loaded\n"
         "  --until-visit N       with --until-scene: stop at the Nth visit of that scene (default 1)\n"
         "  --input FILE          replay a script of timed touches, back-key presses and pauses\n"
         "  --realtime            pace every frame to the wall clock (otherwise only while a transfer is out)\n"
         "  --screenshot-dir DIR  save a PNG of the screen in DIR at each scene visit and each popup opened\n"
         "  --screenshot-every S  with --screenshot-dir: also every S seconds of play\n";
}

std::optional<DriverOptions> ParseDriverOptions(const std::vector<std::string>& args, std::string& error) {
  DriverOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool has_value = false;
    // "--dt=0.01" becomes "--dt" with the value "0.01". The cut is at the first equals sign, so a
    // value may contain more of them.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    // Taking the following argument advances the loop's own index, so an option calls this once at
    // most. That argument is taken even if it starts with dashes, while "--input=" gives an empty
    // value and leaves the next argument alone.
    auto next = [&]() -> std::optional<std::string> {
      if (has_value) return value;
      if (i + 1 < args.size()) return args[++i];
      error = "option " + arg + " needs a value";
      return std::nullopt;
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      auto v = next();
      if (!v) return std::nullopt;
      if (!ParseInt(*v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--dt") {
      auto v = next();
      if (!v) return std::nullopt;
      // Written as !(dt > 0) so that "nan", which from_chars accepts, is refused as well:
      // comparisons with it are false. Infinity is caught by the upper bound.
      if (!ParseDouble(*v, o.dt) || !(o.dt > 0) || o.dt > 1) {
        error = "--dt needs a frame time in seconds above 0 and at most 1, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--until-scene") {
      auto v = next();
      if (!v) return std::nullopt;
      o.until_scene = *v;
    } else if (arg == "--until-visit") {
      auto v = next();
      if (!v) return std::nullopt;
      if (!ParseInt(*v, o.until_visit) || o.until_visit < 1) {
        error = "--until-visit needs a visit number of 1 or more, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--input") {
      auto v = next();
      if (!v) return std::nullopt;
      o.input_file = *v;
    } else if (arg == "--realtime" && !has_value) {
      // A flag without a value: "--realtime=1" does not match here and ends as an unknown option.
      o.realtime = true;
    } else if (arg == "--screenshot-dir") {
      auto v = next();
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--screenshot-dir needs a folder";
        return std::nullopt;
      }
      o.screenshot_dir = *v;
    } else if (arg == "--screenshot-every") {
      auto v = next();
      if (!v) return std::nullopt;
      if (!ParseDouble(*v, o.screenshot_every) || !(o.screenshot_every > 0) || o.screenshot_every > 86400) {
        error = "--screenshot-every needs a number of seconds above 0, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else {
      // args[i] is still the word as typed, including an "=value" part already cut from arg.
      error = "unknown option \"" + args[i] + "\" (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the two options may come in either order.
  if (o.screenshot_every > 0 && o.screenshot_dir.empty()) {
    error = "--screenshot-every needs --screenshot-dir";
    return std::nullopt;
  }
  return o;
}

// Null stands for no screenshots; the frame loop tests for it before each use.
std::unique_ptr<window::Screenshots> MakeScreenshots(World& world, const DriverOptions& options) {
  if (options.screenshot_dir.empty()) return nullptr;
  window::ScreenshotOptions s;
  s.dir = options.screenshot_dir;
  s.every = options.screenshot_every;
  s.every_scene = options.screenshot_scene;
  s.is_popup = options.screenshot_popup;
  return std::make_unique<window::Screenshots>(world, std::move(s));
}

std::optional<std::vector<ScriptEvent>> ParseInputScript(std::string_view text, std::string& error) {
  std::vector<ScriptEvent> events;
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // One past the size marks the end, because pos equal to the size is still a last, empty line
    // after a closing newline. "a\nb" gives pos 2, then 4. An empty text is one blank line and
    // yields an empty script, not an error.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    auto w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(line_no) + ": " + why;
      return std::nullopt;
    };
    ScriptEvent e;
    // "at SECONDS ACTION ..." or "on SCENE +SECONDS ACTION ...": the words after the time are the action.
    std::size_t a = 2;
    if (w[0] == "at" && w.size() >= 3) {
      if (!ParseDouble(w[1], e.at) || e.at < 0) return fail("bad time \"" + w[1] + "\"");
    } else if (w[0] == "on" && w.size() >= 4) {
      e.scene = w[1];
      a = 3;
      // The plus is cut off before parsing since from_chars does not accept one; "+-1" passes the
      // sign test but is then refused as negative.
      if (w[2].size() < 2 || w[2][0] != '+' || !ParseDouble(std::string_view(w[2]).substr(1), e.at) || e.at < 0)
        return fail("bad time \"" + w[2] + "\" (a scene's time is written +SECONDS)");
    } else {
      return fail("expected \"at SECONDS ACTION ...\" or \"on SCENE +SECONDS ACTION ...\"");
    }
    // The word counts tested above guarantee that w[a] exists. "at 3.5 tap 640 360" has five
    // words, so a = 2 and args = 5 - 2 - 1 = 2.
    const std::string& action = w[a];
    const std::size_t args = w.size() - a - 1;
    auto xy = [&] {
      double x = 0, y = 0;
      if (args != 2 || !ParseDouble(w[a + 1], x) || !ParseDouble(w[a + 2], y)) return false;
      e.position = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    };
    if (action == "tap") {
      // A single word is an object path, so a path with spaces cannot be written in a script.
      if (args == 1) {
        e.kind = ScriptEvent::Kind::TapObject;
        e.path = w[a + 1];
      } else if (xy()) {
        e.kind = ScriptEvent::Kind::Tap;
      } else {
        return fail("tap takes X Y or an object path");
      }
    } else if (action == "press" || action == "move" || action == "release") {
      if (!xy()) return fail(action + " takes X Y");
      e.kind = action == "press" ? ScriptEvent::Kind::Press
               : action == "move" ? ScriptEvent::Kind::Move
                                  : ScriptEvent::Kind::Release;
    } else if (action == "back" && args == 0) {
      e.kind = ScriptEvent::Kind::Back;
    } else if (action == "pause" && args == 0) {
      e.kind = ScriptEvent::Kind::Pause;
    } else if (action == "resume" && args == 0) {
      e.kind = ScriptEvent::Kind::Resume;
    } else {
      return fail("unknown action \"" + action + "\"");
    }
    events.push_back(std::move(e));
  }
  // Events due in the same frame are queued in this order. Stability matters for equal times: a
  // press written before a release at the same second stays before it.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return events;
}

FramePacer::FramePacer()
    : FramePacer(
          [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FramePacer::FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

void FramePacer::BeforeFrame(double game_time, double dt, bool pace) {
  if (!pace) {
    // Forgetting the anchor keeps a lead that game time gained while unpaced from being waited off
    // once pacing returns.
    anchored_ = false;
    return;
  }
  if (!anchored_) {
    anchored_ = true;
    anchor_wall_ = now_();
    anchor_game_ = game_time;
  }
  // Anchored at wall 100 and game time 2.0 with dt 0.5, the first frame is due at 100.5 and the
  // next at 101. Measuring from the anchor keeps errors of single sleeps from adding up.
  const double due = anchor_wall_ + (game_time + dt - anchor_game_);
  // The clock is read again after each sleep, so one that returns early is followed by another. A
  // frame already late does not wait.
  for (double wait = due - now_(); wait > 0; wait = due - now_()) sleep_(wait);
}

namespace {

void Queue(Input& in, const ScriptEvent& e) {
  switch (e.kind) {
    case ScriptEvent::Kind::Tap: in.QueueTap(e.position); break;
    case ScriptEvent::Kind::TapObject: in.QueueTapObject(e.path); break;
    case ScriptEvent::Kind::Press: in.QueuePress(e.position); break;
    case ScriptEvent::Kind::Move: in.QueueMove(e.position); break;
    case ScriptEvent::Kind::Release: in.QueueRelease(e.position); break;
    case ScriptEvent::Kind::Back: in.QueueBack(); break;
    case ScriptEvent::Kind::Pause: in.QueuePause(true); break;
    case ScriptEvent::Kind::Resume: in.QueuePause(false); break;
  }
}

}  // namespace

int RunHeadless(World& world, const DriverOptions& options, std::vector<ScriptEvent> script) {
  FramePacer pacer;
  return RunHeadless(world, options, std::move(script), pacer);
}

// A scene active before the run raised no callback here, so it is counted as the first visit. With
// until_visit at 1 the loop then runs no frame at all.
SceneGoal::SceneGoal(const DriverOptions& options, const World& world)
    : scene_(options.until_scene), wanted_(options.until_visit) {
  if (!scene_.empty() && world.activeSceneName() == scene_) visits_ = 1;
}

void SceneGoal::Visited(const std::string& name) {
  if (!scene_.empty() && name == scene_) ++visits_;
}

int RunHeadless(World& world, const DriverOptions& options, std::vector<ScriptEvent> script, FramePacer& pacer) {
  // Adding dt repeatedly rounds: ten steps of 0.1 give slightly less than 1, and without this
  // margin an event at 1 would fire a frame late.
  constexpr double kEpsilon = 1e-9;
  SceneGoal goal(options, world);
  double elapsed = 0;
  double frame_end = 0;    // game time at the end of the frame being run
  double scene_start = 0;  // game time at the start of the first frame of the active scene's present visit
  std::unique_ptr<window::Screenshots> shots = MakeScreenshots(world, options);
  // Kept to be called from the new callback and put back after the loop. The callback refers to
  // locals of this function, so it must not stay installed after the return.
  auto previous = world.on_scene_changed;
  world.on_scene_changed = [&](const std::string& name) {
    std::cout << "[scene] " << name << std::endl;
    scene_start = frame_end;  // a load is carried out at the end of a frame: the next frame is the scene's first
    if (shots) shots->SceneChanged(name);
    if (previous) previous(name);
    goal.Visited(name);
  };

  // A frame count of 0 or more overrides max_frames, even when larger; 0 runs nothing.
  const int limit = options.frames >= 0 ? options.frames : options.max_frames;
  // One mark per event instead of a single position in the list, because a scene event may fall
  // due long after later entries. The mark also keeps it from firing again on another visit.
  std::vector<bool> fired(script.size(), false);
  int frame = 0;
  for (; frame < limit && !goal.reached() && !world.device().quit_requested(); ++frame) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      const ScriptEvent& e = script[i];
      if (fired[i]) continue;
      // With scene_start at 5.0, an event "on" that scene at +2.0 is due in the frame that starts
      // at 7.0.
      const bool due = e.scene.empty() ? e.at <= elapsed + kEpsilon
                                       : e.scene == world.activeSceneName() && scene_start + e.at <= elapsed + kEpsilon;
      if (!due) continue;
      fired[i] = true;
      Queue(world.input(), e);
    }
    pacer.BeforeFrame(elapsed, options.dt, options.realtime || world.WaitsInRealTime());
    // Must be set before the tick, since the scene callback reads it during the tick.
    frame_end = elapsed + options.dt;
    world.Tick(options.dt);
    elapsed += options.dt;
    if (shots) shots->AfterFrame();
  }
  world.on_scene_changed = previous;
  // Missing the wanted scene gives exit code 3, whether the frame limit or a quit ended the loop.
  // Without a wanted scene both endings give 0.
  if (goal.wanted() && !goal.reached()) {
    Log::Error("the scene \"" + options.until_scene + "\" (visit " + std::to_string(options.until_visit) +
               ") was not reached in " + std::to_string(frame) + " frames");
    return 3;
  }
  return 0;
}

}  // namespace engine
