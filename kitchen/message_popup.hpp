// The kitchen scene's one-button message panel: a text in its label "Message" and an OK that may run a
// callback once before the panel closes.
#pragma once
#include <functional>
#include <string>

#include "engine/object.hpp"

class MessagePopup : public engine::Component {
 public:
  using OkCallBack = std::function<void()>;
  OkCallBack okCallback;

  void Awake() override;
  void OnMessage(std::string msg);
  // The panel's OK (bound by the scene as "CloseMessage").
  void CloseMessage();
};
