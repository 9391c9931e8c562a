// Touch areas are the box colliders of widgets; these switch them for an object or a whole subtree.
#pragma once
#include "engine/object.hpp"

namespace engine::ui {

// Enables or disables the touch area (box collider) of the object, and of every object below it when
// `subtree` is set. Objects without one are left alone.
void SetTouchEnabled(SceneObject& object, bool enabled, bool subtree = true);
// Whether the object takes touches: active in the hierarchy, and its touch area (if it has one) enabled.
bool IsTouchable(const SceneObject& object);

}  // namespace engine::ui
