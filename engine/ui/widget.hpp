// Base of every UI widget: depth (draw and touch order), colour and alpha, size and pivot.
// Plain data that a renderer reads; the widget's rectangle is in its object's local space.
#pragma once
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine::ui {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom left corner and size
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

class Widget : public Component {
 public:
  int depth() const { return depth_; }
  void set_depth(int d) { depth_ = d; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void set_alpha(float a) { color_.a = a; }
  // Alpha as drawn: own alpha times the alpha of every panel above.
  float finalAlpha() const;

  Vec2 size() const { return size_; }
  void set_size(Vec2 s) { size_ = s; }
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  void set_width(float w) { size_.x = w; }
  void set_height(float h) { size_.y = h; }
  Pivot pivot() const { return pivot_; }
  void set_pivot(Pivot p) { pivot_ = p; }
  // The pivot as a fraction of the size (0, 0 bottom left; 1, 1 top right).
  Vec2 pivotOffset() const;
  Rect localRect() const;
  // The rectangle's corners in world space, bottom left and top right (rotation is ignored).
  Rect worldRect() const;

  // Drawn: object active in the hierarchy, component enabled, alpha above zero.
  bool isVisible() const;

  std::unique_ptr<Component> Clone() const override;

 protected:
  void CopyWidget(const Widget& other);

 private:
  int depth_ = 0;
  Color color_ = Color::White();
  Vec2 size_{100, 100};
  Pivot pivot_ = Pivot::Center;
};

}  // namespace engine::ui
