// Tweens the alpha of the object's widget, or of its panel when it has no widget.
#pragma once
#include "engine/ui/tweener.hpp"

namespace engine::ui {

class TweenAlpha : public Tweener {
 public:
  float from = 1.0f;
  float to = 1.0f;
  float value() const;
  void set_value(float a);

  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnSample(float eased) override;
};

}  // namespace engine::ui
