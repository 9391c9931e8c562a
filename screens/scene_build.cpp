/*
 * Builds interface objects in steps: ButtonChild goes through SpriteChild, which like LabelChild
 * goes through Child, so parent, layer and position are set in one place. The layer is copied from
 * the parent at creation; a later change to a built tree is carried down by SetLayer. ObjectAtPath
 * returns an empty Ref on failure, and SetObjectShown and SetSpriteName take such a Ref as it is,
 * so callers can chain them without a test.
 */
#include "screens/scene_build.hpp"

#include "core/bwk.hpp"
#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"

namespace scene_build {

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
  // Calling an empty std::function throws, so none is registered; OnClick can add a handler later.
  if (onClick) button.AddListener(std::move(onClick));
  return o;
}

void OnClick(engine::SceneObject& button, std::function<void()> handler) {
  // On an object without a Button the handler is dropped without a message.
  if (auto* b = button.GetComponent<engine::ui::Button>()) b->AddListener(std::move(handler));
}

void SetLayer(engine::SceneObject& object, int layer) {
  object.set_layer(layer);
  // Overwrites a layer that a descendant was given on its own.
  for (engine::SceneObject* child : object.children()) SetLayer(*child, layer);
}

engine::Ref<engine::SceneObject> ObjectAtPath(engine::SceneObject* root, std::string_view path) {
  engine::SceneObject* o = root ? root->Find(path) : nullptr;
  return o ? o->ref() : engine::Ref<engine::SceneObject>{};
}

void SetObjectShown(engine::SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void SetObjectShown(const engine::Ref<engine::SceneObject>& object, bool shown) { SetObjectShown(object.get(), shown); }

void SetSpriteName(engine::SceneObject* object, std::string name) {
  if (auto* sprite = object ? object->GetComponent<engine::ui::Sprite>() : nullptr) sprite->set_spriteName(std::move(name));
}

void SetSpriteName(const engine::Ref<engine::SceneObject>& object, std::string name) {
  SetSpriteName(object.get(), std::move(name));
}

void SetSpriteSkin(engine::SceneObject* object, std::string name, std::optional<engine::ui::Border> sliced) {
  auto* sprite = object ? object->GetComponent<engine::ui::Sprite>() : nullptr;
  if (sprite == nullptr) return;
  sprite->set_spriteName(std::move(name));
  // Set both ways, so that a sprite sliced earlier turns plain again when no border is given; its
  // border is then left as it was.
  sprite->set_type(sliced ? engine::ui::Sprite::Type::Sliced : engine::ui::Sprite::Type::Simple);
  if (sliced) sprite->set_border(*sliced);
}

void ShowPrice(engine::ui::Label* label, int amount, int balance, engine::Color normal) {
  if (label == nullptr) return;
  label->set_text(BWK::ToCommaString(amount));
  // The comparison is strict: a balance of 500 covers a price of 500 and keeps `normal`, 499 turns
  // red. The colour is written on each call, so a red label recovers, but the caller has to call
  // again when the balance changes.
  label->set_color(balance < amount ? engine::Color{1, 0, 0, 1} : normal);
}

}  // namespace scene_build
