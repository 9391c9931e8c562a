// A widget that shows a whole pixel buffer (downloaded pictures, profile images).
#pragma once
#include <memory>

#include "engine/texture2d.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

class Texture : public Widget {
 public:
  const std::shared_ptr<const Texture2D>& mainTexture() const { return texture_; }
  void set_mainTexture(std::shared_ptr<const Texture2D> t) { texture_ = std::move(t); }
  // Takes the buffer's own size (nothing changes without one).
  void MakePixelPerfect();

  std::unique_ptr<Component> Clone() const override;

 private:
  std::shared_ptr<const Texture2D> texture_;
};

}  // namespace engine::ui
