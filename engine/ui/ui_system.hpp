// The UI's touch dispatcher: finds the touched object (topmost by widget depth, through cameras that take
// touches), sends presses, turns a touch that moves past a scroll view's threshold into a drag of that view,
// and sends clicks to buttons, click listeners and "OnClick" handlers. Also receives taps on objects.
#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {
class BoxCollider;
class Camera;
}  // namespace engine

namespace engine::ui {

class ScrollView;

class UiSystem : public System {
 public:
  UiSystem();

  // The object a touch at that screen position would reach, or none.
  SceneObject* HitTest(Vec2 screen) const;
  // Objects with touch areas under a world point, topmost first (widget depth, then the engine's order).
  static std::vector<SceneObject*> HitTestWorld(World& world, Vec2 world_point, int layer_mask = -1);

  // A complete tap on an object: press, release and click, if the object takes touches.
  void Tap(SceneObject& object);

  SceneObject* pressedObject() const { return pressed_.get(); }

  void Pump() override;

  static void SendPress(SceneObject& object, bool down);
  static void SendClick(SceneObject& object);

 private:
  Vec2 ScreenToWorldFor(const SceneObject& object, Vec2 screen) const;
  // Cameras that take touches, those of UI trees first, into cameras_.
  void CollectTouchCameras() const;
  // The topmost touch area's object under a world point, or none.
  SceneObject* TopmostAt(Vec2 world_point, int layer_mask) const;
  // Kept from touch to touch so that a touch allocates nothing.
  mutable std::vector<Camera*> cameras_;
  mutable std::size_t ui_cameras_ = 0;
  mutable std::vector<BoxCollider*> colliders_;
  Ref<SceneObject> pressed_;
  Ref<ScrollView> dragging_;
  Vec2 press_position_{};
  Vec2 last_position_{};
  bool drag_started_ = false;
};

UiSystem& Ui();

}  // namespace engine::ui
