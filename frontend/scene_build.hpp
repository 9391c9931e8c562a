// Small helpers the scene builders share: children that take their parent's layer, labels, sprites,
// touchable buttons and the layers of the front end's cameras.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace scene_build {

// Layers: the scene's world and status bar, and the popups above them with their own camera, so that
// switching the menu camera's touches off leaves the popups answering.
constexpr int kDefaultLayer = 0;
constexpr int kPopupLayer = 8;

// A new child of `parent` on the parent's layer, at a local position.
engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vec3 position = {});
// A child with a label widget.
engine::SceneObject& LabelChild(engine::SceneObject& parent, std::string name, std::string text = {},
                                engine::Vec3 position = {});
// A child with a sprite widget of the UI atlas.
engine::SceneObject& SpriteChild(engine::SceneObject& parent, std::string name, std::string sprite,
                                 engine::Vec2 size, engine::Vec3 position = {});
// A child with a sprite, a touch area of the sprite's size and a button; `onClick` (when given) runs on
// every click.
engine::SceneObject& ButtonChild(engine::SceneObject& parent, std::string name, std::string sprite,
                                 engine::Vec2 size, engine::Vec3 position = {},
                                 std::function<void()> onClick = {});
// Adds a click listener to the button on `button`.
void OnClick(engine::SceneObject& button, std::function<void()> handler);
// Sets the layer of the object and everything below it.
void SetLayer(engine::SceneObject& object, int layer);

}  // namespace scene_build
