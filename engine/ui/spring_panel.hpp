// Springs a panel to a target local position: each frame it covers a share of the remaining distance set by
// the strength, ends exactly on the target and raises the scroll view's change event as it moves.
#pragma once
#include <functional>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine::ui {

class SpringPanel : public Component {
 public:
  Vec3 target{};
  float strength = 10.0f;
  std::function<void()> onFinished;

  // Starts (or retargets) the spring on the panel's object, adding the component when needed.
  static SpringPanel& Begin(SceneObject& panel_object, Vec3 target, float strength);

  bool isRunning() const { return enabled(); }
  void Awake() override;
  // Frame step 5, on the frame's unscaled time.
  void FrameStep(const TimeState& time) { Advance(static_cast<float>(time.unscaledDeltaTime)); }
  void Advance(float dt);

  std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine::ui
