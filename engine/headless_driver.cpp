#include "engine/headless_driver.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <sstream>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

bool ParseDouble(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

std::string DriverHelpText() {
  return "  --headless            run without a window (the default: no window driver is built)\n"
         "  --frames N            stop after N frames\n"
         "  --dt SECONDS          fixed frame time (default 1/60)\n"
         "  --until-scene NAME    stop once the scene NAME has loaded\n"
         "  --input FILE          replay a script of timed touches, back-key presses and pauses\n";
}

std::optional<DriverOptions> ParseDriverOptions(const std::vector<std::string>& args, std::string& error) {
  DriverOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool has_value = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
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
      if (!ParseDouble(*v, o.dt) || !(o.dt > 0) || o.dt > 1) {
        error = "--dt needs a frame time in seconds above 0 and at most 1, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--until-scene") {
      auto v = next();
      if (!v) return std::nullopt;
      o.until_scene = *v;
    } else if (arg == "--input") {
      auto v = next();
      if (!v) return std::nullopt;
      o.input_file = *v;
    } else {
      error = "unknown option \"" + args[i] + "\" (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

std::optional<std::vector<ScriptEvent>> ParseInputScript(std::string_view text, std::string& error) {
  std::vector<ScriptEvent> events;
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    auto w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(line_no) + ": " + why;
      return std::nullopt;
    };
    ScriptEvent e;
    if (w.size() < 3 || w[0] != "at") return fail("expected \"at SECONDS ACTION ...\"");
    if (!ParseDouble(w[1], e.at) || e.at < 0) return fail("bad time \"" + w[1] + "\"");
    const std::string& action = w[2];
    auto xy = [&](std::size_t at) {
      double x = 0, y = 0;
      if (w.size() != at + 2 || !ParseDouble(w[at], x) || !ParseDouble(w[at + 1], y)) return false;
      e.position = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    };
    if (action == "tap") {
      if (w.size() == 4) {
        e.kind = ScriptEvent::Kind::TapObject;
        e.path = w[3];
      } else if (xy(3)) {
        e.kind = ScriptEvent::Kind::Tap;
      } else {
        return fail("tap takes X Y or an object path");
      }
    } else if (action == "press" || action == "move" || action == "release") {
      if (!xy(3)) return fail(action + " takes X Y");
      e.kind = action == "press" ? ScriptEvent::Kind::Press
               : action == "move" ? ScriptEvent::Kind::Move
                                  : ScriptEvent::Kind::Release;
    } else if (action == "back" && w.size() == 3) {
      e.kind = ScriptEvent::Kind::Back;
    } else if (action == "pause" && w.size() == 3) {
      e.kind = ScriptEvent::Kind::Pause;
    } else if (action == "resume" && w.size() == 3) {
      e.kind = ScriptEvent::Kind::Resume;
    } else {
      return fail("unknown action \"" + action + "\"");
    }
    events.push_back(std::move(e));
  }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return events;
}

int RunHeadless(World& world, const DriverOptions& options, std::vector<ScriptEvent> script) {
  bool reached = false;
  auto previous = world.on_scene_changed;
  world.on_scene_changed = [&](const std::string& name) {
    std::cout << "[scene] " << name << std::endl;
    if (previous) previous(name);
    if (!options.until_scene.empty() && name == options.until_scene) reached = true;
  };
  if (!options.until_scene.empty() && world.activeSceneName() == options.until_scene) reached = true;

  const int limit = options.frames >= 0 ? options.frames : options.max_frames;
  std::size_t next = 0;
  double elapsed = 0;
  int frame = 0;
  for (; frame < limit && !reached && !world.device().quit_requested(); ++frame) {
    while (next < script.size() && script[next].at <= elapsed + 1e-9) {
      const ScriptEvent& e = script[next++];
      Input& in = world.input();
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
    world.Tick(options.dt);
    elapsed += options.dt;
  }
  world.on_scene_changed = previous;
  if (!options.until_scene.empty() && !reached) {
    Log::Error("the scene \"" + options.until_scene + "\" was not reached in " + std::to_string(frame) + " frames");
    return 3;
  }
  return 0;
}

}  // namespace engine
