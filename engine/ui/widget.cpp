/*
 * Works out a widget's alpha, rectangles and visibility from its own fields and the nearest panel.
 * localRect puts the pivot on the object's origin, worldRect sends that rectangle through the
 * transform, and isVisible joins the active state with finalAlpha.
 */
#include "engine/ui/widget.hpp"

#include "engine/ui/panel.hpp"

namespace engine::ui {

float Widget::finalAlpha() const {
  const Panel* panel = GetComponentInParent<Panel>();
  return color_.a * (panel ? panel->finalAlpha() : 1.0f);
}

Vec2 Widget::pivotOffset() const {
  switch (pivot_) {
    case Pivot::TopLeft: return {0, 1};
    case Pivot::Top: return {0.5f, 1};
    case Pivot::TopRight: return {1, 1};
    case Pivot::Left: return {0, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1, 0.5f};
    case Pivot::BottomLeft: return {0, 0};
    case Pivot::Bottom: return {0.5f, 0};
    case Pivot::BottomRight: return {1, 0};
  }
  return {0.5f, 0.5f};
}

Rect Widget::localRect() const {
  const Vec2 p = pivotOffset();
  // A 100 by 100 widget with a centre pivot starts at (-50, -50).
  return {-p.x * size_.x, -p.y * size_.y, size_.x, size_.y};
}

Rect Widget::worldRect() const {
  const Rect r = localRect();
  const Vec3 a = transform().TransformPoint({r.x, r.y, 0});
  const Vec3 b = transform().TransformPoint({r.x + r.width, r.y + r.height, 0});
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  // A negative scale swaps the two corners; min and max keep width and height from turning
  // negative.
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

bool Widget::isVisible() const { return isActiveAndEnabled() && finalAlpha() > 0; }

void Widget::CopyWidget(const Widget& o) {
  depth_ = o.depth_;
  color_ = o.color_;
  size_ = o.size_;
  pivot_ = o.pivot_;
  // The enabled state belongs to the component base, so a clone needs it copied here too.
  set_enabled(o.enabled());
}

std::unique_ptr<Component> Widget::Clone() const {
  auto c = std::make_unique<Widget>();
  c->CopyWidget(*this);
  return c;
}

}  // namespace engine::ui
