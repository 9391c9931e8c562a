// The language skin of a popup's title or button: the picture of the player's language (Korean or English)
// with an empty caption, or, for every other language, a neutral picture drawn sliced with its caption
// written in the child label.
#pragma once
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "engine/ui/atlas.hpp"

namespace popup_skin {

// Left and right 100, top and bottom 0: the borders of the neutral title pictures.
inline constexpr engine::ui::Border kTitleBorder{100, 0, 100, 0};

// Sets the object's sprite (sliced with `border` when `sliced`) and the text of its child `caption_child`.
void Apply(engine::SceneObject* object, std::string_view caption_child, std::string sprite, bool sliced,
           engine::ui::Border border, std::string caption);

}  // namespace popup_skin
