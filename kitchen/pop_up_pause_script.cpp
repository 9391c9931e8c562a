/*
 * Turns button messages and the back key into actions on the paused kitchen. Awake binds the
 * message names, Start dresses the labels and looks for the kitchen among the parents, and the
 * press handlers work through that reference, the user profile and the shared game state. Each
 * toggle changes the profile first and then redraws both icons from it, so the icons hold no
 * setting of their own. Leaving the popup hides its object, except when quitting loads the menu
 * scene instead.
 */
#include "kitchen/pop_up_pause_script.hpp"

#include <string>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/ui/touch.hpp"
#include "kitchen/kitchen_calls.hpp"
#include "screens/popup_support.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"

using popup_support::Child;
using popup_support::Game;
using popup_support::User;

namespace {

#ifdef DORVANA_DEVELOPMENT
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

// Start looks these names up as child objects, and Awake registers messages under the same
// strings, so a renamed button has to change in both places.
constexpr const char* kTestButtons[] = {"StageClear1", "StageClear2", "StageClear3",
                                        "StageClear4", "StageClear5", "StageFailed"};

// PressExit and StageClear both branch on this, so adding a stage type here changes how it ends in
// both.
bool EndsWithResult(Brasswick::StageType type) { return type == Brasswick::kRanking || type == Brasswick::kTimeLimit; }

}  // namespace

void PopUpPauseScript::Awake() {
  RegisterMessage("PressContinue", [this] { PressContinue(); });
  RegisterMessage("PressExit", [this] { PressExit(); });
  RegisterMessage("PressBtnMusic", [this] { PressBtnMusic(); });
  RegisterMessage("PressBtnSound", [this] { PressBtnSound(); });
  // In other builds these messages get no handler, Start hides the buttons, and StageClear and
  // StageFailed return at once.
  if (kDevelopmentBuild) {
    RegisterMessage("StageClear1", [this] { StageClear1(); });
    RegisterMessage("StageClear2", [this] { StageClear2(); });
    RegisterMessage("StageClear3", [this] { StageClear3(); });
    RegisterMessage("StageClear4", [this] { StageClear4(); });
    RegisterMessage("StageClear5", [this] { StageClear5(); });
    RegisterMessage("StageFailed", [this] { StageFailed(); });
  }
}

void PopUpPauseScript::Start() {
  popup_support::EmptyCaption(Title.get(), "TitleLabel");
  popup_support::EmptyCaption(ResumeButton.get(), "ButtonLabel");
  popup_support::EmptyCaption(QuitButton.get(), "ButtonLabel");
  const int lang = Game().multiLang;
  popup_support::ApplySkin(Title.get(),
                           {"title_pause", "en_title_pause", "none_title_506x76", true, popup_support::kTitleBorder,
                            UiStringData::kStringPause, "TitleLabel"},
                           lang);
  popup_support::ApplySkin(ResumeButton.get(),
                           {"resume", "en_resume", "none_button_264x90", true, popup_support::kButtonBorder,
                            UiStringData::kStringResume, "ButtonLabel"},
                           lang);
  popup_support::ApplySkin(QuitButton.get(),
                           {"quit", "en_quit", "none_button_264x90", true, popup_support::kButtonBorder,
                            UiStringData::kStringExit, "ButtonLabel"},
                           lang);
  // With no kitchen above the popup the reference stays empty: PressContinue then just hides the
  // popup, PressExit goes to the menu and the test buttons do nothing.
  if (SpriteManager* kitchen = GetComponentInParent<SpriteManager>()) spriteManager_ = kitchen->ref_as<SpriteManager>();
  // SetObject has to come first, because SetOption skips an icon whose reference is still empty.
  SetObject();
  SetOption();
  for (const char* name : kTestButtons) popup_support::SetActive(Child(&gameObject(), name), kDevelopmentBuild);
}

void PopUpPauseScript::Update() {
  if (engine::input().BackReleased()) PressContinue();
}

