/*
 * Switches box colliders on or off through a subtree and tells whether an object accepts touches.
 */
#include "engine/ui/touch.hpp"

#include "engine/camera.hpp"

namespace engine::ui {

void SetTouchEnabled(SceneObject& object, bool enabled, bool subtree) {
  for (BoxCollider* c : object.GetComponents<BoxCollider>()) c->set_enabled(enabled);
  if (!subtree) return;
  for (SceneObject* child : object.children()) SetTouchEnabled(*child, enabled, true);
}

bool IsTouchable(const SceneObject& object) {
  if (object.destroyed() || !object.activeInHierarchy()) return false;
  const auto colliders = object.GetComponents<BoxCollider>();
  // An object without a collider counts as touchable; with several, one enabled collider is
  // enough.
  if (colliders.empty()) return true;
  for (const BoxCollider* c : colliders)
    if (c->enabled()) return true;
  return false;
}

}  // namespace engine::ui
