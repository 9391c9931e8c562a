// The advice rules of the dish and station upgrade popup: from a stage progress on, a slot should have
// reached a step. stageLockProd is of the same family and unused.
#pragma once
#include "core/upgrade_food.hpp"

// One rule of the advice table: from stage progress `stage_id` on, slot `upgrade` should have reached
// step `upgrade_step`.
class recommendProd {
 public:
  int upgrade_step = 0;
  int stage_id = 0;
  UpgradeFoodSlotId upgrade = UpgradeFoodSlotId::kPpoki;

  constexpr recommendProd() = default;
  constexpr recommendProd(UpgradeFoodSlotId up_id, int stg_id, int step)
      : upgrade_step(step), stage_id(stg_id), upgrade(up_id) {}
  constexpr bool isRecommend(int current_stage, int current_step) const {
    return current_stage >= stage_id && current_step < upgrade_step;
  }
  constexpr UpgradeFoodSlotId getRecId() const { return upgrade; }
};

// Of the same family; nothing creates or reads it.
class stageLockProd {
 public:
  int stage_id = 0;
  UpgradeFoodSlotId upgrade = UpgradeFoodSlotId::kPpoki;
  constexpr stageLockProd(int id, UpgradeFoodSlotId up_id) : stage_id(id), upgrade(up_id) {}
};
