// Drawing cost of the window: one full menu frame drawn offscreen with SDL's software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log.hpp"
#include "engine/window/scene_renderer.hpp"
#include "engine/world.hpp"
#include "tests/window/ui_scene.hpp"

namespace {

void BM_MenuFrameSoftwareRenderer(benchmark::State& state) {
  engine::Log::SetEcho(false);
  TTF_Init();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::World world;
    dorvana::testing::BuildMenuLikeScreen(world);
    world.Tick(1.0 / 60);
    engine::window::SceneRenderer scene(renderer, engine::window::FindFontFiles(""));
    scene.Draw(world);  // the texts are rendered once and then reused, as in a running window
    for (auto _ : state) {
      scene.Draw(world);
      SDL_RenderFlush(renderer);
    }
    state.counters["items"] = static_cast<double>(scene.lastItemCount());
    world.Shutdown();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
}
BENCHMARK(BM_MenuFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
