// The energy bar over a guest: its child "hp" is scaled along x to the shown fraction, which moves towards
// the target by 2 energy units per frame.
#pragma once
#include "engine/object.hpp"

class Hp_control : public engine::CloneableComponent<Hp_control> {
 public:
  void setHP(float energy, float maxEnergy);
  void setBossHP(bool boss_hp) { boss = boss_hp; }
  void Update() override;
  void CopyFrom(const Hp_control& other);

  float energy_end = 0;
  float energy_start = 0;
  float max_energy = 0;
  bool boss = false;
};
