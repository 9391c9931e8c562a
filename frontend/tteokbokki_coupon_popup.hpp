// Menu popup 6: a coupon's code and expiry date, opened by the Get button of a gift row whose gift is a
// coupon.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "frontend/base_popup.hpp"

class TteokbokkiCouponPopup : public BasePopup {
 public:
  engine::Ref<engine::ui::Label> code_;
  engine::Ref<engine::ui::Label> expires_;
  engine::Ref<engine::SceneObject> coupon_;

  // The code, and the expiry as "{year}년 {month}월 {day}일" (year 1, month 1, day 1 when it does not parse).
  void SetCouponCode(const std::string& code, const std::string& expire);
  void OnClose() override;

  void Awake() override;

 private:
  void Bind();
};

// Builds popup 6's content on its object.
void BuildTteokbokkiCouponPopup(engine::SceneObject& popup);
