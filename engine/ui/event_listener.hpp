// Click, press and drag listeners for one object, each a single replaceable callback that receives the
// object that was touched. Get() finds or adds the listener (callers bind a button's callback with it).
#pragma once
#include <functional>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine::ui {

class EventListener : public Component {
 public:
  std::function<void(SceneObject&)> onClick;
  std::function<void(SceneObject&, bool pressed)> onPress;
  std::function<void(SceneObject&, Vec2 delta)> onDrag;

  static EventListener& Get(SceneObject& object);

  void Awake() override;
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine::ui
