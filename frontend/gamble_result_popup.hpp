// Menu popup 14: the shared popup for a reward the player has just received, an icon over a turning
// halo with a line of text; it slides in half a second after it is opened, with a voice for large rewards.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/base_popup.hpp"
#include "core/gift_item.hpp"

class GambleResultPopup : public BasePopup {
 public:
  enum ResultType : int { ResultGamble = 0, ResultRanking = 1, LoginEventItem = 2, FreeGift = 3 };

  static constexpr float kOpenDelay = 0.5f;
  static constexpr float kSlideIn = 0.5f;

  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> OK_Button;
  ResultType type_ = ResultGamble;
  engine::Ref<engine::SceneObject> icon_back_;
  engine::Ref<engine::ui::Sprite> sprite_icon_;
  engine::Ref<engine::ui::Sprite> delivered_icon_;
  engine::Ref<engine::ui::Label> label_;
  GiftItem item_;

  void Init2(const GiftItem& item, ResultType type, const std::string& msg);
  void Init3(const GiftItem& item, ResultType type, const std::string& msg);

  void Awake() override;
  void Open(bool ani) override;
  void ButtonClose() override;
  void OnClose() override;

 private:
  void Fill(const GiftItem& item, ResultType type, const std::string& msg, bool delivered);
  void SetSkins();
  engine::Routine Open_();
  void PlayVoice();
};

// Builds popup 14's content on its object.
void BuildGambleResultPopup(engine::SceneObject& popup);
