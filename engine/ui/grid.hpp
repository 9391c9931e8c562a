// Lays out the object's children in rows or columns of fixed cells, in child order.
#pragma once
#include "engine/object.hpp"

namespace engine::ui {

class Grid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };
  Arrangement arrangement = Arrangement::Vertical;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  int maxPerLine = 0;  // 0: a single line
  bool hideInactive = true;

  // Places the children now: the first at (0, 0), then along x (Horizontal) or down y (Vertical).
  void Reposition();

  std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine::ui
