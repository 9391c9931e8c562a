// Registers the game's scenes and templates with a world (the app and whole-game tests call it).
#pragma once

namespace engine {
class World;
}

void RegisterGameScenes(engine::World& world);
