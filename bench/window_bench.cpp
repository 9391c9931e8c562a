// Drawing cost of the window: one full frame of the menu scene drawn offscreen with SDL's software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/window/scene_renderer.hpp"
#include "engine/world.hpp"
#include "frontend/game_scenes.hpp"
#include "profile/user_manager.hpp"

namespace {

void BM_MenuFrameSoftwareRenderer(benchmark::State& state) {
  engine::Log::SetEcho(false);
  TTF_Init();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::World world;
    RegisterGameScenes(world);
    // The menu as the title leaves it: started from the title, logged in today.
    GameManager::Instance()->passStartScene = true;
    UserManager::Instance()->last_login_datetime = world.clock().Now();
    world.LoadSceneNow("MenuScene");
    for (int i = 0; i < 90; ++i) world.Tick(1.0 / 60);  // past the fade-in
    engine::window::SceneRenderer scene(renderer, engine::window::FindFontFiles(""));
    scene.Draw(world);  // texts are rendered once and then reused, as in a running window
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
