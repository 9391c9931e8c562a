// Test harness: a fresh world with in-memory preferences, a manual wall clock and a captured log,
// stepped in fixed frames, with touches, back-key presses and application pause injected between frames.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace dorvana::testing {

struct HarnessOptions {
  double dt = 1.0 / 60.0;
  engine::DateTime local_now = engine::DateTime::FromCivil(2026, 1, 1, 12);
  std::uint64_t seed = 12345;
  bool echo_log = false;  // also print log lines
  bool file_prefs = false;  // preferences in an SQLite file of the data folder, as the game keeps them
  // Makes the preferences store instead (a test's recording store); file_prefs is then not used.
  std::function<std::unique_ptr<engine::Prefs>()> make_prefs = nullptr;
  std::string resources_dir = {};  // the game's data from another folder (empty: the repository's resources/)
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  engine::World& world() { return *world_; }
  engine::ManualClock& clock() { return *clock_; }  // owned by the world
  engine::LogCapture& log() { return log_; }
  engine::Settings& settings() { return world_->settings(); }

  // Advances n frames of dt seconds; the wall clock advances with them.
  void Step(int frames = 1);
  // Advances whole frames until at least `seconds` of frame time have passed.
  void StepSeconds(double seconds);
  // Steps until the predicate holds (true) or max_frames have passed (false).
  bool StepUntil(const std::function<bool()>& predicate, int max_frames = 600);

  void LoadSceneNow(const std::string& name) { world_->LoadSceneNow(name); }
  void Tap(engine::Vec2 screen) { world_->input().QueueTap(screen); }
  void TapObject(const std::string& path) { world_->input().QueueTapObject(path); }
  void Back() { world_->input().QueueBack(); }
  void Pause(bool paused) { world_->input().QueuePause(paused); }

  double dt() const { return options_.dt; }

 private:
  HarnessOptions options_;
  engine::LogCapture log_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<engine::World> world_;
};

}  // namespace dorvana::testing
