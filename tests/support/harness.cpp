/*
 * Builds a world on its own empty data folder and drives it in fixed frames. Every way of stepping
 * ends in Step, which moves the wall clock before it ticks the world. The world owns that clock;
 * the harness only borrows it.
 */
#include "tests/support/harness.hpp"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace dorvana::testing {

namespace {
std::filesystem::path FreshDataDir() {
  static std::atomic<int> counter{0};
  // The process id separates concurrent test runs, the counter the harnesses within one process.
  auto dir = std::filesystem::temp_directory_path() /
             ("dorvana-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

Harness::Harness(HarnessOptions options) : options_(options) {
  engine::Log::SetEcho(options.echo_log);
  engine::WorldOptions wo;
  const auto data_dir = FreshDataDir();
  wo.settings.Set("data_dir", data_dir.string());
  if (!options.resources_dir.empty()) wo.settings.Set("resources_dir", options.resources_dir);
  wo.prefs = options.make_prefs ? options.make_prefs()
             : options.file_prefs ? engine::Prefs::OpenFile(data_dir / "prefs.sqlite") : engine::Prefs::InMemory();
  auto clock = std::make_unique<engine::ManualClock>(options.local_now);
  // Taken before the move below, which leaves `clock` null.
  clock_ = clock.get();
  wo.clock = std::move(clock);
  wo.seed = options.seed;
  world_ = std::make_unique<engine::World>(std::move(wo));
}

Harness::~Harness() {
  const auto data_dir = world_->settings().Get("data_dir");
  // The world goes before its folder, which may hold its open preferences file.
  world_.reset();
  std::error_code ec;
  std::filesystem::remove_all(data_dir, ec);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(options_.dt);
    world_->Tick(options_.dt);
  }
}

void Harness::StepSeconds(double seconds) {
  // The small subtraction absorbs rounding: a quotient of 6.0000000001 gives 6 frames, not 7.
  const int frames = static_cast<int>(std::ceil(seconds / options_.dt - 1e-9));
  Step(frames);
}

bool Harness::StepUntil(const std::function<bool()>& predicate, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (predicate()) return true;
    Step();
  }
  // Sees the effect of the last step; with max_frames 0 it is the only check.
  return predicate();
}

}  // namespace dorvana::testing
