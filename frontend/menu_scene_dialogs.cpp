// The menu's popup services, its two dialog boxes, the busy spinner and the popup stack that the back
// key goes by.
#include <algorithm>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "core/ui_string_data.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/touch.hpp"
#include "engine/world.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/admob_manager.hpp"
#include "profile/server_manager.hpp"
#include "screens/dialog_box.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

void PlaySound(SoundData::ID id) {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

// Guards the access to `list_`: an enum variable can hold a value outside the table, and such an
// index must not reach the array.
bool ValidIndex(int index) { return index >= 0 && index < menu::kMaxPopupIndex; }

}  // namespace

// ---------------------------------------------------------------- popup services

void MenuScene::StartPopup(PopupIndex index) {
  // Relies on the order of the enum: each index from kPopupDiamond to kPopupTicket takes the
  // catalogue path, so a new value placed between them would take it too. OnFetchShopsJson does
  // its own dimming and opening, hence the return.
  if (index >= kPopupDiamond && index <= kPopupTicket) {
    OnFetchShopsJson(index);
    return;
  }
  // Gives back one spinner request before a ranking popup opens. The spinner stays if others are
  // still counted.
  if (index == kPopupRankingBoard || index == kPopupStageRankingBoard) ShowLoading(false);
  PopupFade(true);
  Popup(index, true);
}

// Reads the catalogue again at each opening of a shop. A failed load or parse does not stop the
// shop: the popup opens with the lists it had.
void MenuScene::OnFetchShopsJson(PopupIndex index) {
  if (auto text = engine::resources().LoadText("Store_Data/fetchShops")) {
    if (auto catalogue = json_util::Parse(*text); catalogue && catalogue->is_object()) {
      if (auto* game = GameManager::Instance()) game->Parse3(*catalogue);
    } else {
      engine::Log::Warning("MenuScene: \"Store_Data/fetchShops\" is not a JSON object; the shop lists stay as they were");
    }
  }
  PopupFade(true);
  Popup(index, true);
}

void MenuScene::Popup(PopupIndex index, bool ani) {
  SceneObject* popup = GetPopupGameObject(index);
  if (popup == nullptr) {
    engine::Log::Warning("MenuScene: no popup object at index " + std::to_string(static_cast<int>(index)));
    return;
  }
  // The object must be active before the blockers are synced, because AnyPopupOpen counts only
  // active popups.
  popup->SetActive(true);
  // Opening again moves the popup to the top of the stack.
  ForgetOpenPopup(*popup);
  open_order_.push_back(popup->ref());
  // ForgetOpenPopup has already synced, but at a moment when this popup was off the stack, so the
  // blockers are worked out again now that it is back on.
  SyncBlockers();
  // An object without a BasePopup component is simply shown, with no opening step.
  if (auto* base = popup->GetComponent<BasePopup>()) base->Open(ani);
}

void MenuScene::ClosePopup(PopupIndex index, bool ani) {
  SceneObject* popup = GetPopupGameObject(index);
  if (popup == nullptr) return;
  // The animated way leaves the closing to the popup's own ButtonClose. The other switches the
  // object off at once; its entry is not removed here, which the stack queries tolerate because
  // they skip inactive objects.
  if (ani) {
    if (auto* base = popup->GetComponent<BasePopup>()) base->ButtonClose();
    return;
  }
  popup->SetActive(false);
}

// Switching on is unconditional, switching off is not. With two popups open, closing the upper one
// and calling this with false changes nothing; the call after the lower one is inactive gives
// touches back to the camera and lifts the dimming.
void MenuScene::PopupFade(bool on) {
  // The dimming stays while any popup is still open: it lifts with the last one.
  if (!on && AnyPopupOpen()) return;
  if (engine::Camera* camera = camera_.get()) camera->touch_enabled = !on;
  if (engine::ui::TweenAlpha* fade = ui_fade_.get()) fade->Play(on);
}

// Gives null for an index outside the table as well as for a popup that is not there, so callers
// need one test.
SceneObject* MenuScene::GetPopupGameObject(PopupIndex index) const {
  if (!ValidIndex(index)) return nullptr;
  return list_[static_cast<std::size_t>(index)].get();
}

