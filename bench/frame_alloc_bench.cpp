// The kitchen's frame step allocates nothing once a stage runs: one frame with 17 guests' worth of
// messages, events, child scans, routines, value tweens ending and starting again with completion notices,
// UI tweeners and a touch on a guest now and then (hit tests). Allocations are counted by the global
// operator new replaced in bench/alloc_counter.cpp (in this binary only); "allocs_per_frame" must read 0.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/camera.hpp"
#include "engine/event.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/routine.hpp"
#include "engine/sprite2d/touch_button.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/tween_scale.hpp"
#include "engine/world.hpp"


namespace {

using engine::SceneObject;
using engine::Vec3;
namespace tween = engine::tween;

constexpr int kGuests = 17;
constexpr double kDt = 1.0 / 60;

// Stands for the kitchen controller: receives every guest's notices and walk completions by name and
// sends each guest on its next walk.
class Controller : public engine::Component {
 public:
  engine::Event<int> onGuestTick;
  SceneObject* figures[kGuests] = {};
  int ticks = 0, walks = 0, presses = 0;

  void Awake() override {
    RegisterMessage("OnGuestTick", [this](const engine::MessageArg& a) { ticks += std::get<int>(a) >= 0; });
    RegisterMessage("OnCompleteGuestMoving", [this](const engine::MessageArg& a) {
      ++walks;
      Walk(std::get<int>(a));
    });
  }

  void Walk(int guest) {
    SceneObject& figure = *figures[guest];
    const float x = figure.transform().localPosition().x > 0 ? 0.0f : 60.0f;
    tween::MoveTo(figure, tween::Args{}
                              .with_value({x, 0, 0})
                              .with_time(0.2f + 0.01f * static_cast<float>(guest))
                              .with_ease(tween::Ease::linear)
                              .local()
                              .on_complete_message("OnCompleteGuestMoving", gameObject().ref(), guest));
  }
};

// One guest: its figure, energy bar and two food icons; each frame it reports to the controller, raises the
// controller's event, looks over its children, and a routine of its own counts its patience down.
class Guest : public engine::Component {
 public:
  int index = 0;
  Controller* controller = nullptr;
  int food = 0, seen_children = 0, patience = 0;

  void Awake() override {
    RegisterMessage("SetFood", [this](const engine::MessageArg& a) { food = std::get<int>(a); });
  }
  void Start() override { StartRoutine(Patience(), "Patience"); }
  void Update() override {
    controller->gameObject().SendMessage("OnGuestTick", index);
    controller->onGuestTick.Invoke(index);
    seen_children = 0;
    for (SceneObject* child : gameObject().children()) seen_children += child->activeSelf() ? 1 : 0;
    if (SceneObject* bar = gameObject().FindChild("Bar")) seen_children += bar->GetComponent<engine::ui::TweenScale>() ? 1 : 0;
  }

 private:
  engine::Routine Patience() {
    for (;;) {
      co_await engine::WaitSeconds(0.25);
      ++patience;
      gameObject().SendMessage("SetFood", patience % 7);
      co_await engine::NextFrame();
      co_await engine::WaitUntil([this] { return patience % 2 == 0 || food >= 0; });
    }
  }
};

void BM_KitchenFrameAllocations(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::WorldOptions options;
  options.prefs = engine::Prefs::InMemory();
  engine::World world(std::move(options));
  world.device().SetScreenSize(1280, 720);

  SceneObject& kitchen = world.CreateObject("Kitchen");
  auto& camera = world.CreateObject("Camera", &kitchen).AddComponent<engine::Camera>();
  camera.orthographicSize = 360;
  auto& controller = kitchen.AddComponent<Controller>();
  for (int i = 0; i < kGuests; ++i) {
    SceneObject& guest = world.CreateObject("Guest" + std::to_string(i), &kitchen);
    guest.transform().set_localPosition({-600.0f + 70.0f * static_cast<float>(i), 0, 0});
    SceneObject& figure = world.CreateObject("Figure", &guest);
    figure.AddComponent<engine::BoxCollider>().size = {50, 80};
    figure.AddComponent<engine::sprite2d::TouchButton>().pressed.Add(
        [&controller](engine::sprite2d::TouchButton&) { ++controller.presses; });
    auto& bar = world.CreateObject("Bar", &guest).AddComponent<engine::ui::TweenScale>();
    bar.from = {1, 1, 1};
    bar.to = {1.2f, 1.2f, 1};
    bar.duration = 0.5f;
    bar.style = engine::ui::Tweener::Style::PingPong;
    world.CreateObject("Food0", &guest);
    world.CreateObject("Food1", &guest).SetActive(false);
    auto& g = guest.AddComponent<Guest>();
    g.index = i;
    g.controller = &controller;
    controller.figures[i] = &figure;
    controller.onGuestTick.Add([&controller](int guest_index) { controller.ticks += guest_index >= 0; });
  }
  for (int i = 0; i < kGuests; ++i) controller.Walk(i);

  // Warm up: every list reaches its working size, every name is known, every walk has ended at least once.
  int frame = 0;
  auto step = [&] {
    if (++frame % 20 == 0) world.input().QueueTap({640.0f + 70.0f * static_cast<float>(frame % kGuests) - 600.0f, 360});
    world.Tick(kDt);
  };
  for (int i = 0; i < 600; ++i) step();

  std::uint64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = BenchAllocations();
    step();
    allocations += BenchAllocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["walks"] = controller.walks;
  state.counters["presses"] = controller.presses;
  if (allocations != 0) state.SkipWithError("the kitchen's frame step allocated");
}
BENCHMARK(BM_KitchenFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
