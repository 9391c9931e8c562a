// The spin that the menu's roulettes share (the pre-stage hub and the free diamond roulette): the
// pointer bobs at its place while the board turns to a slot, then the board's tween calls
// "OnSpinComplete" on the popup by name.
#pragma once
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace roulette {

inline constexpr int kSlotCount = 8;

// Puts the pointer at `pin_at` and bobs it; turns the board to `slot` (0..7) with 5 to 9 extra turns.
// Returns false when there is no board to turn: then nothing will call back and the caller completes.
bool Spin(engine::SceneObject* pin, engine::Vec3 pin_at, engine::SceneObject* board, int slot,
          engine::SceneObject& popup);

}  // namespace roulette
