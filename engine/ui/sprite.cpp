/*
 * Looks the sprite up by atlas and name on each query rather than keeping the result, so border
 * and size follow the atlas.
 */
#include "engine/ui/sprite.hpp"

#include <cmath>

namespace engine::ui {

bool Sprite::hasSprite() const { return Atlases().Has(atlas_, sprite_name_); }

Border Sprite::border() const {
  if (has_border_) return border_;
  if (auto info = Atlases().Find(atlas_, sprite_name_)) return info->border;
  return {};
}

void Sprite::set_fillAmount(float f) {
  // Written as a negation so that NaN, which fails the comparison, becomes 0 as negative values
  // do.
  if (!(f > 0)) f = 0;
  fill_amount_ = f > 1 ? 1 : f;
}

void Sprite::MakePixelPerfect() {
  if (auto info = Atlases().Find(atlas_, sprite_name_)) set_size(info->size);
}

std::unique_ptr<Component> Sprite::Clone() const {
  auto c = std::make_unique<Sprite>();
  c->CopyWidget(*this);
  c->atlas_ = atlas_;
  c->sprite_name_ = sprite_name_;
  c->type_ = type_;
  c->border_ = border_;
  c->has_border_ = has_border_;
  c->fill_amount_ = fill_amount_;
  c->fill_direction_ = fill_direction_;
  c->invert_ = invert_;
  return c;
}

}  // namespace engine::ui
