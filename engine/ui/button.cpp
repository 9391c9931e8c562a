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
  bindings_.push_back({std::move(target), MethodName(method)});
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
  // A handler may rebind: the walk is by index over what is bound now, each binding read before its call.
  const std::size_t n = bindings_.size();
  for (std::size_t i = 0; i < n && i < bindings_.size(); ++i) {
    if (!alive) return;
    const Ref<SceneObject> target_ref = bindings_[i].target;
    const MethodName method = bindings_[i].method;
    if (SceneObject* target = target_ref.get(); target && !target->destroyed()) target->SendMessage(method, alive);
  }
}

void Button::Press(bool down) {
  if (!is_enabled_ || !enabled()) return;
  onPress.Invoke(gameObject(), down);
}

}  // namespace engine::ui
