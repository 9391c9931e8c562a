/*
 * Animates the energy bar: setHP only stores the target in energy_start and the maximum, and
 * Update moves the shown energy_end towards that target, then rescales the "hp" child.
 */
#include "kitchen/hp_control.hpp"

#include <algorithm>

void Hp_control::setHP(float energy, float maxEnergy) {
  energy_start = energy <= 0 ? 0 : energy;
  max_energy = maxEnergy;
}

void Hp_control::Update() {
  // The min and max stop the last step at the target: from 10 to 7 the shown energy goes 8, then
  // 7.
  constexpr float kStep = 2;
  if (energy_end > energy_start)
    energy_end = std::max(energy_end - kStep, energy_start);
  else if (energy_end < energy_start)
    energy_end = std::min(energy_end + kStep, energy_start);
  else
    return;
  engine::SceneObject* bar = gameObject().FindChild("hp");
  if (!bar) return;
  engine::Vec3 s = bar->transform().localScale();
  // A bar without a maximum shows empty rather than a scale that is not a number.
  s.x = max_energy > 0 ? std::max(energy_end / max_energy, 0.0f) : 0.0f;
  bar->transform().set_localScale(s);
}

void Hp_control::CopyFrom(const Hp_control& other) {
  energy_end = other.energy_end;
  energy_start = other.energy_start;
  max_energy = other.max_energy;
  boss = other.boss;
}
