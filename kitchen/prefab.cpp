/*
 * Resolves a template path against the current world and creates objects from it; an unknown path
 * gives an empty Prefab, whose Instantiate returns null.
 */
#include "kitchen/prefab.hpp"

#include "engine/world.hpp"

Prefab Prefab::Load(std::string_view path) {
  Prefab p;
  if (engine::World* w = engine::World::Current(); w && w->HasTemplate(path)) p.path_ = std::string(path);
  return p;
}

engine::SceneObject* Prefab::Instantiate(engine::SceneObject* parent) const {
  if (path_.empty()) return nullptr;
  return engine::World::Get().Instantiate(path_, parent);
}

engine::SceneObject* Prefab::Instantiate(engine::Vec3 position, engine::SceneObject* parent) const {
  engine::SceneObject* o = Instantiate(parent);
  // Placed after parenting, so the position overrides the template's own.
  if (o) o->transform().set_position(position);
  return o;
}
