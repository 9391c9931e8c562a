#include "engine/ui/event_listener.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine::ui {

EventListener& EventListener::Get(SceneObject& object) {
  if (auto* l = object.GetComponent<EventListener>()) return *l;
  return object.AddComponent<EventListener>();
}

std::unique_ptr<Component> EventListener::Clone() const {
  auto c = std::make_unique<EventListener>();
  c->onClick = onClick;
  c->onPress = onPress;
  c->onDrag = onDrag;
  return c;
}

void EventListener::Awake() {
  Ui();  // the touch dispatcher runs once something can be touched
  // Reached through the world's object messages, so taps and the touch dispatcher share one path.
  RegisterMessage("OnClick", [this](const MessageArg&) {
    if (onClick) onClick(gameObject());
  });
  RegisterMessage("OnPress", [this](const MessageArg& arg) {
    if (onPress) onPress(gameObject(), std::holds_alternative<bool>(arg) && std::get<bool>(arg));
  });
}

}  // namespace engine::ui
