// Tweens the object's local scale.
#pragma once
#include "engine/math.hpp"
#include "engine/ui/tweener.hpp"

namespace engine::ui {

class TweenScale : public Tweener {
 public:
  Vec3 from{1, 1, 1};
  Vec3 to{1, 1, 1};

  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnSample(float eased) override;
};

}  // namespace engine::ui