bool MenuScene::IsOnGambleResultPopup() const {
  SceneObject* o = GetPopupGameObject(kPopupGambleResult);
  return o != nullptr && o->activeSelf();
}

bool MenuScene::IsOnUpgradeFoodCookingPopup() const {
  SceneObject* o = GetPopupGameObject(kPopupUpgradeFoodCooking);
  return o != nullptr && o->activeSelf();
}

void MenuScene::StartUpgradePopup() { PopupFade(true); }

// ---------------------------------------------------------------- popup stack

bool MenuScene::IsTopmostPopup(const SceneObject& popup) const {
  // Goes from the newest entry to the oldest and stops at the first one still active. With A, B
  // and C opened in that order and C now inactive, B is the topmost.
  for (auto it = open_order_.rbegin(); it != open_order_.rend(); ++it) {
    SceneObject* o = it->get();
    if (o == nullptr || !o->activeSelf()) continue;
    return o == &popup;
  }
  return false;
}

bool MenuScene::AnyPopupOpen() const {
  return std::any_of(open_order_.begin(), open_order_.end(), [](const engine::Ref<SceneObject>& r) {
    SceneObject* o = r.get();
    return o != nullptr && o->activeSelf();
  });
}

// Also drops entries whose object no longer exists, so the list does not collect dead references.
// The caller's popup may be absent from the list.
void MenuScene::ForgetOpenPopup(const SceneObject& popup) {
  std::erase_if(open_order_, [&](const engine::Ref<SceneObject>& r) { return r.get() == nullptr || r.get() == &popup; });
  SyncBlockers();
}

// Both blockers are worked out from what is active now instead of being switched on and off in
// pairs, so an extra call does no harm. It must run after a box or popup changes its active state.
void MenuScene::SyncBlockers() {
  if (SceneObject* blocker = box_blocker_.get()) blocker->SetActive(MessageBoxShown() || ConfirmBoxShown());
  if (SceneObject* blocker = popup_blocker_.get()) blocker->SetActive(AnyPopupOpen());
}

// True for the rest of the frame in which BoxBackKey handled the key, so code asking in that frame
// can leave the key alone. It lapses by itself when the frame count moves on.
bool MenuScene::BackKeyTaken() const { return back_taken_frame_ == engine::Time::frameCount(); }

bool MenuScene::MessageBoxShown() const {
  SceneObject* box = message_box.get();
  return box != nullptr && box->activeSelf();
}

bool MenuScene::ConfirmBoxShown() const {
  SceneObject* box = confirm_box.get();
  return box != nullptr && box->activeSelf();
}

bool MenuScene::AnyBoxOrSpinnerShown() const {
  SceneObject* spinner = loading.get();
  return (spinner != nullptr && spinner->activeSelf()) || MessageBoxShown() || ConfirmBoxShown();
}

// The message box goes before the confirm box, and one release closes one box. A false result
// leaves the frame unmarked, so the key is still free for others.
bool MenuScene::BoxBackKey() {
  if (!engine::input().BackReleased()) return false;
  const bool popup_up = AnyPopupOpen();
  if (MessageBoxShown()) {
    // With a popup open the box leaves through its animated close; with none it is closed
    // directly.
    if (popup_up) ButtonCloseMessageBox();
    else OnCloseMessageBox();
  } else if (ConfirmBoxShown()) {
    ButtonCloseConfirmBox();
  } else {
    return false;
  }
  back_taken_frame_ = engine::Time::frameCount();
  return true;
}

// ---------------------------------------------------------------- spinner

void MenuScene::ShowLoading(bool shown) {
  // Requests are counted: after two shows and one hide the count is 1 and the spinner stays; the
  // second hide takes it off. A surplus hide stops at zero, so it cannot cancel a later show.
  if (shown) ++loading_shown_;
  else if (loading_shown_ > 0) --loading_shown_;
  if (SceneObject* spinner = loading.get()) spinner->SetActive(loading_shown_ > 0);
}

