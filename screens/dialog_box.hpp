// The message and confirm boxes of the title and the menu: a box waits parked above the screen, opens with
// its touches on, slides in, takes one press per opening and slides out sideways.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace dialog_box {

using ClickCallback = std::function<void(engine::SceneObject& go)>;

inline constexpr float kSlideSeconds = 0.5f;
inline constexpr float kParkHeight = 720.0f;
inline constexpr float kLeaveDistance = 1280.0f;

// Parks the box above the screen and shows it with its touches on.
void Open(engine::SceneObject& box);
// Binds the box's child button of that name: a press turns the whole box's touches off (one press per
// opening) and then acts; a press after the box has gone does nothing.
void BindButton(engine::SceneObject& box, std::string_view button, ClickCallback action);
// Moves the box to a local position, telling `receiver` by `method` once it is there (when a method is given).
void Slide(engine::SceneObject& box, engine::Vec3 to, std::string method = {},
           engine::Ref<engine::SceneObject> receiver = {});
// Turns the box's touches off and slides it out to the right.
void Leave(engine::SceneObject& box, std::string method, engine::Ref<engine::SceneObject> receiver);

}  // namespace dialog_box
