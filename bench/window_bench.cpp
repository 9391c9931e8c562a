// Drawing cost of the window: one full frame of the menu as the title leaves it, and of the kitchen in the
// middle of a stage played by the bot (guests seated), drawn with SDL's software renderer at 1280 x 720:
// in a window on a private Xvfb display, drawn and presented as the window driver does (skipped without
// Xvfb), and offscreen onto a surface (the scene renderer alone).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/window/window_driver.hpp"
#include "engine/window/scene_renderer.hpp"
#include "engine/world.hpp"
#include "frontend/game_scenes.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/stage_runner.hpp"
#include "tests/window/xvfb.hpp"

namespace {

// A software renderer on a 1280 x 720 surface, for the life of one benchmark.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Offscreen() {
    TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Offscreen() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
  }
};

void Measure(benchmark::State& state, engine::World& world, SDL_Renderer* renderer) {
  engine::window::SceneRenderer scene(renderer, engine::window::FindFontFiles(""));
  scene.Draw(world);  // texts and glyphs are rendered once and then reused, as in a running window
  for (auto _ : state) {
    scene.Draw(world);
    SDL_RenderFlush(renderer);
  }
  state.counters["items"] = static_cast<double>(scene.lastItemCount());
  state.counters["drawn"] = static_cast<double>(scene.drawn().size());
}

// The frame as the window driver makes it: drawn into the window's back buffer and presented.
void MeasureInWindow(benchmark::State& state, engine::World& world) {
  if (!dorvana::testing::XvfbDisplay::Installed()) {
    state.SkipWithError("Xvfb is not installed (scripts/setup installs it)");
    return;
  }
  dorvana::testing::XvfbDisplay display;
  if (!display.started()) {
    state.SkipWithError(display.error().c_str());
    return;
  }
  std::string error;
  std::unique_ptr<engine::window::Window> window = dorvana::testing::OpenSoftwareWindow(world, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  window->Draw();
  window->Present();
  for (auto _ : state) {
    window->Draw();
    window->Present();
  }
  state.counters["items"] = static_cast<double>(window->renderer().lastItemCount());
  state.counters["drawn"] = static_cast<double>(window->renderer().drawn().size());
}

// The menu as the title leaves it: started from the title, logged in today, past the fade-in.
template <class F>
void WithMenu(F&& measure) {
  engine::Log::SetEcho(false);
  engine::World world;
  RegisterGameScenes(world);
  GameManager::Instance()->passStartScene = true;
  UserManager::Instance()->last_login_datetime = world.clock().Now();
  world.LoadSceneNow("MenuScene");
  for (int i = 0; i < 90; ++i) world.Tick(1.0 / 60);
  measure(world);
  world.Shutdown();
}

void BM_MenuFrameInWindow(benchmark::State& state) {
  WithMenu([&](engine::World& world) { MeasureInWindow(state, world); });
}
BENCHMARK(BM_MenuFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_MenuFrameSoftwareRenderer(benchmark::State& state) {
  Offscreen off;
  WithMenu([&](engine::World& world) { Measure(state, world, off.renderer); });
}
BENCHMARK(BM_MenuFrameSoftwareRenderer)->Unit(benchmark::kMillisecond)->Iterations(300);

// The kitchen after twenty seconds of the bot's play on a stage of six tables: guests in the line and at
// the tables, stations cooking.
template <class F>
void WithKitchen(benchmark::State& state, F&& measure) {
  engine::Log::SetEcho(false);
  dorvana::testing::StageRunOptions options;
  options.stage = 100004;  // six tables
  options.products.push_back(dorvana::testing::kFiveChairs);
  dorvana::testing::KitchenSession session(options);
  if (!session.ready()) {
    state.SkipWithError("the kitchen cannot be started");
    return;
  }
  for (int frame = 0; frame < 60 * 20; ++frame)
    if (!session.Step(true)) break;
  measure(session.harness().world());
}

void BM_KitchenMidStageFrameInWindow(benchmark::State& state) {
  WithKitchen(state, [&](engine::World& world) { MeasureInWindow(state, world); });
}
BENCHMARK(BM_KitchenMidStageFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_KitchenMidStageFrameSoftwareRenderer(benchmark::State& state) {
  Offscreen off;
  WithKitchen(state, [&](engine::World& world) { Measure(state, world, off.renderer); });
}
BENCHMARK(BM_KitchenMidStageFrameSoftwareRenderer)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
