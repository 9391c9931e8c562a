// Base of the menu and upgrade popups: the panel slides in from above and out to the left, the map is
// dimmed while the popup is up, the back key closes the topmost popup, and the panel's touch areas are
// off while it moves so that one press is one action.
#pragma once
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

class MenuScene;

class BasePopup : public engine::Component {
 public:
  static constexpr float kOpenDuration = 1.0f;
  static constexpr float kCloseDuration = 0.4f;
  static constexpr float kParkHeight = 720.0f;
  static constexpr float kLeaveDistance = 1280.0f;

  engine::Ref<MenuScene> menuScene_;
  engine::Ref<engine::SceneObject> panel_;
  engine::Vec3 pos_{};

  virtual void Init() {}
  virtual void Open(bool ani);
  virtual bool IsTouchable();
  virtual void ButtonClose();
  virtual void OnOpen() {}
  virtual void OnClose();

  void Show(float duration, float delay);
  void Hide(float duration, engine::Ref<engine::SceneObject> cb_target, std::string cb_func);

  // Creation step: subclasses with their own Awake run this one first.
  void Awake() override;
  // The base back-key handling; popups with a per-frame step of their own test BackKeyForThis there.
  void Update() override;
  void OnDisable() override;

  // The back key was released this frame, this popup is the topmost open one and no dialog box took
  // the key.
  bool BackKeyForThis() const;
  // Whether the panel's touch areas are switched off because it is sliding in or out.
  bool moving() const { return gated_; }
  // Between Hide and the end of its slide.
  bool closing() const { return closing_; }

 private:
  void CloseGate();
  void OpenGate();

  bool gated_ = false;
  bool closing_ = false;  // between Hide and the end of its slide: a second close does nothing
  // The touch areas that were on when the gate closed; only these come back on.
  std::vector<engine::Ref<engine::BoxCollider>> gated_colliders_;
};
