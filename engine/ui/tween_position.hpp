// Tweens the object's local position (world position when worldSpace is set).
#pragma once
#include "engine/math.hpp"
#include "engine/ui/tweener.hpp"

namespace engine::ui {

class TweenPosition : public Tweener {
 public:
  Vec3 from{};
  Vec3 to{};
  bool worldSpace = false;

  std::unique_ptr<Component> Clone() const override;

 protected:
  void OnSample(float eased) override;
};

}  // namespace engine::ui
