// The paid continue offer after a lost stage: diamonds for playing on with the continue boost, or quit
// to the failure screen or the ranking result; short of diamonds, Continue starts a diamond purchase.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"

class SpriteManager;
class MessagePopup;

class PopUpContinueScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> ContinueButton;
  engine::Ref<engine::SceneObject> QuitButton;
  engine::Ref<engine::SceneObject> Kor;
  engine::Ref<engine::SceneObject> Jap;
  engine::Ref<engine::SceneObject> Eng;
  engine::Ref<engine::SceneObject> MLang;
  engine::Ref<SpriteManager> spriteManager_;
  engine::Ref<MessagePopup> messagePopup;
  int selected_ = 3;
  std::string sku_string = "cooking.murv.diamond50";
  bool purchasable = false;
  engine::Ref<engine::ui::Label> label_diamond_;

  void Awake() override;
  void Start() override;
  void Update() override;
  void PressContinue();
  void PressExit();

  // Diamonds this continue costs: the configured cost times the continues of the stage so far.
  static int Price();
  bool requestOut() const { return request_out_; }

 private:
  engine::Routine GameReviveRequest_();
  void ContinueStage();
  void Refresh();

  bool request_out_ = false;  // both buttons wait while the revive request is out
  bool store_started_ = false;
};
