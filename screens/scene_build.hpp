// Small helpers the scene builders share: children that take their parent's layer, labels, sprites,
// touchable buttons, the layers of the front end's cameras, and finding, showing and skinning what they built.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/layers.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/atlas.hpp"

namespace engine::ui {
class Label;
}

namespace scene_build {

// Layers: the scene's world and status bar, and the popups above them with their own camera, so that
// switching the menu camera's touches off leaves the popups answering.
constexpr int kDefaultLayer = engine::Layer("Default");
constexpr int kPopupLayer = engine::Layer("Popup");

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
// Binds a click of `button` to a member of `popup`, which may be gone by the time of the click.
template <class P, class Handler>
void BindClick(engine::SceneObject& button, P& popup, Handler handler) {
  OnClick(button, [self = popup.template ref_as<P>(), handler] {
    if (P* p = self.get()) (p->*handler)();
  });
}
// Sets the layer of the object and everything below it.
void SetLayer(engine::SceneObject& object, int layer);

// The component of type T on the object at `path` below `root`; empty where either is missing.
template <class T>
engine::Ref<T> ComponentAtPath(engine::SceneObject* root, std::string_view path) {
  engine::SceneObject* o = root ? root->Find(path) : nullptr;
  T* c = o ? o->GetComponent<T>() : nullptr;
  return c ? c->template ref_as<T>() : engine::Ref<T>{};
}
// The object at `path` below `root`; empty where either is missing.
engine::Ref<engine::SceneObject> ObjectAtPath(engine::SceneObject* root, std::string_view path);
// Shows or hides the object; nothing where it is gone.
void SetObjectShown(engine::SceneObject* object, bool shown);
void SetObjectShown(const engine::Ref<engine::SceneObject>& object, bool shown);
// Names the sprite on the object; nothing where there is no object or no sprite.
void SetSpriteName(engine::SceneObject* object, std::string name);
void SetSpriteName(const engine::Ref<engine::SceneObject>& object, std::string name);
// Gives the sprite on the object a name and a type: plain, or sliced with `sliced` as its border.
void SetSpriteSkin(engine::SceneObject* object, std::string name,
                   std::optional<engine::ui::Border> sliced = std::nullopt);
// A price label: the amount with separators, red where the balance falls short of it.
void ShowPrice(engine::ui::Label* label, int amount, int balance, engine::Color normal);

}  // namespace scene_build
