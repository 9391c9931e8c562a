// One rectangle of the kitchen floor (a queue place, chair or table), indexed by _Cell_Type.
#pragma once

class Cell_Pos_Class {
 public:
  float sx = 0;  // lower-left corner
  float sy = 0;
  float width = 0;
  float height = 0;
  float center_x = 0;
  float center_y = 0;
};
