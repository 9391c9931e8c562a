// A button: click listeners run in the order added (a listener may take the clicked object), and methods
// bound by name on target objects (what scene data binds) receive the clicked object as their argument.
// A disabled button ignores touches.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/event.hpp"
#include "engine/object.hpp"

namespace engine::ui {

class Button : public Component {
 public:
  Event<SceneObject&> onClick;
  Event<SceneObject&, bool> onPress;

  bool isEnabled() const { return is_enabled_; }
  void set_isEnabled(bool e) { is_enabled_ = e; }

  Event<SceneObject&>::Id AddListener(std::function<void()> handler) {
    return onClick.Add([h = std::move(handler)](SceneObject&) { h(); });
  }
  Event<SceneObject&>::Id AddListener(std::function<void(SceneObject&)> handler) {
    return onClick.Add(std::move(handler));
  }
  // Sends `method` to `target` on every click, with the clicked object as the argument.
  void Bind(Ref<SceneObject> target, std::string method);
  // Replaces every listener and binding by this one (a dialog box rebinding its OK).
  void SetOnly(std::function<void(SceneObject&)> handler);
  void ClearListeners();

  // Called by the touch dispatcher.
  void Click();
  void Press(bool down);

  void Awake() override;
  // The copy keeps the listeners and bindings: each receives the clicked object, so it serves the copy too.
  std::unique_ptr<Component> Clone() const override;

 private:
  struct Binding {
    Ref<SceneObject> target;
    MethodName method;
  };
  std::vector<Binding> bindings_;
  bool is_enabled_ = true;
};

}  // namespace engine::ui
