// Tearing a scene down: a scene load that destroys every object of the old scene (each with a component that
// has an Update, and optionally a waiting routine per component), as it goes after being played: the caches
// hold what its last frame touched (other work since the scene was built has pushed the rest out), or
// ("cold") nothing of it, when other work came after that frame too. Only the load is timed; building the scene and destroying the
// world are not. The cost must grow linearly with the number of objects: the 100k runs report "growth", their
// time over the median of the 10k runs of the same kind (routines, cold) made before them in this process.
// The machine's other work moves these figures: run with --benchmark_repetitions=5 and read the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/routine.hpp"
#include "engine/world.hpp"

namespace {

class Ticker : public engine::Component {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

engine::Routine WaitLong() {
  for (;;) co_await engine::WaitSeconds(1000);
}

// Objects in groups of ten: a root with nine children, as scene rows and popups are built.
void BuildScene(engine::World& world, int objects, bool routines) {
  constexpr int kGroup = 10;
  engine::SceneObject* root = nullptr;
  for (int i = 0; i < objects; ++i) {
    engine::SceneObject& o =
        i % kGroup == 0 ? world.CreateObject("Group" + std::to_string(i)) : world.CreateObject("Item", root);
    if (i % kGroup == 0) root = &o;
    Ticker& t = o.AddComponent<Ticker>();
    if (routines) t.StartRoutine(WaitLong(), "WaitLong");
  }
}

// Walks a buffer larger than the caches (as other work between building a scene and leaving it does), so
// that no size is torn down from lines that only its building left in the cache (all of 10k objects fit in
// it, 100k do not): the sizes then compare the work itself.
void EvictCaches() {
  static std::vector<unsigned char> buffer(std::size_t{256} << 20);
  unsigned sum = 0;
  for (std::size_t i = 0; i < buffer.size(); i += 64) {
    buffer[i] = static_cast<unsigned char>(buffer[i] + 1);
    sum += buffer[i];
  }
  benchmark::DoNotOptimize(sum);
}

// Mean teardown times of the 10k runs so far, by (routines, cold).
std::map<std::pair<bool, bool>, std::vector<double>>& TenThousandTimes() {
  static std::map<std::pair<bool, bool>, std::vector<double>> times;
  return times;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_SceneTeardown(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const int objects = static_cast<int>(state.range(0));
  const bool routines = state.range(1) != 0;
  const bool cold = state.range(2) != 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto world = std::make_unique<engine::World>();
      world->RegisterScene("Big", [&](engine::World& w) { BuildScene(w, objects, routines); });
      world->RegisterScene("Empty", [](engine::World&) {});
      world->LoadSceneNow("Big");
      world->Tick(1.0 / 60);  // every component has started and updated once
      // Building touched every byte of the scene, which playing it would not keep in the caches.
      EvictCaches();
      world->Tick(1.0 / 60);  // a frame of play: updates and routine steps
      if (cold) EvictCaches();
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      world->LoadSceneNow("Empty");
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.PauseTiming();
      world.reset();
    }
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  const double mean = seconds / static_cast<double>(state.iterations());
  auto& ten_thousand = TenThousandTimes()[{routines, cold}];
  if (objects == 10000) ten_thousand.push_back(mean);
  if (objects == 100000 && !ten_thousand.empty()) state.counters["growth"] = mean / Median(ten_thousand);
}
BENCHMARK(BM_SceneTeardown)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}, {0, 1}})
    ->ArgNames({"objects", "routines", "cold"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
