// Frame loop costs: one frame over many idle components, and routines waiting on time.
#include <benchmark/benchmark.h>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace {

class Idle : public engine::Component {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

void BM_FrameOf2000IdleComponents(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  for (int i = 0; i < 2000; ++i) world.CreateObject("o" + std::to_string(i)).AddComponent<Idle>();
  // Run before the timed loop, so that start work stays out of the measured frames.
  world.Tick(1.0 / 60);  // every component has started
  for (auto _ : state) world.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameOf2000IdleComponents)->Unit(benchmark::kMicrosecond);

// Never finishes, so the number of routines stays constant; at 1/60 s a frame one wait spans about
// 60,000 frames.
engine::Routine WaitForever() {
  for (;;) co_await engine::WaitSeconds(1000);
}

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  auto& c = world.CreateObject("r").AddComponent<Idle>();
  // One component owns all 1000 routines, so the waits outweigh its single Update.
  for (int i = 0; i < 1000; ++i) c.StartRoutine(WaitForever());
  // No tick runs before timing here, so the first measured frame is also the world's first.
  for (auto _ : state) world.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
