// Menu popup 1: the coupon-code entry panel opened from the options popup. No request exists for coupon
// codes: its OK button does nothing.
#pragma once
#include "engine/object.hpp"
#include "engine/ui/text_input.hpp"
#include "frontend/base_popup.hpp"

class CouponPopup : public BasePopup {
 public:
  engine::Ref<engine::ui::TextInput> input_;
  engine::Ref<engine::SceneObject> Title, OK_Button, LabelText;

  void Init() override;
  void ButtonOK();
  void OnClose() override;

  void Awake() override;
};

// Builds popup 1's content on its object.
void BuildCouponPopup(engine::SceneObject& popup);
