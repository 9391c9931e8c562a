// The kitchen's retry dialog for the stage result: a message, a title and a retry button that sends the
// stage result again; its skin follows the player's language.
#pragma once
#include <string>

#include "engine/object.hpp"

class NetworkRetryPopup : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> RetryButton;

  // The creation step: the network error text and the skins by language.
  void Awake() override;
  // The retry button (bound by the scene data).
  void ButtonRetry();

  // Shows the dialog with a message: the network error after a failed exchange, the server's refusal
  // text after a refused answer.
  static void Open(const engine::Ref<engine::SceneObject>& popup, const std::string& message);
};

// The dialog's scene data on its object: "Message", "Title"/"TitleLabel", "RetryButton"/"ButtonLabel".
void BuildNetworkRetryPopup(engine::SceneObject& popup);
