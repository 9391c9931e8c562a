// Scene data of the menu's stage map: the map object with its panel, scroll view and pictures, the
// weather decoration, and the templates of the stage button, the guide dot and the flighter.
#pragma once
#include "engine/object.hpp"

namespace engine {
class World;
}

// Registers the map's templates (and the kitchen's guest templates that the buttons show) in the world.
void RegisterStageMapTemplates(engine::World& world);
// Makes `map` (the menu's "MapScrollView") the stage map.
void BuildStageMap(engine::SceneObject& map);
