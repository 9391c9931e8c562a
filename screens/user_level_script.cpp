/*
 * Keeps two pairs of level and percentage: the target, and the one the count-up is drawing. The
 * short Init sets both pairs alike and draws at once. The long one starts a coroutine that steps
 * the second pair up to the first under a fill sound, waits a moment and raises the flag.
 */
#include "screens/user_level_script.hpp"

#include <string>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"

namespace {

constexpr double kStepSeconds = 0.02;
constexpr double kHoldSeconds = 0.7;

void PlayFill(bool on) {
  SoundManager* sound = Singleton<SoundManager>::Instance();
  if (sound == nullptr) return;
  if (on) {
    sound->PlaySound(SoundData::kSoundLevelFillup, true);
  } else {
    sound->StopSound(SoundData::kSoundLevelFillup);
  }
}

}  // namespace

void UserLevelScript::Init(int level, int exp_pct) {
  level_ = ani_level_ = level;
  exp_pct_ = ani_exp_pct_ = exp_pct;
  SetBar();
}

void UserLevelScript::Init(int from_level, int from_exp_pct, int to_level, int to_exp_pct) {
  // A stopped coroutine does not reach its own PlayFill(false), so the sound is ended here before
  // the new count starts it again.
  if (animation_ && !animation_.done()) {
    StopRoutine(animation_);
    PlayFill(false);
  }
  level_ = to_level;
  exp_pct_ = to_exp_pct;
  ani_level_ = from_level;
  ani_exp_pct_ = from_exp_pct;
  animation_ = StartRoutine(LevelUpAnimation_(), "LevelUpAnimation_");
}

void UserLevelScript::SetBar() { Draw(level_, exp_pct_); }

void UserLevelScript::SetAniBar() { Draw(ani_level_, ani_exp_pct_); }

// Each widget is optional; 35 percent gives a fill of 0.35 and the text "35%".
void UserLevelScript::Draw(int level, int exp_pct) {
  if (SpriteBar) SpriteBar->set_fillAmount(static_cast<float>(exp_pct) / 100.0f);
  if (LabelExp) LabelExp->set_text(std::to_string(exp_pct) + "%");
  if (LabelLevel) LabelLevel->set_text("LV. " + std::to_string(level));
}

engine::Routine UserLevelScript::LevelUpAnimation_() {
  PlayFill(true);
  // From level 3 at 80% to level 5 at 30% the bar runs 80 to 100 at level 3, then 0 to 30 at level
  // 5; level 4 is not drawn.
  if (ani_level_ < level_) {
    for (int i = ani_exp_pct_; i <= 100; ++i) {
      ani_exp_pct_ = i;
      SetAniBar();
      co_await engine::WaitSeconds(kStepSeconds);
    }
    if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->Play(SoundId::GREAT);
    if (engine::SceneObject* flourish = gameObject().Find("LevelUp")) flourish->SetActive(true);
    ani_level_ = level_;
    for (int i = 0; i <= exp_pct_; ++i) {
      ani_exp_pct_ = i;
      SetAniBar();
      co_await engine::WaitSeconds(kStepSeconds);
    }
  } else {
    for (int i = ani_exp_pct_; i <= exp_pct_; ++i) {
      ani_exp_pct_ = i;
      SetAniBar();
      co_await engine::WaitSeconds(kStepSeconds);
    }
  }
  PlayFill(false);
  co_await engine::WaitSeconds(kHoldSeconds);
  if (GameManager* game = Singleton<GameManager>::Instance()) game->show_gacha = true;
}
