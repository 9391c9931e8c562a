/*
 * Fills the failure screen once in Start and then waits for a way out. Start sets the captions for
 * the current language, shows the reason of the failure as a sprite or as text, and launches two
 * routines: one types a tip, the other brings in the sweat. The close button, the back key and
 * retry all end in ButtonClose, which leaving_ lets through once. Retry differs only in reserving
 * the stage before it leaves.
 */
#include "kitchen/pop_up_mission_failed_script.hpp"

#include <algorithm>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/touch.hpp"
#include "screens/popup_support.hpp"
#include "kitchen/sprite_manager.hpp"

using popup_support::Child;
using popup_support::Game;
using popup_support::SetActive;

namespace {

constexpr double kTypeStep = 0.125;
constexpr double kSweatDelay = 1.2;
constexpr float kSweatMove = 0.4f;

}  // namespace

void PopUpMissionFailedScript::Awake() {
  RegisterMessage("ButtonClose", [this] { ButtonClose(); });
  RegisterMessage("ButtonRetry", [this] { ButtonRetry(); });
  if (SpriteManager* kitchen = GetComponentInParent<SpriteManager>()) spriteManager_ = kitchen->ref_as<SpriteManager>();
}

void PopUpMissionFailedScript::Start() {
  const GameManager& game = Game();
  popup_support::EmptyCaption(Title.get(), "TitleLabel");
  popup_support::EmptyCaption(HomeButton.get(), "ButtonLabel");
  popup_support::SetText(FailTextLabel.get(), "");
  const int lang = game.multiLang;
  popup_support::ApplySkin(Title.get(),
                           {"fail_title", "en_fail_title", "none_title_nox_624x80", true, popup_support::kTitleBorder,
                            UiStringData::kStringMissionFailTitle, "TitleLabel"},
                           lang);
  popup_support::ApplySkin(HomeButton.get(),
                           {"home", "en_home", "none_button_264x90", true, popup_support::kButtonBorder,
                            UiStringData::kStringHome, "ButtonLabel"},
                           lang);
  if (game.stageType == Brasswick::kNormal) popup_support::SetText(Child(&gameObject(), "Stage"), game.stageName());

  engine::SceneObject* failed_text = Child(&gameObject(), "FailedText");
  // Korean and American have the reason as a sprite. The other languages get it as text in
  // FailTextLabel, which was emptied above and stays empty for these two.
  if (lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG) {
    SetActive(failed_text, true);
    if (auto* sprite = popup_support::SpriteOf(failed_text)) {
      sprite->set_spriteName(GameManager::GetMissionFailed(game.mission_failed_type));
      sprite->MakePixelPerfect();
    }
  } else {
    SetActive(failed_text, false);
    popup_support::SetText(FailTextLabel.get(), GameManager::GetMissionFailedLabel(game.mission_failed_type));
  }

  engine::SceneObject* box = Child(&gameObject(), "HelpTextBG");
  SetActive(box, false);
  // The place in stageNum picks the tip, so the string ids from kString_Tip_0 on must keep the
  // order of that list: stage 20 sits at index 3 and takes kString_Tip_0 + 3. For a stage outside
  // the list the box stays hidden and typer is left alone.
  const auto tip = std::find(stageNum.begin(), stageNum.end(), game.game_stage);
  if (tip != stageNum.end()) {
    const int i = static_cast<int>(tip - stageNum.begin());
    typer = GameManager::GetGameString(static_cast<GameStringData::ID>(GameStringData::kString_Tip_0 + i));
    SetActive(box, true);
    labelHelp = popup_support::LabelRef(Child(box, "LabelHelp"));
    if (labelHelp) labelHelp->set_text("");
    // typeHelp takes no arguments and reads labelHelp and typer, so both are set before it starts.
    StartRoutine(typeHelp(), "typeHelp");
  }
  StartRoutine(Sweat(kSweatDelay), "Sweat");
}

void PopUpMissionFailedScript::Update() {
  if (engine::input().BackReleased()) ButtonClose();
}

void PopUpMissionFailedScript::ButtonClose() {
  // Update polls the back key apart from the touch switch below, so this flag is what keeps a
  // second press from loading the scene again.
  if (leaving_) return;
  leaving_ = true;
  engine::ui::SetTouchEnabled(gameObject(), false, true);
  // -1 stands for no winning slot; a slot left over from an earlier settlement would otherwise
  // pass the range check of the bonus roulette.
  Game().stage_gamble_result = -1;
  // Stopping comes before the button sound, which would otherwise be cut off as well.
  popup_support::AllAudioStop();
  popup_support::PlaySound(SoundData::kSoundButton);
  popup_support::ShowLoading(true);
  BWK::LoadScene("MenuScene");
}

void PopUpMissionFailedScript::ButtonRetry() {
  if (leaving_) return;
  Game().nextStage = Game().game_stage;
  ButtonClose();
}

engine::Routine PopUpMissionFailedScript::typeHelp() {
  co_await popup_support::TypeText(labelHelp, typer, kTypeStep);
}

engine::Routine PopUpMissionFailedScript::Sweat(double time) {
  // The sweat appears 1.2 seconds after Start and takes 0.4 seconds to reach its place, given in
  // local coordinates.
  co_await engine::WaitSeconds(time);
  engine::SceneObject* sweat = Child(&gameObject(), "Girl/Sweat");
  if (sweat == nullptr) co_return;
  sweat->SetActive(true);
  engine::tween::Args move;
  move.with_value({-45.0f, 15.0f, 0.0f}).with_time(kSweatMove).local();
  engine::tween::MoveTo(*sweat, move);
}
