// The kitchen's panel for a stage result that could not be sent: its retry button sends the result again
// through the kitchen controller of the scene.
#pragma once
#include "engine/object.hpp"

class NetworkRetryPopup : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> RetryButton;

  void Awake() override;
  void ButtonRetry();
};
