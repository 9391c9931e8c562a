/*
 * Maps collection and sprite names to an optional size and a pivot. Registration fills the table,
 * ApplySizes then sets sizes by pattern on whatever is registered by that time, and sprite lookups
 * go through Find. An unknown sprite reads as no size and a centred pivot.
 */
#include "engine/sprite2d/sprite_collection.hpp"
#include "engine/glob.hpp"

namespace engine::sprite2d {

CollectionLibrary& Collections() { return World::Get().GetSystem<CollectionLibrary>(); }

bool MatchesPattern(std::string_view pattern, std::string_view name) { return GlobMatch(pattern, name); }

void CollectionLibrary::Register(std::string collection, std::string sprite) {
  // An entry that already exists keeps its size and pivot; registering the bare name again does
  // not clear them, though the version still rises.
  collections_[std::move(collection)].try_emplace(std::move(sprite));
  ++version_;
}

void CollectionLibrary::Register(std::string collection, std::string sprite, Vec2 size, Vec2 pivot) {
  collections_[std::move(collection)][std::move(sprite)] = Entry{size, pivot};
  ++version_;
}

bool CollectionLibrary::HasCollection(std::string_view collection) const {
  return collections_.find(collection) != collections_.end();
}

const CollectionLibrary::Entry* CollectionLibrary::Find(std::string_view collection, std::string_view sprite) const {
  auto c = collections_.find(collection);
  if (c == collections_.end()) return nullptr;
  auto s = c->second.find(sprite);
  return s == c->second.end() ? nullptr : &s->second;
}

bool CollectionLibrary::Has(std::string_view collection, std::string_view sprite) const {
  return Find(collection, sprite) != nullptr;
}

std::optional<Vec2> CollectionLibrary::SizeOf(std::string_view collection, std::string_view sprite) const {
  const Entry* e = Find(collection, sprite);
  return e ? e->size : std::nullopt;
}

Vec2 CollectionLibrary::PivotOf(std::string_view collection, std::string_view sprite) const {
  const Entry* e = Find(collection, sprite);
  return e ? e->pivot : Vec2{0.5f, 0.5f};
}

std::vector<std::string> CollectionLibrary::ApplySizes(const std::vector<SizeRow>& rows) {
  std::vector<std::string> unmatched;
  for (auto& [collection, sprites] : collections_)
    for (auto& [sprite, entry] : sprites) {
      const SizeRow* row = nullptr;
      // The first matching row wins, so a row for one sprite must stand before a broad one such as
      // "*".
      for (const SizeRow& r : rows)
        if (MatchesPattern(r.collection, collection) && MatchesPattern(r.sprite, sprite)) {
          row = &r;
          break;
        }
      // A matching row replaces even a size given at registration. A sprite without a row is
      // reported only if it has no size yet.
      if (row) entry = Entry{row->size, row->pivot};
      else if (!entry.size) unmatched.push_back(collection + "/" + sprite);
    }
  return unmatched;
}

}  // namespace engine::sprite2d
