// Scene data of the kitchen's result screens and in-stage popups: the named children of each screen, its
// component with the objects it refers to, and the button and animation bindings. The kitchen scene's
// builder calls it once with its "Ui" object; screens whose objects the builder already made are
// completed in place, the others are made under "Ui". Every screen starts hidden.
#pragma once
#include "engine/object.hpp"

namespace kitchen_popups_scene {

void BuildKitchenPopups(engine::SceneObject& ui);
// The dimmed screen and the board that a modal screen stands on, as its first, lowest children.
void AddBackdrop(engine::SceneObject& screen);

}  // namespace kitchen_popups_scene
