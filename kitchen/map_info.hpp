// Depth constants of the kitchen's layers. A floor object at height y is drawn at
// z = y / 100 + field_sprite_z, so that what stands lower on the screen is drawn in front.
#pragma once

class Map_Info {
 public:
  static constexpr float field_character_z = 15;
  static constexpr float field_base_z = 30;
  static constexpr float field_sprite_z = 19;
  static constexpr float field_front_z = 5;

  static constexpr float FloorDepth(float y) { return y / 100 + field_sprite_z; }

  float table_x = 0;
};
