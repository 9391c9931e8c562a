/*
 * Builds the coupon entry panel, finds its parts and wires its OK and close buttons. The child
 * names given in BuildCouponPopup are the ones Awake looks up, so a rename must be made in both
 * places. Closing only deactivates the object, which keeps it for another opening.
 */
#include "frontend/coupon_popup.hpp"

#include "engine/world.hpp"
#include "screens/scene_build.hpp"

using engine::SceneObject;
using scene_build::BindClick;
using scene_build::ComponentAtPath;
using scene_build::ObjectAtPath;

void CouponPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  input_ = ComponentAtPath<engine::ui::TextInput>(panel, "Input");
  Title = ObjectAtPath(panel, "Title");
  OK_Button = ObjectAtPath(panel, "OK");
  LabelText = ObjectAtPath(panel, "LabelText");
}

void CouponPopup::Init() { BasePopup::Init(); }

// No request exists for coupon codes: the code is left as typed and nothing is sent.
void CouponPopup::ButtonOK() {}

void CouponPopup::OnClose() { gameObject().SetActive(false); }

// ---------------------------------------------------------------- scene data

void BuildCouponPopup(SceneObject& popup) {
  using namespace scene_build;
  // The popup must already have a child named Panel, since the result is dereferenced at once.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "messagebox_bg_blue", {640, 400});
  LabelChild(SpriteChild(panel, "Title", "title_coupon", {506, 76}, {0, 170, 0}), "TitleLabel");
  LabelChild(panel, "LabelText", {}, {0, 80, 0});
  Child(panel, "Input", {0, 10, 0}).AddComponent<engine::ui::TextInput>();
  SceneObject& ok = ButtonChild(panel, "OK", "messagebox_ok_brown", {264, 90}, {0, -130, 0});
  LabelChild(ok, "ButtonLabel");
  SceneObject& close = ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {290, 170, 0});
  // Added before the bindings because both buttons need the component as their target.
  auto& coupon = popup.AddComponent<CouponPopup>();
  BindClick(ok, coupon, &CouponPopup::ButtonOK);
  BindClick(close, coupon, &CouponPopup::ButtonClose);
}
