/*
 * Derives a panel's effective alpha and clip rectangle, and moves the panel while its clip offset
 * takes up the opposite shift, so the content slides under a view that stays in place.
 */
#include "engine/ui/panel.hpp"

namespace engine::ui {

float Panel::finalAlpha() const {
  const SceneObject* parent = gameObject().parent();
  const Panel* above = parent ? parent->GetComponentInParent<Panel>() : nullptr;
  return alpha_ * (above ? above->finalAlpha() : 1.0f);
}

Rect Panel::finalClipRegion() const {
  const Vec2 c = clipCenter();
  return {c.x - clip_size_.x / 2, c.y - clip_size_.y / 2, clip_size_.x, clip_size_.y};
}

void Panel::MoveRelative(Vec3 delta) {
  transform().set_localPosition(transform().localPosition() + delta);
  clip_offset_ = clip_offset_ - delta.xy();
}

void Panel::MoveTo(Vec3 local_position) {
  // The offset comes first because the distance is measured from the old position, which the next
  // line overwrites.
  clip_offset_ = clip_offset_ - (local_position - transform().localPosition()).xy();
  transform().set_localPosition(local_position);  // exactly, not by an added delta
}

std::unique_ptr<Component> Panel::Clone() const {
  auto c = std::make_unique<Panel>();
  c->alpha_ = alpha_;
  c->depth_ = depth_;
  c->clipping_ = clipping_;
  c->clip_center_ = clip_center_;
  c->clip_size_ = clip_size_;
  c->clip_offset_ = clip_offset_;
  return c;
}

bool Panel::IsVisible(Vec2 world_point) const {
  if (clipping_ == Clipping::None) return true;
  const Vec3 local = transform().InverseTransformPoint({world_point.x, world_point.y, 0});
  return finalClipRegion().Contains(local.xy());
}

}  // namespace engine::ui
