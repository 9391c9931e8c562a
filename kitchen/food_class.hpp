// One food record of the kitchen controller, indexed by _Food_Type: timings, price, upgrade, what the raw
// food becomes, how it is cooked, and its picture's template.
#pragma once
#include "kitchen/kitchen_types.hpp"
#include "kitchen/prefab.hpp"
#include "kitchen/sprite_manager_types.hpp"

class Food_Class {
 public:
  float makingTime = 0;
  // A factor on the guest's own eating time; serving multiplies the two.
  float eatingTime = 0;
  bool haveDish = false;
  int price = 0;
  int upgrade = 0;  // 0..3
  _Food_Type doneFood = _Food_Type::NONE_FOOD;
  _Cooking_Type cookingType = _Cooking_Type::NONE;
  _Combo_Type comboType = _Combo_Type::NONE;
  Prefab food;
};
