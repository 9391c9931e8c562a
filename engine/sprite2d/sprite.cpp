#include "engine/sprite2d/sprite.hpp"

#include <cmath>

#include "engine/sprite2d/sprite_collection.hpp"

namespace engine::sprite2d {

bool Sprite::SetSprite(std::string_view name) { return SetSprite(collection_, name); }

bool Sprite::SetSprite(std::string_view collection, std::string_view name) {
  const CollectionLibrary& lib = Collections();
  // Collections that were never registered accept any name; a registered one only its own.
  if (lib.HasCollection(collection) && !lib.Has(collection, name)) return false;
  // Assigned in place: an animator sets a picture every few frames, and the old text's storage fits.
  if (collection_ != collection) {
    collection_.assign(collection);
    ++collection_changes_;
  }
  if (sprite_name_ != name) sprite_name_.assign(name);
  return true;
}

bool Sprite::FlipX() const { return transform().localScale().x < 0; }

void Sprite::set_FlipX(bool mirrored) {
  Vec3 s = transform().localScale();
  s.x = mirrored ? -std::fabs(s.x) : std::fabs(s.x);
  transform().set_localScale(s);
}

std::unique_ptr<Component> Sprite::Clone() const {
  auto c = std::make_unique<Sprite>();
  c->collection_ = collection_;
  c->sprite_name_ = sprite_name_;
  c->color_ = color_;
  c->set_enabled(enabled());
  return c;
}

}  // namespace engine::sprite2d
