#include "frontend/game_scenes.hpp"

#include "engine/world.hpp"

// Scenes register themselves here as they are built: "SplashScene", "StartScene", "MenuScene",
// "LoadingScene" and "GameScene".
void RegisterGameScenes(engine::World& /*world*/) {}
