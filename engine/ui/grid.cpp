/*
 * Walks the children with two counters, one stepping along a line and one across lines; the
 * arrangement decides which of them drives x and which drives y.
 */
#include "engine/ui/grid.hpp"

namespace engine::ui {

std::unique_ptr<Component> Grid::Clone() const {
  auto c = std::make_unique<Grid>();
  c->arrangement = arrangement;
  c->cellWidth = cellWidth;
  c->cellHeight = cellHeight;
  c->maxPerLine = maxPerLine;
  c->hideInactive = hideInactive;
  return c;
}

void Grid::Reposition() {
  int along = 0, across = 0;
  for (SceneObject* child : gameObject().children()) {
    // A skipped child takes no cell, so the ones after it close the gap.
    if (hideInactive && !child->activeSelf()) continue;
    const float a = static_cast<float>(along), b = static_cast<float>(across);
    const Vec3 keep = child->transform().localPosition();
    if (arrangement == Arrangement::Horizontal) child->transform().set_localPosition({a * cellWidth, -b * cellHeight, keep.z});
    else child->transform().set_localPosition({b * cellWidth, -a * cellHeight, keep.z});
    // With maxPerLine 3 in a Horizontal grid, the fourth placed child lands at (0, -cellHeight).
    if (++along >= maxPerLine && maxPerLine > 0) {
      along = 0;
      ++across;
    }
  }
}

}  // namespace engine::ui
