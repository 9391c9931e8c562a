// The scene data of "GameScene": the kitchen's root object with its controller and loaders, the camera, the
// UI root with the dimmer, the in-game popups, the busy spinner and the HUD, and the template lists.
#pragma once
#include "engine/world.hpp"

void BuildGameScene(engine::World& world);
