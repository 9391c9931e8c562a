/*
 * Shows one won gift in a panel that slides in from a parked position, with a sound and a voice
 * chosen by the gift. The builder creates the named children, Awake collects references to them,
 * and Init2 or Init3 then fills in the gift before Open starts the entrance. Title and button are
 * dressed for the current language each time a gift is filled in. Closing runs through Hide, which
 * is given OnClose by name to switch the popup off and ask the menu to lift its dimming. The
 * stored gift is shared state: PlayVoice reads it after the opening delay, so the popup has to be
 * filled before it is opened.
 */
#include "frontend/gamble_result_popup.hpp"

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "core/ui_string_data.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"

using engine::SceneObject;

// A child that is not found leaves its reference empty; the code that uses these references tests
// them, so an incomplete panel shows less instead of failing.
void GambleResultPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  if (SceneObject* o = panel->FindChild("Title")) Title = o->ref();
  if (SceneObject* o = panel->FindChild("OK")) OK_Button = o->ref();
  if (SceneObject* o = panel->FindChild("IconBack")) {
    icon_back_ = o->ref();
    engine::tween::Args halo;
    halo.z = -10.0f;
    // Linear easing keeps the speed even, so the halo does not slow down and speed up where one
    // loop meets the next.
    halo.with_time(30.0f).with_ease(engine::tween::Ease::linear).with_loop(engine::tween::LoopType::loop).local();
    engine::tween::RotateBy(*o, halo);
  }
  auto sprite_of = [&](std::string_view name) {
    SceneObject* o = panel->FindChild(name);
    auto* s = o ? o->GetComponent<engine::ui::Sprite>() : nullptr;
    return s ? s->ref_as<engine::ui::Sprite>() : engine::Ref<engine::ui::Sprite>{};
  };
  sprite_icon_ = sprite_of("Icon");
  delivered_icon_ = sprite_of("Icon_Delivered");
  if (SceneObject* o = panel->FindChild("Label"))
    if (auto* l = o->GetComponent<engine::ui::Label>()) label_ = l->ref_as<engine::ui::Label>();
}

void GambleResultPopup::Init2(const GiftItem& item, ResultType type, const std::string& msg) {
  Fill(item, type, msg, false);
}

void GambleResultPopup::Init3(const GiftItem& item, ResultType type, const std::string& msg) {
  Fill(item, type, msg, true);
}

// Init2 and Init3 differ only in the last argument, which decides whether the gift appears in the
// normal or the delivered icon. The other icon's name is cleared, so a reused popup does not show
// the previous gift beside the new one.
void GambleResultPopup::Fill(const GiftItem& item, ResultType type, const std::string& msg, bool delivered) {
  item_ = item;
  type_ = type;
  const std::string icon = item.GetSpriteIconName();
  if (auto* s = sprite_icon_.get()) s->set_spriteName(delivered ? std::string() : icon);
  if (auto* s = delivered_icon_.get()) s->set_spriteName(delivered ? icon : std::string());
  const std::string text = msg + "  " + item.ToLabelString();
  if (auto* l = label_.get()) l->set_text(text);
  engine::Log::Info("GambleResultPopup: " + msg);
  engine::Log::Info("GambleResultPopup: " + text);
  SetSkins();
}

// Korean and American use title and button sprites of their own with empty labels. Other languages
// get blank plates with the text written on them from the string table.
void GambleResultPopup::SetSkins() {
  SceneObject* title = Title.get();
  SceneObject* ok = OK_Button.get();
  // Both labels are emptied first, so text written for another language does not stay on top of
  // the sprites.
  GameManager::SetLabel(title ? title->FindChild("TitleLabel") : nullptr, "");
  GameManager::SetLabel(ok ? ok->FindChild("ButtonLabel") : nullptr, "");
  auto* title_sprite = title ? title->GetComponent<engine::ui::Sprite>() : nullptr;
  auto* ok_sprite = ok ? ok->GetComponent<engine::ui::Sprite>() : nullptr;
  auto* game = GameManager::Instance();
  // Without a game manager the American sprites are used.
  const int lang = game ? game->multiLang : GameManager::AMERICAN_LANG;
  if (lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG) {
    const std::string prefix = lang == GameManager::KOREAN_LANG ? "" : "en_";
    if (title_sprite) {
      // Set back explicitly, because an earlier pass in another language may have left the sprite
      // sliced.
      title_sprite->set_type(engine::ui::Sprite::Type::Simple);
      title_sprite->set_spriteName(prefix + "title_gamble_result");
    }
    if (ok_sprite) {
      ok_sprite->set_type(engine::ui::Sprite::Type::Simple);
      ok_sprite->set_spriteName(prefix + "messagebox_ok_brown");
    }
    return;
  }
  if (title_sprite) {
    title_sprite->set_spriteName("none_title_506x76");
    // Sliced drawing stretches the middle of the plate and keeps the border parts in shape.
    title_sprite->set_type(engine::ui::Sprite::Type::Sliced);
    title_sprite->set_border({100, 0, 100, 0});
    GameManager::SetLabel(title->FindChild("TitleLabel"), GameManager::GetUiString(UiStringData::kStringCongraGoldPopupTitle));
  }
  if (ok_sprite) {
    ok_sprite->set_spriteName("none_button_264x90");
    ok_sprite->set_type(engine::ui::Sprite::Type::Sliced);
    ok_sprite->set_border({30, 30, 30, 30});
    GameManager::SetLabel(ok->FindChild("ButtonLabel"), GameManager::GetUiString(UiStringData::kStringOkButton));
  }
}