void PopUpPauseScript::SetObject() {
  engine::ui::Sprite* music = popup_support::SpriteOf(Child(&gameObject(), "ToggleMusic"));
  engine::ui::Sprite* sound = popup_support::SpriteOf(Child(&gameObject(), "ToggleSound"));
  m_sMusic = music != nullptr ? music->ref_as<engine::ui::Sprite>() : engine::Ref<engine::ui::Sprite>();
  m_sSound = sound != nullptr ? sound->ref_as<engine::ui::Sprite>() : engine::Ref<engine::ui::Sprite>();
}

void PopUpPauseScript::SetOption() {
  const UserManager& user = User();
  if (m_sMusic) m_sMusic->set_spriteName(user.optionMusic() ? "music_on" : "music_off");
  if (m_sSound) m_sSound->set_spriteName(user.optionSound() ? "sound_on" : "sound_off");
}

void PopUpPauseScript::PressContinue() {
  // quitting_ is not cleared again in this class, so once Quit is pressed neither the button nor
  // the back key can resume the kitchen.
  if (quitting_) return;
  popup_support::PlaySound(SoundData::kSoundButton);
  if (spriteManager_) kitchen_calls::Resume(*spriteManager_);
  gameObject().SetActive(false);
}

void PopUpPauseScript::PressBtnMusic() {
  UserManager& user = User();
  // The option is flipped before it is read, so the lines below see the new value: with music on,
  // this stores false, StopMusic runs and SetOption shows "music_off".
  user.set_optionMusic(!user.optionMusic());
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) {
    if (user.optionMusic()) {
      sound->PlayMusic();
    } else {
      sound->StopMusic();
    }
  }
  popup_support::PlaySound(SoundData::kSoundButton);
  SetOption();
}

void PopUpPauseScript::PressBtnSound() {
  UserManager& user = User();
  user.set_optionSound(!user.optionSound());
  // The click is played when sound has just been switched on; switching it off silences what is
  // playing instead.
  if (user.optionSound()) {
    popup_support::PlaySound(SoundData::kSoundButton);
  } else {
    popup_support::AllAudioStop();
  }
  SetOption();
}

void PopUpPauseScript::PressExit() {
  if (quitting_) return;
  quitting_ = true;
  engine::ui::SetTouchEnabled(gameObject(), false, true);
  // Stopping the audio comes before the click, since the reverse order would cut the click off.
  popup_support::AllAudioStop();
  popup_support::PlaySound(SoundData::kSoundButton);
  UserManager& user = User();
  GameManager& game = Game();
  user.ReduceHealth(false);
  if (game.multiLang != GameManager::KOREAN_LANG) user.stageClear = false;
  // A ranking run with 250 points goes to its result, while one with 0 points, or a popup without
  // a kitchen, falls through to the menu.
  if (EndsWithResult(game.stageType) && game.score > 0 && spriteManager_) {
    spriteManager_->set_enabled(true);
    spriteManager_->StartRankingResult();
    gameObject().SetActive(false);
    return;
  }
  popup_support::ShowLoading(true);
  BWK::LoadScene("MenuScene");
}

void PopUpPauseScript::StageClear(int k) {
  if (!kDevelopmentBuild || !spriteManager_) return;
  GameManager& game = Game();
  spriteManager_->set_enabled(true);
  if (EndsWithResult(game.stageType)) {
    game.score += 100;
    spriteManager_->StartRankingResult();
  } else {
    const Brasswick::BWKStage& stage = game.stageData;
    const int thresholds[] = {stage.star1, stage.star2, stage.star3, stage.star4, stage.star5};
    // k picks the score that just reaches a star: k = 3 reads thresholds[2], which is star3. A k
    // outside 1 to 5 falls back to star1 rather than reading past the array.
    game.score = (k >= 1 && k <= 5) ? thresholds[k - 1] : stage.star1;
    spriteManager_->StartMissionSuccess();
  }
  gameObject().SetActive(false);
}

void PopUpPauseScript::StageFailed() {
  if (!kDevelopmentBuild || !spriteManager_) return;
  // The game over is requested before the kitchen resumes, so play does not go on in between.
  kitchen_calls::TestGameOver(*spriteManager_);
  kitchen_calls::Resume(*spriteManager_);
  gameObject().SetActive(false);
}
