#include "engine/ui/button.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine::ui {

void Button::Awake() {
  Ui();  // the touch dispatcher runs once something can be touched
  RegisterMessage("OnClick", [this](const MessageArg&) { Click(); });
  RegisterMessage("OnPress", [this](const MessageArg& arg) {
    Press(std::holds_alternative<bool>(arg) && std::get<bool>(arg));
  });
}

std::unique_ptr<Component> Button::Clone() const {
  auto c = std::make_unique<Button>();
  c->onClick = onClick;
  c->onPress = onPress;
  c->bindings_ = bindings_;
  c->is_enabled_ = is_enabled_;
  return c;
}

void Button::Bind(Ref<SceneObject> target, std::string method) {
  bindings_.push_back({std::move(target), std::move(method)});
}

void Button::SetOnly(std::function<void(SceneObject&)> handler) {
  ClearListeners();
  onClick.Add(std::move(handler));
}

void Button::ClearListeners() {
  onClick.Clear();
  bindings_.clear();
}

void Button::Click() {
  if (!is_enabled_ || !enabled()) return;
  SceneObject& self = gameObject();
  Ref<SceneObject> alive = self.ref();
  onClick.Invoke(self);
  const std::vector<Binding> bindings = bindings_;  // a handler may rebind
  for (const Binding& b : bindings) {
    if (!alive) return;
    if (SceneObject* target = b.target.get(); target && !target->destroyed()) target->SendMessage(b.method, alive);
  }
}

void Button::Press(bool down) {
  if (!is_enabled_ || !enabled()) return;
  onPress.Invoke(gameObject(), down);
}

}  // namespace engine::ui