void GambleResultPopup::Open(bool /*ani*/) {
  // Opening again during the delay replaces the waiting run, so the sound and the slide happen
  // once.
  StopRoutine("Open_");
  StartRoutine(Open_(), "Open_");
}

engine::Routine GambleResultPopup::Open_() {
  if (SceneObject* panel = panel_.get()) {
    // A move still running from an earlier show or hide would pull the panel away from where it is
    // parked next.
    engine::tween::Stop(*panel, engine::tween::Kind::Move);
    // Measured from the stored resting place, not from the current position, so repeated openings
    // do not push the panel further out each time.
    panel->transform().set_localPosition(pos_ + engine::Vec3{0, kParkHeight, 0});
  }
  co_await engine::WaitSeconds(kOpenDelay);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  Show(kSlideIn, 0.0f);
  PlayVoice();
}

// Coupons get the strongest voice and a vibration. For magic_capsule the line lies at 10: a value
// of 9 is lucky, 10 is super lucky. Cash and chocolate speak from 3 upward, and other gifts stay
// silent.
void GambleResultPopup::PlayVoice() {
  auto* sound = SoundManager::Instance();
  if (sound == nullptr) return;
  if (item_.Is("coupon")) {
    sound->PlaySound(SoundData::kVoiceSuperLucky);
    sound->Vibrate();
  } else if (item_.Is("magic_capsule")) {
    if (item_.value < 10) {
      sound->PlaySound(SoundData::kVoiceLucky);
    } else {
      sound->PlaySound(SoundData::kVoiceSuperLucky);
      sound->Vibrate();
    }
  } else if ((item_.Is("cash") || item_.Is("chocolate")) && item_.value >= 3) {
    sound->PlaySound(SoundData::kVoiceLucky);
  }
}

void GambleResultPopup::ButtonClose() {
  // The closing test keeps a second press during the slide out from starting Hide again.
  if (!IsTouchable() || closing()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // OnClose is passed as text, so renaming the method means changing this string too.
  Hide(kCloseDuration, gameObject().ref(), "OnClose");
}

void GambleResultPopup::OnClose() {
  gameObject().SetActive(false);
  // Under another popup the map stays dimmed (PopupFade does nothing while one is still up); opened with
  // dimming over the bare map (the attendance board's hand-over), the dimming lifts with it.
  if (MenuScene* menu = menuScene_.get()) menu->PopupFade(false);
}

// The child names given here are the ones Awake and SetSkins search for; a name changed on one
// side only leaves that part unfilled.
void BuildGambleResultPopup(SceneObject& popup) {
  using namespace scene_build;
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "IconBack", "gamble_result_back", {300, 300}, {0, 40, 0});
  SpriteChild(panel, "Icon", "", {128, 128}, {0, 40, 0});
  // Lies exactly over the normal icon; Fill gives a sprite name to just one of the two.
  SpriteChild(panel, "Icon_Delivered", "", {128, 128}, {0, 40, 0});
  LabelChild(panel, "Label", {}, {0, -110, 0});
  SceneObject& title = SpriteChild(panel, "Title", "title_gamble_result", {506, 76}, {0, 220, 0});
  LabelChild(title, "TitleLabel");
  SceneObject& ok = ButtonChild(panel, "OK", "messagebox_ok_brown", {264, 90}, {0, -210, 0});
  LabelChild(ok, "ButtonLabel");
  // Added after the children, because Awake finds them by name.
  auto& result = popup.AddComponent<GambleResultPopup>();
  OnClick(ok, [self = result.ref_as<GambleResultPopup>()] {
    if (GambleResultPopup* p = self.get()) p->ButtonClose();
  });
}
