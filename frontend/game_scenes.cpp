#include "frontend/game_scenes.hpp"

#include "engine/world.hpp"
#include "frontend/menu_scene_builder.hpp"

// Scenes register themselves here as they are built: "SplashScene", "StartScene", "MenuScene",
// "LoadingScene" and "GameScene".
void RegisterGameScenes(engine::World& world) {
  world.RegisterScene("MenuScene", BuildMenuScene);
}
