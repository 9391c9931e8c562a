/*
 * Fills the coupon panel made by the builder at the end: Bind looks the labels up by child name,
 * and SetCouponCode writes the code and the expiry into them. Closing only hides the object, so it
 * stays for the next coupon.
 */
#include "frontend/tteokbokki_coupon_popup.hpp"

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"
#include "core/server_date.hpp"

using engine::SceneObject;
using scene_build::BindClick;
using scene_build::ComponentAtPath;
using scene_build::ObjectAtPath;

void TteokbokkiCouponPopup::Awake() {
  BasePopup::Awake();
  Bind();
}

void TteokbokkiCouponPopup::Bind() {
  // Both labels found means an earlier call did the work; after a failed lookup the next call
  // searches again.
  if (code_ && expires_) return;
  SceneObject* panel = gameObject().FindChild("Panel");
  code_ = ComponentAtPath<engine::ui::Label>(panel, "Code");
  expires_ = ComponentAtPath<engine::ui::Label>(panel, "ExpireDate");
  coupon_ = ObjectAtPath(panel, "ClippingPanel/Coupon");
}

void TteokbokkiCouponPopup::SetCouponCode(const std::string& code, const std::string& expire) {
  // Binds here too, so the labels are found even when the code arrives before Awake has run.
  Bind();
  int year = 1, month = 1, day = 1;
  if (const auto date = server_date::Parse(expire)) {
    year = date->Year();
    month = date->Month();
    day = date->Day();
  } else {
    // A bad expiry is logged but does not stop the code from being shown.
    engine::Log::Warning("TteokbokkiCouponPopup: the coupon's expiry is no date; shown as year 1");
  }
  if (engine::ui::Label* l = expires_.get())
    l->set_text(std::to_string(year) + "년 " + std::to_string(month) + "월 " + std::to_string(day) + "일");
  if (engine::ui::Label* l = code_.get()) l->set_text(code);
}

void TteokbokkiCouponPopup::OnClose() { gameObject().SetActive(false); }

// ---------------------------------------------------------------- scene data

void BuildTteokbokkiCouponPopup(SceneObject& popup) {
  using namespace scene_build;
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "messagebox_bg_blue", {640, 460});
  SceneObject& clip = Child(panel, "ClippingPanel", {0, 60, 0});
  SpriteChild(clip, "Coupon", "tteokbokki_coupon", {500, 200});
  LabelChild(panel, "Code", {}, {0, -80, 0});
  LabelChild(panel, "ExpireDate", {}, {0, -130, 0});
  SceneObject& close = ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {290, 200, 0});
  auto& view = popup.AddComponent<TteokbokkiCouponPopup>();
  BindClick(close, view, &TteokbokkiCouponPopup::ButtonClose);
}
