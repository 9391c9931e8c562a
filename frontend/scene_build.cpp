/*
 * Builds scene objects in layers of convenience: Child makes the bare object, LabelChild and
 * SpriteChild add a widget to it, and ButtonChild adds a collider and a button to a sprite child.
 * The object that comes back is already attached to its parent, so callers can go on nesting or
 * adding components.
 */
#include "frontend/scene_build.hpp"

#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"

namespace scene_build {

// The parent's layer is copied once, here. Moving the parent to another layer afterwards needs
// SetLayer to take the children along.
engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vec3 position) {
  engine::SceneObject& o = parent.world().CreateObject(std::move(name), &parent);
  o.set_layer(parent.layer());
  o.transform().set_localPosition(position);
  return o;
}

engine::SceneObject& LabelChild(engine::SceneObject& parent, std::string name, std::string text,
                                engine::Vec3 position) {
  engine::SceneObject& o = Child(parent, std::move(name), position);
  o.AddComponent<engine::ui::Label>().set_text(std::move(text));
  return o;
}

engine::SceneObject& SpriteChild(engine::SceneObject& parent, std::string name, std::string sprite,
                                 engine::Vec2 size, engine::Vec3 position) {
  engine::SceneObject& o = Child(parent, std::move(name), position);
  auto& s = o.AddComponent<engine::ui::Sprite>();
  s.set_atlas("UI");
  s.set_spriteName(std::move(sprite));
  s.set_size(size);
  return o;
}

engine::SceneObject& ButtonChild(engine::SceneObject& parent, std::string name, std::string sprite,
                                 engine::Vec2 size, engine::Vec3 position, std::function<void()> onClick) {
  engine::SceneObject& o = SpriteChild(parent, std::move(name), std::move(sprite), size, position);
  o.AddComponent<engine::BoxCollider>().size = size;
  auto& button = o.AddComponent<engine::ui::Button>();
  // An empty handler is not added, so a button can be built first and given its click through
  // OnClick later.
  if (onClick) button.AddListener(std::move(onClick));
  return o;
}

void OnClick(engine::SceneObject& button, std::function<void()> handler) {
  // An object without a button is passed over silently.
  if (auto* b = button.GetComponent<engine::ui::Button>()) b->AddListener(std::move(handler));
}

void SetLayer(engine::SceneObject& object, int layer) {
  object.set_layer(layer);
  for (engine::SceneObject* child : object.children()) SetLayer(*child, layer);
}

}  // namespace scene_build
