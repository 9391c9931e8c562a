// The two congratulation panels of the result screens: the level-up with its diamonds (CongraPopup),
// and the extra gold of the video bonus (CongraGoldPopup).
#pragma once
#include "engine/object.hpp"

class CongraPopup : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> icon_back_;
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> CloseButton;
  // What holds the result screens that share the panel (the scene's "Ui").
  engine::Ref<engine::SceneObject> CurrentPopup;

  void Awake() override;
  void Update() override;
  void ButtonClose();
  void OnCloseMessageBox();

 private:
  bool closing_ = false;
};

class CongraGoldPopup : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> icon_back_;
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> CloseButton;

  void Awake() override;
  void ButtonClose();
};
