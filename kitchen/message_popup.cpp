#include "kitchen/message_popup.hpp"

#include <utility>

#include "kitchen/popup_support.hpp"

void MessagePopup::Awake() {
  RegisterMessage("CloseMessage", [this] { CloseMessage(); });
}

void MessagePopup::OnMessage(std::string msg) {
  gameObject().SetActive(true);
  popup_support::SetText(gameObject().Find("Message"), msg);
}

void MessagePopup::CloseMessage() {
  if (okCallback) {
    // Taken out first: the callback may open the panel again with a callback of its own.
    OkCallBack callback = std::exchange(okCallback, nullptr);
    callback();
  }
  gameObject().SetActive(false);
}
