#include "engine/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

float Camera::aspect() const {
  const Device& d = world().device();
  return d.ScreenHeight() > 0 ? static_cast<float>(d.ScreenWidth()) / static_cast<float>(d.ScreenHeight()) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Device& d = world().device();
  const float h = static_cast<float>(std::max(1, d.ScreenHeight()));
  const float w = static_cast<float>(std::max(1, d.ScreenWidth()));
  const float units_per_pixel = 2.0f * orthographicSize / h;
  const Vec3 c = transform().position();
  return {c.x + (screen.x - w / 2) * units_per_pixel, c.y + (screen.y - h / 2) * units_per_pixel, c.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 p) const {
  const Device& d = world().device();
  const float h = static_cast<float>(std::max(1, d.ScreenHeight()));
  const float w = static_cast<float>(std::max(1, d.ScreenWidth()));
  const float pixels_per_unit = h / (2.0f * orthographicSize);
  const Vec3 c = transform().position();
  return {(p.x - c.x) * pixels_per_unit + w / 2, (p.y - c.y) * pixels_per_unit + h / 2};
}

std::unique_ptr<Component> Camera::Clone() const {
  auto c = std::make_unique<Camera>();
  c->orthographicSize = orthographicSize;
  c->culling_mask = culling_mask;
  c->touch_enabled = touch_enabled;
  return c;
}

std::unique_ptr<Component> BoxCollider::Clone() const {
  auto c = std::make_unique<BoxCollider>();
  c->size = size;
  c->center = center;
  return c;
}

bool TouchReaches(World& world, const SceneObject& object) {
  bool any_camera = false, reaches = false;
  world.VisitObjects([&](SceneObject& o) {
    for (const auto& c : o.components()) {
      const auto* cam = dynamic_cast<const Camera*>(c.get());
      if (!cam || cam->destroyed()) continue;
      any_camera = true;
      if (cam->isActiveAndEnabled() && cam->touch_enabled && cam->Sees(object.layer())) reaches = true;
    }
  });
  return reaches || !any_camera;
}

bool BoxCollider::Contains(Vec2 p) const {
  const Vec3 pos = transform().position();
  const Vec3 s = transform().lossyScale();
  const float cx = pos.x + center.x * s.x, cy = pos.y + center.y * s.y;
  const float hw = std::abs(size.x * s.x) / 2, hh = std::abs(size.y * s.y) / 2;
  return p.x >= cx - hw && p.x <= cx + hw && p.y >= cy - hh && p.y <= cy + hh;
}

std::vector<BoxCollider*> HitTest(World& world, Vec2 p, int layer_mask) {
  struct Hit {
    BoxCollider* collider;
    float z;
    int order;
    std::uint64_t id;
  };
  std::vector<Hit> hits;
  world.VisitObjects([&](SceneObject& o) {
    if (!o.activeInHierarchy() || !LayerInMask(layer_mask, o.layer())) return;
    for (BoxCollider* c : o.GetComponents<BoxCollider>())
      if (c->enabled() && c->Contains(p)) hits.push_back({c, o.transform().position().z, o.sortingOrder(), o.id()});
  });
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.z != b.z) return a.z < b.z;
    if (a.order != b.order) return a.order > b.order;
    return a.id > b.id;
  });
  std::vector<BoxCollider*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.collider);
  return out;
}

}  // namespace engine
