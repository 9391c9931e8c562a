/*
 * Links each scene name to the function that builds its content. Code that loads a scene by name,
 * as the language popup does with "StartScene", has to spell it as it is here.
 */
#include "frontend/game_scenes.hpp"

#include "engine/world.hpp"
#include "frontend/loading_scene.hpp"
#include "frontend/menu_scene_builder.hpp"
#include "frontend/splash_scene.hpp"
#include "frontend/start_scene.hpp"
#include "kitchen/game_scene.hpp"

// The game's scenes by name: "SplashScene", "StartScene", "MenuScene", "LoadingScene" and "GameScene".
void RegisterGameScenes(engine::World& world) {
  world.RegisterScene("SplashScene", BuildSplashScene);
  world.RegisterScene("StartScene", BuildStartScene);
  world.RegisterScene("MenuScene", BuildMenuScene);
  world.RegisterScene("LoadingScene", BuildLoadingScene);
  world.RegisterScene("GameScene", BuildGameScene);
}
