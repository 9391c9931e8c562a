/*
 * Sizes the widget to its pixel buffer when there is one with content.
 */
#include "engine/ui/texture.hpp"

namespace engine::ui {

void Texture::MakePixelPerfect() {
  if (texture_ && !texture_->empty())
    set_size({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

std::unique_ptr<Component> Texture::Clone() const {
  auto c = std::make_unique<Texture>();
  c->CopyWidget(*this);
  // The copy shares the buffer; no pixels are duplicated.
  c->texture_ = texture_;
  return c;
}

}  // namespace engine::ui
