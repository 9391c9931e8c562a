#include "engine/sprite2d/sprite_collection.hpp"

namespace engine::sprite2d {

CollectionLibrary& Collections() { return World::Get().GetSystem<CollectionLibrary>(); }

void CollectionLibrary::Register(std::string collection, std::string sprite, Vec2 size) {
  collections_[std::move(collection)][std::move(sprite)] = size;
  ++version_;
}

bool CollectionLibrary::HasCollection(std::string_view collection) const {
  return collections_.find(collection) != collections_.end();
}

bool CollectionLibrary::Has(std::string_view collection, std::string_view sprite) const {
  return SizeOf(collection, sprite).has_value();
}

std::optional<Vec2> CollectionLibrary::SizeOf(std::string_view collection, std::string_view sprite) const {
  auto c = collections_.find(collection);
  if (c == collections_.end()) return std::nullopt;
  auto s = c->second.find(sprite);
  if (s == c->second.end()) return std::nullopt;
  return s->second;
}

}  // namespace engine::sprite2d