// ---------------------------------------------------------------- boxes

void MenuScene::BindBoxButton(SceneObject& box, std::string_view button, ClickCallback action) {
  dialog_box::BindButton(box, button, std::move(action));
}

// Shared start of both boxes. It gives back one spinner request, and syncs the blockers last
// because they depend on the box's active state.
void MenuScene::OpenBox(SceneObject& box) {
  ShowLoading(false);
  PlaySound(SoundData::kSoundPopup);
  dialog_box::Open(box);
  SyncBlockers();
}

void MenuScene::MessageBox(const std::string& msg) {
  // The callback holds a reference to the menu, not a bare pointer, since the press comes later
  // and the menu may be gone by then.
  ConfirmOnlyBox(msg, [self = ref_as<MenuScene>()](SceneObject&) {
    if (MenuScene* menu = self.get()) menu->ButtonCloseMessageBox();
  });
}

void MenuScene::MessageBox(StringData::ID id) { MessageBox(GameManager::GetString(id)); }

// With a caller's own callback nothing here closes the box on "OK"; the callback has to do it.
void MenuScene::MessageBox(const std::string& msg, ClickCallback cb) { ConfirmOnlyBox(msg, std::move(cb)); }

// The box is opened, then filled and bound, and the slide to the centre comes last. "OK" is bound
// on each opening because the callback differs from call to call.
void MenuScene::ConfirmOnlyBox(const std::string& msg, ClickCallback cb) {
  SceneObject* box = message_box.get();
  if (box == nullptr) return;
  OpenBox(*box);
  GameManager::SetLabel(box->FindChild("Message"), msg);
  BindBoxButton(*box, "OK", std::move(cb));
  dialog_box::Slide(*box, {0, 0, 0});
}

// First half of the ConfirmBox variants, which bind the other buttons and start the slide
// themselves. With `set_flag` false, showFullHealthAdButton keeps its value and `FullHealth` is
// not looked at.
void MenuScene::ConfirmBoxOpen(const std::string& msg, bool FullHealth, bool set_flag) {
  SceneObject* box = confirm_box.get();
  if (box == nullptr) return;
  OpenBox(*box);
  SceneObject* learn_more = box->FindChild("LearnMore");
  // "LearnMore" is hidden at each opening. Below, `FullHealth` picks its picture and raises
  // showFullHealthAdButton, but does not activate the button.
  if (learn_more) learn_more->SetActive(false);
  if (set_flag) {
    if (FullHealth) {
      if (learn_more)
        if (auto* sprite = learn_more->GetComponent<engine::ui::Sprite>()) {
          const bool korean = GameManager::Instance() && GameManager::Instance()->multiLang == GameManager::KOREAN_LANG;
          sprite->set_spriteName(korean ? "ad_view_full_kr" : "ad_view_full_en");
        }
      showFullHealthAdButton = true;
    } else {
      showFullHealthAdButton = false;
    }
  }
  GameManager::SetLabel(box->FindChild("Message"), msg);
  BindBoxButton(*box, "LearnMore", [self = ref_as<MenuScene>()](SceneObject&) {
    if (MenuScene* menu = self.get()) menu->FreeFullHealth();
  });
}

void MenuScene::ConfirmBox(const std::string& msg, ClickCallback ok, bool FullHealth) {
  SceneObject* box = confirm_box.get();
  // Tested here as well as in ConfirmBoxOpen, which returns nothing to tell that it gave up; the
  // bindings below dereference the box.
  if (box == nullptr) return;
  ConfirmBoxOpen(msg, FullHealth, true);
  BindBoxButton(*box, "OK", std::move(ok));
  // Left unbound by the caller, "Title" and "Cancel" only close the box.
  auto close = [self = ref_as<MenuScene>()](SceneObject&) {
    if (MenuScene* menu = self.get()) menu->ButtonCloseConfirmBox();
  };
  BindBoxButton(*box, "Title", close);
  BindBoxButton(*box, "Cancel", close);
  dialog_box::Slide(*box, {0, 0, 0});
}

