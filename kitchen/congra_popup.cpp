/*
 * Dresses the two congratulation panels when they awake, through one shared set-up, and closes
 * them. Closing the level-up panel takes two steps: ButtonClose starts a slide, and the end of
 * that slide sends OnCloseMessageBox by name, which tells the result screen under CurrentPopup to
 * carry on through ExitCongra. The gold panel is only hidden where it stands.
 */
#include "kitchen/congra_popup.hpp"

#include <string>

#include "core/game_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/pop_up_mission_success_script.hpp"
#include "screens/popup_support.hpp"
#include "kitchen/ranking_result_script.hpp"
#include "profile/user_manager.hpp"

using popup_support::Game;

namespace {

constexpr float kSlideOut = 1280.0f;
constexpr float kSlideTime = 0.5f;

// The set-up both panels share: the turning shine, the message and the skins.
void SetUpPanel(engine::SceneObject& panel, engine::Ref<engine::SceneObject>& icon_back,
                const engine::Ref<engine::SceneObject>& title, const engine::Ref<engine::SceneObject>& close,
                const std::string& message) {
  // A panel without an "IconBack" child leaves the reference empty and gets no turning tween.
  icon_back = panel.Find("IconBack") != nullptr ? panel.Find("IconBack")->ref() : engine::Ref<engine::SceneObject>();
  if (icon_back) {
    engine::tween::Args spin;
    spin.z = -10.0f;
    spin.with_time(30.0f).with_ease(engine::tween::Ease::linear).with_loop(engine::tween::LoopType::loop).local();
    engine::tween::RotateBy(*icon_back, spin);
  }
  popup_support::SetText(panel.Find("Label"), message);
  // The captions are emptied before ApplySkin, which is handed the same label names, so nothing it
  // writes there is wiped.
  popup_support::EmptyCaption(title.get(), "TitleLabel");
  popup_support::EmptyCaption(close.get(), "ButtonLabel");
  const int lang = Game().multiLang;
  popup_support::ApplySkin(title.get(),
                           {"title_gamble_result", "en_title_gamble_result", "none_title_506x76", true,
                            popup_support::kTitleBorder, UiStringData::kStringCongraGoldPopupTitle, "TitleLabel"},
                           lang);
  popup_support::ApplySkin(close.get(),
                           {"messagebox_ok_brown", "en_messagebox_ok_brown", "none_button_264x90", true,
                            popup_support::kButtonBorder, UiStringData::kStringOkButton, "ButtonLabel"},
                           lang);
}

}  // namespace

void CongraPopup::Awake() {
  RegisterMessage("ButtonClose", [this] { ButtonClose(); });
  RegisterMessage("OnCloseMessageBox", [this] { OnCloseMessageBox(); });
  // The amount is read once, here, so bonus_cash has to be set before the panel awakes; a later
  // change does not reach the label.
  SetUpPanel(gameObject(), icon_back_, Title, CloseButton,
             GameManager::GetGameString(GameStringData::kString_LevelUp_Dia_Bonus) +
                 std::to_string(popup_support::User().bonus_cash));
}

void CongraPopup::Update() {
  if (engine::input().BackReleased()) ButtonClose();
}

void CongraPopup::ButtonClose() {
  // The button and the back key both end up here. Without this guard a second press during the
  // slide would start another one from the moved position and announce the end twice.
  if (closing_) return;
  closing_ = true;
  popup_support::PlaySound(SoundData::kSoundButton);
  const engine::Vec3 at = transform().localPosition();
  engine::tween::Args slide;
  // The target is relative to where the panel stands: from x = 0 it slides to x = 1280, with y and
  // z unchanged.
  slide.with_value({at.x + kSlideOut, at.y, at.z}).with_time(kSlideTime).with_ease(engine::tween::Ease::easeOutExpo).local();
  // The text must match the name registered in Awake, or the result screen is never told that the
  // panel has gone.
  slide.on_complete_message("OnCloseMessageBox", gameObject().ref());
  engine::tween::MoveTo(gameObject(), slide);
}

void CongraPopup::OnCloseMessageBox() {
  if (!CurrentPopup) return;
  // The panel serves both result screens; the stage type says which one opened it.
  if (Game().stageType != Brasswick::kNormal) {
    if (auto* ranking = CurrentPopup->GetComponentInChildren<RankingResultScript>(true)) ranking->ExitCongra();
  } else if (auto* success = CurrentPopup->GetComponentInChildren<PopUpMissionSuccessScript>(true)) {
    success->ExitCongra();
  }
}

void CongraGoldPopup::Awake() {
  RegisterMessage("ButtonClose", [this] { ButtonClose(); });
  SetUpPanel(gameObject(), icon_back_, Title, CloseButton,
             GameManager::GetGameString(GameStringData::kString_Extra_Gold_Bonus) +
                 std::to_string(popup_support::User().bonus_gold));
}

void CongraGoldPopup::ButtonClose() { gameObject().SetActive(false); }
