/*
 * Shows the panel with a text and hides it after the pending callback.
 */
#include "screens/message_popup.hpp"

#include "core/game_manager.hpp"

void MessagePopup::OnMessage(const std::string& msg) {
  gameObject().SetActive(true);
  GameManager::SetLabel(gameObject().FindChild("Message"), msg);
}

void MessagePopup::CloseMessage() {
  if (okCallback) {
    // Taken out before it runs, so a callback that sets a new okCallback does not lose it.
    OkCallBack callback = std::move(*okCallback);
    okCallback.reset();
    if (callback) callback();
  }
  gameObject().SetActive(false);
}
