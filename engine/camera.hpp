// Orthographic cameras (screen to world) and box colliders with topmost-first hit tests.
#pragma once
#include <vector>

#include "engine/layers.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 360;  // half the visible height in world units
  int culling_mask = -1;         // layers this camera sees (bit per layer; see LayerMask)
  bool touch_enabled = true;     // whether touches through this camera reach its objects
  // Drawing order among cameras: higher depths draw over lower ones; at one depth, the camera that takes
  // touches first (those of UI trees, then creation order) draws on top.
  int depth = 0;

  float aspect() const;  // screen width / height
  // Screen pixels (origin bottom left) to a world point on this camera's plane.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  bool Sees(int layer) const { return LayerInMask(culling_mask, layer); }

  std::unique_ptr<Component> Clone() const override;
};

// An axis-aligned box around its object's world position (size scaled by the object's scale).
class BoxCollider : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 center{};
  bool Contains(Vec2 world) const;

  std::unique_ptr<Component> Clone() const override;
};

// Whether a touch can reach the object through the cameras: with no camera at all, screen and world coincide
// and it can; otherwise an active, enabled camera that takes touches must see the object's layer.
bool TouchReaches(World& world, const SceneObject& object);

// Active colliders of active objects under a world point, topmost first: nearer the viewer (smaller z),
// then higher sorting order, then created later.
std::vector<BoxCollider*> HitTest(World& world, Vec2 world_point, int layer_mask = -1);
// The same into a list the caller keeps (cleared first): no allocation once it has grown.
void HitTest(World& world, Vec2 world_point, int layer_mask, std::vector<BoxCollider*>& out);

}  // namespace engine
