#include "engine/ui/ui_root.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace engine::ui {

std::unique_ptr<Component> UIRoot::Clone() const {
  auto c = std::make_unique<UIRoot>();
  c->minimumHeight = minimumHeight;
  c->maximumHeight = maximumHeight;
  return c;
}

int UIRoot::activeHeight() const {
  const int screen = World::Get().device().ScreenHeight();
  const int lo = std::max(1, minimumHeight);
  const int hi = std::max(lo, maximumHeight);
  if (screen <= 0) return lo;
  return std::clamp(screen, lo, hi);
}

float UIRoot::pixelSizeAdjustment() const {
  const int screen = World::Get().device().ScreenHeight();
  return screen > 0 ? static_cast<float>(activeHeight()) / static_cast<float>(screen) : 1.0f;
}

void UIRoot::Apply() {
  // One virtual unit is a pixel of a screen activeHeight high; the root's scale maps it to world units
  // where one world unit is one real pixel.
  const float s = 1.0f / pixelSizeAdjustment();
  transform().set_localScale({s, s, s});
}

}  // namespace engine::ui
