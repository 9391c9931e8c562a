/*
 * Slides a popup's panel between three places: parked above, at its home position, and off to the
 * left. Show and Hide shut the touch gate and start a move tween, whose completion message calls
 * back into OnOpen or, for a normal close, OnClose. The gate and closing_ are separate: the gate
 * stops touches during either slide, while closing_ stops a second close, including one from the
 * back key.
 */
#include "frontend/base_popup.hpp"

#include "core/sound_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/touch.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"

using engine::Vec3;

void BasePopup::Awake() {
  if (engine::SceneObject* controller = world().FindWithTag("GameController"))
    if (auto* menu = controller->GetComponent<MenuScene>()) menuScene_ = menu->ref_as<MenuScene>();
  if (engine::SceneObject* panel = gameObject().FindChild("Panel")) {
    panel_ = panel->ref();
    // The home position is read before the panel is parked; every later slide is measured from it.
    // A home y of 0 parks at 720.
    pos_ = panel->transform().localPosition();
    panel->transform().set_localPosition(pos_ + Vec3{0, kParkHeight, 0});
  }
  // The handlers call virtual methods, so a subclass's override runs. The gate opens first, and
  // OnOpen therefore finds the touch areas on.
  RegisterMessage("OnOpen", [this] {
    OpenGate();
    OnOpen();
  });
  RegisterMessage("OnClose", [this] { OnClose(); });
}

void BasePopup::Open(bool ani) {
  // Content is filled in before the panel moves or appears at home.
  Init();
  if (ani) {
    Show(kOpenDuration, 0.0f);
    return;
  }
  if (engine::SceneObject* panel = panel_.get()) {
    // A slide still under way would go on moving the panel away from the place set next. This path
    // sends no message, so OnOpen is not called.
    engine::tween::Stop(*panel, engine::tween::Kind::Move);
    panel->transform().set_localPosition(pos_);
  }
  closing_ = false;
  OpenGate();
}

bool BasePopup::IsTouchable() {
  MenuScene* menu = menuScene_.get();
  return menu == nullptr || !menu->AnyBoxOrSpinnerShown();
}

void BasePopup::ButtonClose() {
  // During the opening slide closing_ is false, so the back key can still close the popup although
  // its touch areas are off.
  if (!IsTouchable() || closing_) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundCancel);
  Hide(kCloseDuration, gameObject().ref(), "OnClose");
}

void BasePopup::OnClose() {
  gameObject().SetActive(false);
  if (MenuScene* menu = menuScene_.get()) menu->PopupFade(false);
}

void BasePopup::Show(float duration, float delay) {
  engine::SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  closing_ = false;
  CloseGate();
  // The last close left the panel 1280 to the left of home, so each opening parks it above again.
  panel->transform().set_localPosition(pos_ + Vec3{0, kParkHeight, 0});
  engine::tween::Args args;
  args.with_value(pos_).with_time(duration).with_delay(delay).with_ease(engine::tween::Ease::easeOutExpo).local();
  args.on_complete_message("OnOpen", gameObject().ref());
  engine::tween::MoveTo(*panel, args);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundPopup);
}

void BasePopup::Hide(float duration, engine::Ref<engine::SceneObject> cb_target, std::string cb_func) {
  engine::SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  closing_ = true;
  CloseGate();
  engine::tween::Args args;
  args.with_value(pos_ + Vec3{-kLeaveDistance, 0, 0})
      .with_time(duration)
      .with_ease(engine::tween::Ease::easeOutExpo)
      .local();
  // Callers choose who hears of the end; ButtonClose names this popup's own OnClose.
  args.on_complete_message(std::move(cb_func), std::move(cb_target));
  // The gate lifts once the slide has ended, whatever the completion call did with the popup.
  args.on_complete = [self = ref_as<BasePopup>()] {
    if (BasePopup* popup = self.get()) {
      popup->closing_ = false;
      popup->OpenGate();
    }
  };
  engine::tween::MoveTo(*panel, args);
}

void BasePopup::Update() {
  if (BackKeyForThis()) ButtonClose();
}

// Runs however the popup is switched off, so the menu does not keep counting it as open.
void BasePopup::OnDisable() {
  if (MenuScene* menu = menuScene_.get()) menu->ForgetOpenPopup(gameObject());
}

bool BasePopup::BackKeyForThis() const {
  if (!engine::input().BackReleased()) return false;
  MenuScene* menu = menuScene_.get();
  if (menu == nullptr) return true;
  return !menu->BackKeyTaken() && menu->IsTopmostPopup(gameObject());
}

void BasePopup::CloseGate() {
  // A close during the opening slide finds the gate already shut. Collecting again would see those
  // colliders disabled and lose the list of what to restore.
  if (gated_) return;
  gated_ = true;
  gated_colliders_.clear();
  engine::SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  std::vector<engine::SceneObject*> stack{panel};
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    for (engine::BoxCollider* c : o->GetComponents<engine::BoxCollider>()) {
      // Colliders already off are not recorded, so opening the gate does not switch them on.
      if (!c->enabled()) continue;
      gated_colliders_.push_back(c->ref_as<engine::BoxCollider>());
      c->set_enabled(false);
    }
    for (engine::SceneObject* child : o->children()) stack.push_back(child);
  }
}

void BasePopup::OpenGate() {
  // Safe to call repeatedly: once open, a further call changes nothing. Colliders destroyed in the
  // meantime are skipped.
  if (!gated_) return;
  gated_ = false;
  for (auto& c : gated_colliders_)
    if (engine::BoxCollider* collider = c.get()) collider->set_enabled(true);
  gated_colliders_.clear();
}
