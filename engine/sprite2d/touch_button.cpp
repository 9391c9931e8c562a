/*
 * Turns OnPress messages into the pressed and released events, using down_ to raise each only on a
 * change of state.
 */
#include "engine/sprite2d/touch_button.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine::sprite2d {

std::unique_ptr<Component> TouchButton::Clone() const {
  auto c = std::make_unique<TouchButton>();
  c->pressed = pressed;
  c->released = released;
  return c;
}

void TouchButton::Awake() {
  ui::Ui();  // the touch dispatcher delivers presses as "OnPress"
  RegisterMessage("OnPress", [this](const MessageArg& arg) {
    // Anything but a bool true counts as a release.
    const bool down = std::holds_alternative<bool>(arg) && std::get<bool>(arg);
    if (!enabled()) return;
    if (down && !down_) {
      // Set before the event, so handlers already see isPressed() as true.
      down_ = true;
      pressed.Invoke(*this);
    } else if (!down && down_) {
      down_ = false;
      released.Invoke(*this);
    }
  });
}

}  // namespace engine::sprite2d
