// The kitchen's one-button message panel: shows a text; its OK runs an optional callback once, then
// hides the panel.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/object.hpp"

class MessagePopup : public engine::Component {
 public:
  using OkCallBack = std::function<void()>;
  std::optional<OkCallBack> okCallback;

  void OnMessage(const std::string& msg);
  // The panel's OK.
  void CloseMessage();
};
