// The kitchen's costs: one frame step of a busy restaurant (time and heap allocations per frame after
// warm-up, with the game's file-backed preferences), and a whole normal stage played by the bot at
// 1/60 s steps (simulated time over wall time).
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.hpp"

#include <chrono>

#include "engine/log.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/stage_runner.hpp"


namespace {

using dorvana::testing::KitchenSession;
using dorvana::testing::StageRunOptions;

// A restaurant at its busiest: every upgrade and pet owned, three hands, played by the bot until the
// tables and the line are full, then the kitchen's frame step alone.
void BM_KitchenFrameFullRestaurant(benchmark::State& state) {
  engine::Log::SetEcho(false);
  StageRunOptions options;
  options.stage = 10003;  // a ranking stage: every food and station, waves that start again
  options.file_prefs = true;
  KitchenSession session(options);
  if (!session.ready()) {
    state.SkipWithError("the stage cannot be entered");
    return;
  }
  UserManager* user = UserManager::Instance();
  for (int i = 0; i < UserManager::MAX_PET; ++i) user->SetPet(i, 1);
  for (int frame = 0; frame < 60 * 30; ++frame)
    if (!session.Step(true)) break;
  SpriteManager* kitchen = session.kitchen();
  if (!kitchen) {
    state.SkipWithError("the kitchen is not playing");
    return;
  }
  // Play on as a continue would, so that the frame step measured is one of play.
  kitchen->gameOverFlag = kitchen->timeOverFlag = false;
  kitchen->missGuest = 0;
  kitchen->set_enabled(true);
  for (int i = 0; i < 60; ++i) kitchen->FrameStep();  // warm-up
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = BenchAllocations();
    kitchen->FrameStep();
    allocations += BenchAllocations() - before;
    ++frames;
  }
  int guests = 0;
  for (const GuestInfo& g : kitchen->Guest_Sprite) guests += g.exist ? 1 : 0;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["guests"] = guests;
}
BENCHMARK(BM_KitchenFrameFullRestaurant)->Unit(benchmark::kMicrosecond);

void BM_StageSimulated(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double simulated = 0;
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    StageRunOptions options;
    options.stage = 4;
    const auto run = dorvana::testing::RunStage(options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += run.frames / 60.0;
  }
  state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_StageSimulated)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
