/*
 * Converts between screen pixels and world units for an orthographic camera, and finds the box
 * colliders under a world point. Both conversions read the screen size from the world's device on
 * every call, so a resize takes effect at once. Touch handling has two independent halves:
 * TouchReaches asks whether some camera lets touches through to an object's layer, while HitTest
 * gathers and orders colliders without consulting the cameras.
 */
#include "engine/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

float Camera::aspect() const {
  const Device& d = world().device();
  return d.ScreenHeight() > 0 ? static_cast<float>(d.ScreenWidth()) / static_cast<float>(d.ScreenHeight()) : 1.0f;
}

// Offsets are taken from the screen centre, which maps to the camera's position, and scaled so
// that the screen height spans 2 * orthographicSize units. At 1280x720 with size 360 one pixel is
// one unit, so pixel (0, 0) lands 640 left of and 360 below the camera.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Device& d = world().device();
  // At least 1, so that a screen of zero height does not cause a division by zero below.
  const float h = static_cast<float>(std::max(1, d.ScreenHeight()));
  const float w = static_cast<float>(std::max(1, d.ScreenWidth()));
  const float units_per_pixel = 2.0f * orthographicSize / h;
  const Vec3 c = transform().position();
  return {c.x + (screen.x - w / 2) * units_per_pixel, c.y + (screen.y - h / 2) * units_per_pixel, c.z};
}

// The inverse of ScreenToWorldPoint in x and y; the point's z plays no part.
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
      // Set before the state checks: a disabled camera still counts as a camera, so a world whose
      // cameras are all disabled blocks touches instead of falling back to "no camera".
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
  // A mirrored object has a negative scale; without abs its half extents would be negative and no
  // point could lie inside. Size 2 at scale -3 gives a half width of 3.
  const float hw = std::abs(size.x * s.x) / 2, hh = std::abs(size.y * s.y) / 2;
  return p.x >= cx - hw && p.x <= cx + hw && p.y >= cy - hh && p.y <= cy + hh;
}

std::vector<BoxCollider*> HitTest(World& world, Vec2 p, int layer_mask) {
  std::vector<BoxCollider*> out;
  HitTest(world, p, layer_mask, out);
  return out;
}

void HitTest(World& world, Vec2 p, int layer_mask, std::vector<BoxCollider*>& out) {
  out.clear();
  world.VisitObjects([&](SceneObject& o) {
    if (!o.activeInHierarchy() || !LayerInMask(layer_mask, o.layer())) return;
    for (const auto& c : o.components())
      if (auto* box = dynamic_cast<BoxCollider*>(c.get()); box && !box->destroyed() && box->enabled() && box->Contains(p))
        out.push_back(box);
  });
  // A total order (object ids are unique), so a plain sort, which needs no buffer, gives one answer.
  std::sort(out.begin(), out.end(), [](const BoxCollider* a, const BoxCollider* b) {
    const SceneObject& x = a->gameObject();
    const SceneObject& y = b->gameObject();
    const float za = x.transform().position().z, zb = y.transform().position().z;
    if (za != zb) return za < zb;
    if (x.sortingOrder() != y.sortingOrder()) return x.sortingOrder() > y.sortingOrder();
    if (x.id() != y.id()) return x.id() > y.id();
    for (const auto& c : x.components()) {  // two colliders on one object: in the object's order
      if (c.get() == a) return true;
      if (c.get() == b) return false;
    }
    return false;
  });
}

}  // namespace engine
