// A world-space sprite from a collection by name, with an RGBA colour and horizontal mirroring
// (a negative x scale). Sorting order is the object's.
#pragma once
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine::sprite2d {

class Sprite : public Component {
 public:
  const std::string& collection() const { return collection_; }
  void set_collection(std::string c) {
    if (c != collection_) ++collection_changes_;
    collection_ = std::move(c);
  }
  // Moves on whenever the collection changes (an animator keeps what it checked against the collection).
  std::uint64_t collectionChanges() const { return collection_changes_; }
  // Shows a picture already known to be in the collection (or when no collection is registered).
  void ShowCheckedSprite(std::string_view name) {
    if (sprite_name_ != name) sprite_name_.assign(name);
  }
  const std::string& spriteName() const { return sprite_name_; }
  // Switches the picture when the collection has it; an unknown name changes nothing and returns false.
  // Without registered collections every name is taken (scenes built before their art is known).
  bool SetSprite(std::string_view name);
  bool SetSprite(std::string_view collection, std::string_view name);

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

  bool FlipX() const;
  void set_FlipX(bool mirrored);  // sets the sign of the object's local x scale

  std::unique_ptr<Component> Clone() const override;

 private:
  std::string collection_;
  std::uint64_t collection_changes_ = 0;
  std::string sprite_name_;
  Color color_ = Color::White();
};

}  // namespace engine::sprite2d
