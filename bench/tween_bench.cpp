/*
 * Times one step of the tween manager while 1,000 looping tweens run. The world keeps its
 * preferences in memory, the objects and tweens are made once before timing, and the loop then
 * calls Animate with a fixed sixtieth of a second. Since each tween loops, the load stays the same
 * however many iterations are run.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

namespace {

// 1,000 endless tweens (moves, scales and spins, some under parents) advanced by one frame step.
// Target: under 100 microseconds per step.
void BM_TweenStep1000(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::WorldOptions options;
  options.prefs = engine::Prefs::InMemory();
  engine::World world(std::move(options));
  using namespace engine::tween;
  engine::SceneObject& parent = world.CreateObject("Kitchen");
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject& o = world.CreateObject("Guest" + std::to_string(i), i % 2 ? &parent : nullptr);
    Args a;
    a.time = 1.5f + static_cast<float>(i % 7) * 0.1f;
    a.loop = LoopType::pingPong;
    // i % 3 picks both the curve and the kind of tween below, so moves are linear while scales and
    // spins bounce.
    a.ease = i % 3 ? Ease::easeOutBounce : Ease::linear;
    switch (i % 3) {
      case 0: MoveTo(o, a.with_value({static_cast<float>(i), 5, 0})); break;
      case 1: ScaleTo(o, a.with_value({2, 2, 1})); break;
      default: RotateBy(o, a.with_value({0, 0, -10}).with_loop(LoopType::loop)); break;
    }
  }
  TweenManager& manager = world.GetSystem<TweenManager>();
  manager.Animate(1.0 / 60);  // every tween running
  for (auto _ : state) {
    manager.Animate(1.0 / 60);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(manager.size());
}
BENCHMARK(BM_TweenStep1000)->Unit(benchmark::kMicrosecond);

}  // namespace