void MenuScene::ConfirmBox(StringData::ID id, ClickCallback ok, bool flag) {
  ConfirmBox(GameManager::GetString(id), std::move(ok), flag);
}

// Here the cancel callback comes before the ok callback, while the variant with a flag takes ok
// first. Neither callback gets a close added, so both must close the box themselves, as
// OnCancelRetry and OnOkRetry do.
void MenuScene::ConfirmBox(const std::string& msg, ClickCallback cancel, ClickCallback ok) {
  SceneObject* box = confirm_box.get();
  if (box == nullptr) return;
  ConfirmBoxOpen(msg, false, false);
  // "Title" gets a copy before the callback is moved into "Cancel"; the other way round it could
  // be bound to an emptied one.
  BindBoxButton(*box, "Title", cancel);
  BindBoxButton(*box, "Cancel", std::move(cancel));
  BindBoxButton(*box, "OK", std::move(ok));
  dialog_box::Slide(*box, {0, 0, 0});
}

void MenuScene::ConfirmBox(StringData::ID id, ClickCallback cancel, ClickCallback ok) {
  ConfirmBox(GameManager::GetString(id), std::move(cancel), std::move(ok));
}

// The cost is put straight after the text, so the string itself must bring the wording and spacing
// before the number.
void MenuScene::ConfirmBoxChargeFull(StringData::ID id, ClickCallback ok, int goldCost, bool FullHealth) {
  ConfirmBox(GameManager::GetString(id) + BWK::ToCommaString(goldCost), std::move(ok), FullHealth);
}

// "OK" closes the box and calls the server manager's Retry; "Cancel" and "Title" close it and call
// ResetCallback.
void MenuScene::RetryConfirmBox() {
  auto self = ref_as<MenuScene>();
  ConfirmBox(
      StringData::kStringErrorNetwork,
      [self](SceneObject& go) {
        if (MenuScene* menu = self.get()) menu->OnCancelRetry(go);
      },
      [self](SceneObject& go) {
        if (MenuScene* menu = self.get()) menu->OnOkRetry(go);
      });
}

void MenuScene::OnOkRetry(SceneObject& /*go*/) {
  ButtonCloseConfirmBox();
  if (auto* server = ServerManager::Instance()) server->Retry();
}

void MenuScene::OnCancelRetry(SceneObject& /*go*/) {
  ButtonCloseConfirmBox();
  if (auto* server = ServerManager::Instance()) server->ResetCallback();
}

void MenuScene::ButtonCloseMessageBox() {
  SceneObject* box = message_box.get();
  if (box == nullptr) return;
  PlaySound(SoundData::kSoundButton);
  // The method to run at the end is passed by name as text, so renaming OnCloseMessageBox means
  // changing this string too. The same holds for OnCloseConfirmBox.
  dialog_box::Leave(*box, "OnCloseMessageBox", gameObject().ref());
}

void MenuScene::OnCloseMessageBox() {
  if (SceneObject* box = message_box.get()) {
    // BoxBackKey can come here directly while the box is still sliding, so its movement is stopped
    // before it is hidden.
    engine::tween::Stop(*box, engine::tween::Kind::Move);
    box->SetActive(false);
  }
  SyncBlockers();
  auto* game = GameManager::Instance();
  if (game != nullptr && game->NewVersion) {
    // Cleared before the page is opened, so closing a later box does not open the store again.
    game->NewVersion = false;
    const std::string url = engine::settings().Get("store_url");
    if (url.empty()) engine::Log::Warning("MenuScene: no store page address is set; the store page is not opened");
    else engine::device().OpenURL(url);
  }
}

void MenuScene::ButtonCloseConfirmBox() {
  SceneObject* box = confirm_box.get();
  if (box == nullptr) return;
  PlaySound(SoundData::kSoundButton);
  dialog_box::Leave(*box, "OnCloseConfirmBox", gameObject().ref());
}

void MenuScene::OnCloseConfirmBox() {
  PlaySound(SoundData::kSoundCancel);
  if (SceneObject* box = confirm_box.get()) box->SetActive(false);
  SyncBlockers();
}

