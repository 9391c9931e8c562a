// A world-space touch button (with a box collider as its touch area): `pressed` runs when a touch goes down
// on it and `released` when that touch ends, each passing the button, so one handler can serve several.
#pragma once
#include "engine/event.hpp"
#include "engine/object.hpp"

namespace engine::sprite2d {

class TouchButton : public Component {
 public:
  Event<TouchButton&> pressed;
  Event<TouchButton&> released;
  bool isPressed() const { return down_; }

  void Awake() override;
  // The copy keeps the handlers (they receive the button that was touched), not the press in progress.
  std::unique_ptr<Component> Clone() const override;

 private:
  bool down_ = false;
};

}  // namespace engine::sprite2d
