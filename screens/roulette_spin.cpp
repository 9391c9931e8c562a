/*
 * Starts the pin's bobbing and a three-second board turn that ends inside the chosen slot, then
 * messages the popup.
 */
#include "screens/roulette_spin.hpp"

#include "engine/world.hpp"
#include "engine/tween/tween_manager.hpp"

namespace roulette {

bool Spin(engine::SceneObject* pin, engine::Vec3 pin_at, engine::SceneObject* board, int slot,
          engine::SceneObject& popup) {
  if (pin != nullptr) {
    pin->transform().set_localPosition(pin_at);
    engine::tween::Args bob;
    bob.y = 0.01f;
    bob.with_time(0.2f).with_ease(engine::tween::Ease::linear).with_loop(engine::tween::LoopType::pingPong).local();
    engine::tween::MoveBy(*pin, bob);
  }
  // Without a board no "OnSpinComplete" is sent, and false tells the caller so.
  if (board == nullptr) return false;
  const int n = engine::gameplay_random().Range(5, 10);
  const float f = engine::gameplay_random().Range(0.0125f, 0.1125f);
  const float z = board->transform().localEulerAngles().z;
  engine::tween::Args turn;
  // Counted in whole turns, with the board's present angle taken off. Slot 3, f 0.05, n 6 and z 90
  // give 6.175, ending at 0.425, within slot 3's 0.375 to 0.5.
  turn.z = f + static_cast<float>(slot) * 0.125f + static_cast<float>(n) - z / 360.0f;
  turn.with_time(3.0f).with_ease(engine::tween::Ease::easeInOutQuad).local();
  turn.on_complete_message("OnSpinComplete", popup.ref());
  engine::tween::RotateBy(*board, turn);
  return true;
}

}  // namespace roulette
