// The sprite names that exist, by atlas, with each sprite's natural size and default borders.
// A sprite name from outside input is only ever looked up here, never used as a path.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/world.hpp"

namespace engine::ui {

struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(Border, Border) = default;
};

struct SpriteInfo {
  Vec2 size{};
  Border border{};
};

class AtlasLibrary : public System {
 public:
  void Register(std::string atlas, std::string sprite, Vec2 size, Border border = {});
  // A sprite of that atlas; an empty atlas name searches every atlas.
  std::optional<SpriteInfo> Find(std::string_view atlas, std::string_view sprite) const;
  bool Has(std::string_view atlas, std::string_view sprite) const { return Find(atlas, sprite).has_value(); }
  std::size_t size() const { return sprites_.size(); }

 private:
  // keyed by "atlas/sprite"
  std::map<std::string, SpriteInfo, std::less<>> sprites_;
  std::map<std::string, SpriteInfo, std::less<>> by_name_;  // first registration of each bare name
};

AtlasLibrary& Atlases();

}  // namespace engine::ui
