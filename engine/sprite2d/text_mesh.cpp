/*
 * Copies the text, colour and enabled state into a new component for Clone.
 */
#include "engine/sprite2d/text_mesh.hpp"

namespace engine::sprite2d {

std::unique_ptr<Component> TextMesh::Clone() const {
  auto c = std::make_unique<TextMesh>();
  c->text_ = text_;
  c->color_ = color_;
  c->set_enabled(enabled());
  return c;
}

}  // namespace engine::sprite2d
