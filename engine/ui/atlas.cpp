/*
 * Keeps each sprite's size and border under two keys, the atlas and sprite pair and the bare
 * sprite name, and serves lookups from the map that fits.
 */
#include "engine/ui/atlas.hpp"

namespace engine::ui {

AtlasLibrary& Atlases() { return World::Get().GetSystem<AtlasLibrary>(); }

void AtlasLibrary::Register(std::string atlas, std::string sprite, Vec2 size, Border border) {
  // The first atlas to register a bare name keeps it, whereas the assignment below lets a repeated
  // pair replace its earlier entry.
  by_name_.try_emplace(sprite, SpriteInfo{size, border});
  sprites_[atlas + "/" + sprite] = SpriteInfo{size, border};
}

std::optional<SpriteInfo> AtlasLibrary::Find(std::string_view atlas, std::string_view sprite) const {
  if (atlas.empty()) {
    auto it = by_name_.find(sprite);
    if (it == by_name_.end()) return std::nullopt;
    return it->second;
  }
  std::string key;
  key.reserve(atlas.size() + 1 + sprite.size());
  key.append(atlas).append("/").append(sprite);
  auto it = sprites_.find(key);
  if (it == sprites_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine::ui
