// The sprite collections of the 2D toolkit: names of the sprites each holds, with their sizes and pivots.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/world.hpp"

namespace engine::sprite2d {

// A row of a size table: every sprite whose collection and name match the patterns ("*" stands for any
// run of characters) takes the size and the pivot (the point on the object's position, as a fraction of
// the size from the bottom left).
struct SizeRow {
  std::string collection;
  std::string sprite;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
};

// Whether `name` matches `pattern`, where "*" stands for any run of characters and "?" for any one.
bool MatchesPattern(std::string_view pattern, std::string_view name);

class CollectionLibrary : public System {
 public:
  // A sprite name; without a size it has none until a size table gives it one.
  void Register(std::string collection, std::string sprite);
  void Register(std::string collection, std::string sprite, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
  bool Has(std::string_view collection, std::string_view sprite) const;
  // The sprite's size; none for an unknown sprite or one that no table sized.
  std::optional<Vec2> SizeOf(std::string_view collection, std::string_view sprite) const;
  Vec2 PivotOf(std::string_view collection, std::string_view sprite) const;
  bool HasCollection(std::string_view collection) const;
  // Moves on with every registration: what was looked up in the library holds while it stays the same.
  std::uint64_t version() const { return version_; }
  // Gives every registered sprite the first row that matches it; returns the sprites that none matched,
  // as "collection/sprite".
  std::vector<std::string> ApplySizes(const std::vector<SizeRow>& rows);

 private:
  struct Entry {
    std::optional<Vec2> size;
    Vec2 pivot{0.5f, 0.5f};
  };
  const Entry* Find(std::string_view collection, std::string_view sprite) const;
  std::uint64_t version_ = 0;
  std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> collections_;
};

CollectionLibrary& Collections();

}  // namespace engine::sprite2d
