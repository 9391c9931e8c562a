// A loaded object template of the kitchen: the resource path of a registered template, or none.
#pragma once
#include <string>
#include <string_view>

#include "engine/object.hpp"

class Prefab {
 public:
  Prefab() = default;
  // None unless a template is registered under `path`.
  static Prefab Load(std::string_view path);

  const std::string& path() const { return path_; }
  explicit operator bool() const { return !path_.empty(); }
  void reset() { path_.clear(); }

  // A new object of the template (under `parent`, keeping the template's own local transform); none for none.
  engine::SceneObject* Instantiate(engine::SceneObject* parent = nullptr) const;
  // As Instantiate, then placed at the world position.
  engine::SceneObject* Instantiate(engine::Vec3 position, engine::SceneObject* parent = nullptr) const;

  friend bool operator==(const Prefab&, const Prefab&) = default;

 private:
  std::string path_;
};
