// One station or touchable place of the kitchen, indexed by _Cell_Type: geometry, serve point, cooking
// state and its objects.
#pragma once
#include "engine/object.hpp"
#include "kitchen/kitchen_types.hpp"

class Touch_Class {
 public:
  bool exist = false;
  _Cell_Type touchObject = _Cell_Type::IN_LINE_1;
  float sx = 0, sy = 0, width = 0, height = 0;  // touch rectangle, lower-left corner and size
  float center_x = 0, center_y = 0;
  float serve_x = 0, serve_y = 0;
  _Cooking_Type cookingType = _Cooking_Type::NONE;
  bool foodReady = false;
  bool making = false;
  float startMakingTime = 0;
  bool timerOn = false;
  _Timer_Type timerType = _Timer_Type::NORMAL_TYPE;
  _Food_Type makeFood = _Food_Type::NONE_FOOD;
  float makingTime = 0;
  float helpMakingTime = 0;
  engine::Ref<engine::SceneObject> check;
  engine::Ref<engine::SceneObject> touchSprite;
  engine::Ref<engine::SceneObject> food;
  engine::Ref<engine::SceneObject> cookTimer;
  int maxUpgrade = 0;
};