void MenuScene::ApplicationQuit(SceneObject& /*go*/) { engine::device().Quit(); }

void MenuScene::FreeFullHealth() {
  ButtonCloseConfirmBox();
  ButtonPpokiAd();
}

// Status 0 shows no box. A value without its own case, such as 7 or -5, gives the unknown-error
// message.
void MenuScene::MessageBoxNetworkError(int status) {
  switch (status) {
    case 0: return;
    case -12: MessageBox(StringData::kStringServiceNotAvailable); return;
    case -10: MessageBox(StringData::kStringVersionRestricted); return;
    case -2: MessageBox(StringData::kStringNotEnoughGold); return;
    case -1: MessageBox(StringData::kStringNotEnoughDiamond); return;
    default: MessageBox(StringData::kStringErrorUnknown); return;
  }
}

// Captions and skins of the boxes by language, set once at creation.
void MenuScene::SetBoxSkins() {
  SceneObject* message = message_box.get();
  SceneObject* confirm = confirm_box.get();
  if (message == nullptr || confirm == nullptr) return;
  auto* game = GameManager::Instance();
  // Without a game manager the boxes take the American skin.
  const int lang = game ? game->multiLang : GameManager::AMERICAN_LANG;
  SceneObject* titles[] = {message->FindChild("Title"), confirm->FindChild("Title")};
  SceneObject* oks[] = {message->FindChild("OK"), confirm->FindChild("OK")};
  SceneObject* cancel = confirm->FindChild("Cancel");
  auto caption = [](SceneObject* o, std::string_view label) -> SceneObject* {
    return o ? o->FindChild(label) : nullptr;
  };
  // All captions are emptied first because the Korean and American branch returns without writing
  // any; only the other languages fill them in.
  for (SceneObject* t : titles) GameManager::SetLabel(caption(t, "TitleLabel"), "");
  for (SceneObject* o : oks) GameManager::SetLabel(caption(o, "ButtonLabel"), "");
  GameManager::SetLabel(caption(cancel, "ButtonLabel"), "");
  auto skin = [](SceneObject* o, std::string_view name) {
    if (o == nullptr) return;
    if (auto* s = o->GetComponent<engine::ui::Sprite>()) {
      s->set_spriteName(std::string(name));
      s->set_type(engine::ui::Sprite::Type::Simple);
    }
  };
  // Sliced drawing keeps the borders at their own size while the middle stretches, which suits the
  // pictures used with a written caption.
  auto sliced = [](SceneObject* o, std::string_view name, engine::ui::Border border) {
    if (o == nullptr) return;
    if (auto* s = o->GetComponent<engine::ui::Sprite>()) {
      s->set_spriteName(std::string(name));
      s->set_type(engine::ui::Sprite::Type::Sliced);
      s->set_border(border);
    }
  };
  if (lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG) {
    // The two languages share the base names: the "OK" picture is "messagebox_ok_brown" in Korean
    // and "en_messagebox_ok_brown" in American.
    const std::string prefix = lang == GameManager::KOREAN_LANG ? "" : "en_";
    for (SceneObject* t : titles) skin(t, prefix + "messagebox_title_brown");
    for (SceneObject* o : oks) skin(o, prefix + "messagebox_ok_brown");
    skin(cancel, prefix + "messagebox_cancel_brown");
    return;
  }
  const engine::ui::Border title_border{100, 0, 100, 0};
  const engine::ui::Border button_border{30, 30, 30, 30};
  for (SceneObject* t : titles) {
    sliced(t, "none_title_506x76", title_border);
    GameManager::SetLabel(caption(t, "TitleLabel"), GameManager::GetUiString(UiStringData::kStringMessageBoxTitle));
  }
  for (SceneObject* o : oks) {
    sliced(o, "none_button_264x90", button_border);
    GameManager::SetLabel(caption(o, "ButtonLabel"), GameManager::GetUiString(UiStringData::kStringOkButton));
  }
  sliced(cancel, "none_button_264x90", button_border);
  GameManager::SetLabel(caption(cancel, "ButtonLabel"), GameManager::GetUiString(UiStringData::kStringCancelButton));
}
