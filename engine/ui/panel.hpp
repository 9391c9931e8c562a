// A panel: groups the widgets below it, multiplies their alpha and may clip them to a region.
// Scrolling moves the panel and shifts its clip offset the other way, so position plus offset stays put:
// the clip region's centre in the panel's space is where the view looks.
#pragma once
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

class Panel : public Component {
 public:
  enum class Clipping { None, SoftClip };

  float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = a; }
  // This panel's alpha times that of every panel above it.
  float finalAlpha() const;
  int depth() const { return depth_; }
  void set_depth(int d) { depth_ = d; }

  Clipping clipping() const { return clipping_; }
  void set_clipping(Clipping c) { clipping_ = c; }
  // Centre (x, y) and size (width, height) of the clip region before the offset.
  Vec2 baseClipCenter() const { return clip_center_; }
  Vec2 clipSize() const { return clip_size_; }
  void SetClipRegion(Vec2 center, Vec2 size) { clip_center_ = center; clip_size_ = size; }
  Vec2 clipOffset() const { return clip_offset_; }
  void set_clipOffset(Vec2 o) { clip_offset_ = o; }
  // The clip region as the view sees it (base centre plus offset), in the panel's local space.
  Vec2 clipCenter() const { return clip_center_ + clip_offset_; }
  Rect finalClipRegion() const;

  // Moves the panel by `delta` (local) and its clip offset by the opposite amount.
  void MoveRelative(Vec3 delta);
  // Moves the panel to a local position the same way.
  void MoveTo(Vec3 local_position);

  // Whether a world point lies inside the clip region (always true without clipping).
  bool IsVisible(Vec2 world_point) const;

  std::unique_ptr<Component> Clone() const override;

 private:
  float alpha_ = 1.0f;
  int depth_ = 0;
  Clipping clipping_ = Clipping::None;
  Vec2 clip_center_{};
  Vec2 clip_size_{};
  Vec2 clip_offset_{};
};

}  // namespace engine::ui
