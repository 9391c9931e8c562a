/*
 * Dresses one popup title or button: sets the object's own sprite and the caption of a named child
 * label, passing quietly over whichever of them is missing.
 */
#include "frontend/popup_skin.hpp"

#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

namespace popup_skin {

void Apply(engine::SceneObject* object, std::string_view caption_child, std::string sprite, bool sliced,
           engine::ui::Border border, std::string caption) {
  if (object == nullptr) return;
  if (auto* s = object->GetComponent<engine::ui::Sprite>()) {
    s->set_spriteName(std::move(sprite));
    s->set_type(sliced ? engine::ui::Sprite::Type::Sliced : engine::ui::Sprite::Type::Simple);
    // A simple sprite keeps the border it had.
    if (sliced) s->set_border(border);
  }
  if (engine::SceneObject* child = object->Find(caption_child))
    if (auto* label = child->GetComponent<engine::ui::Label>()) label->set_text(std::move(caption));
}

}  // namespace popup_skin
