/*
 * Builds the network retry panel and opens it on request: opening switches the panel on and writes
 * the message, and its button leads to the NetworkRetryPopup component.
 */
#include "kitchen/kitchen_retry_panel.hpp"

#include "core/game_manager.hpp"
#include "kitchen/network_retry_popup.hpp"
#include "screens/scene_build.hpp"

void BuildNetworkRetryPopup(engine::SceneObject& popup) {
  using namespace scene_build;
  LabelChild(popup, "Message");
  engine::SceneObject& title = SpriteChild(popup, "Title", "messagebox_title_brown", {506, 76}, {0, 160, 0});
  LabelChild(title, "TitleLabel");
  auto& retry = popup.AddComponent<NetworkRetryPopup>();
  engine::SceneObject& button = ButtonChild(popup, "RetryButton", "reconnect", {264, 90}, {0, -140, 0},
                                            [r = retry.ref_as<NetworkRetryPopup>()] {
                                              // The click holds a reference, not a bare pointer,
                                              // so it does nothing once the component is gone.
                                              if (NetworkRetryPopup* p = r.get()) p->ButtonRetry();
                                            });
  LabelChild(button, "ButtonLabel");
  retry.Title = title.ref();
  retry.RetryButton = button.ref();
}

void OpenNetworkRetryPopup(const engine::Ref<engine::SceneObject>& popup, const std::string& message) {
  engine::SceneObject* o = popup.get();
  // With an empty reference or a destroyed panel, the message is dropped.
  if (!o || o->destroyed()) return;
  o->SetActive(true);
  GameManager::SetLabel(o->FindChild("Message"), message);
}
