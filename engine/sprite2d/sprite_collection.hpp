// The sprite collections of the 2D toolkit: names of the sprites each holds, with their sizes.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/world.hpp"

namespace engine::sprite2d {

class CollectionLibrary : public System {
 public:
  void Register(std::string collection, std::string sprite, Vec2 size = {1, 1});
  bool Has(std::string_view collection, std::string_view sprite) const;
  std::optional<Vec2> SizeOf(std::string_view collection, std::string_view sprite) const;
  bool HasCollection(std::string_view collection) const;
  // Moves on with every registration: what was looked up in the library holds while it stays the same.
  std::uint64_t version() const { return version_; }

 private:
  std::uint64_t version_ = 0;
  std::map<std::string, std::map<std::string, Vec2, std::less<>>, std::less<>> collections_;
};

CollectionLibrary& Collections();

}  // namespace engine::sprite2d
