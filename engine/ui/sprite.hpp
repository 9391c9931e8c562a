// A picture widget drawn from an atlas sprite: simple, sliced with per-side borders, or filled by an amount.
#pragma once
#include <string>

#include "engine/ui/atlas.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

class Sprite : public Widget {
 public:
  enum class Type { Simple, Sliced, Filled, Tiled };
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const std::string& atlas() const { return atlas_; }
  void set_atlas(std::string atlas) { atlas_ = std::move(atlas); }
  const std::string& spriteName() const { return sprite_name_; }
  // Any name is kept (a renderer shows nothing for one the atlas lacks); see hasSprite().
  void set_spriteName(std::string name) { sprite_name_ = std::move(name); }
  bool hasSprite() const;

  Type type() const { return type_; }
  void set_type(Type t) { type_ = t; }
  // Sliced borders in pixels; unset, the atlas sprite's own borders are used.
  Border border() const;
  void set_border(Border b) { border_ = b; has_border_ = true; }

  float fillAmount() const { return fill_amount_; }
  void set_fillAmount(float f);  // clamped to 0..1; not a number reads as 0
  FillDirection fillDirection() const { return fill_direction_; }
  void set_fillDirection(FillDirection d) { fill_direction_ = d; }
  bool invert() const { return invert_; }
  void set_invert(bool i) { invert_ = i; }

  // Takes the sprite's natural size from the atlas (nothing changes for an unknown sprite).
  void MakePixelPerfect();

  std::unique_ptr<Component> Clone() const override;

 private:
  std::string atlas_;
  std::string sprite_name_;
  Type type_ = Type::Simple;
  Border border_{};
  bool has_border_ = false;
  float fill_amount_ = 1.0f;
  FillDirection fill_direction_ = FillDirection::Horizontal;
  bool invert_ = false;
};

}  // namespace engine::ui
