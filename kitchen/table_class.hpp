// One table of the kitchen (one chair each): whether the stage has it, its guest, colour, touch rectangle,
// serve point and sprites.
#pragma once
#include "engine/object.hpp"
#include "core/color_type.hpp"
#include "kitchen/kitchen_types.hpp"

class Anim_Item;

class Table_Class {
 public:
  bool exist = false;
  bool empty = false;       // no guest
  bool trashEmpty = false;  // no dirty dish
  Brasswick::ColorType color = Brasswick::ColorType::P;
  int guestObjectIndex = 0;
  int sameColorTimes = 0;
  float sx = 0, sy = 0, width = 0, height = 0;  // touch rectangle, lower-left corner and size
  float center_x = 0, center_y = 0;
  float serve_x = 0, serve_y = 0;  // where the server stands to serve it
  engine::Ref<engine::SceneObject> check;
  engine::Ref<engine::SceneObject> tableColor;
  engine::Ref<engine::SceneObject> chair;
  _Food_Type orderFood = _Food_Type::NONE_FOOD;
  engine::Ref<engine::SceneObject> trashSprite;
  // The clip players of tableColor and chair, as the frame step last found them.
  mutable engine::Ref<Anim_Item> tableColorItem;
  mutable engine::Ref<Anim_Item> chairItem;
};
