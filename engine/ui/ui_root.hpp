// The root of a UI tree: picks the virtual screen height (between minimum and maximum) that the UI is laid
// out for, and the scale that maps it to the real screen.
#pragma once
#include "engine/object.hpp"

namespace engine::ui {

class UIRoot : public Component {
 public:
  int minimumHeight = 720;
  int maximumHeight = 1536;

  // The screen's height clamped to the limits (the minimum when the screen reports none).
  int activeHeight() const;
  // Virtual units per screen pixel.
  float pixelSizeAdjustment() const;
  // Scales the root object so that activeHeight virtual units fill the screen's height.
  void Apply();

  void Awake() override { Apply(); }
  void Update() override { Apply(); }

  std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine::ui
