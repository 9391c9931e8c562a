// The kitchen's retry dialog for the stage result: a message, a title and a retry button that sends the
// stage result again; its skin follows the player's language.
#pragma once
#include "engine/object.hpp"

class NetworkRetryPopup : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> RetryButton;

  // The creation step: the network error text and the skins by language.
  void Awake() override;
  // The retry button (bound by the scene data).
  void ButtonRetry();
};
