// Pausing the kitchen: the pause button, the back key and the application going to the background open
// the pause popup; the popups hand back with Resume, which on its first call of a stage also shows the
// booster start effects. Play restarts what the game-over freeze stopped.
#include "core/sound_manager.hpp"
#include "engine/sprite2d/animator.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"

using namespace kitchen_guests;

namespace {

void ResumeAnimation(const engine::Ref<engine::SceneObject>& ref) {
  if (engine::SceneObject* o = Live(ref))
    if (auto* animator = o->GetComponent<engine::sprite2d::Animator>()) animator->Resume();
}

}  // namespace

// The popups hand back by name: the pause popup's Resume and its test hook, the continue offer's Resume.
void SpriteManager::RegisterPauseMessages() {
  RegisterMessage("Resume", [this] { Resume(); });
  RegisterMessage("TestGameOver", [this] { TestGameOver(); });
}

void SpriteManager::SetItemButtonsShown(bool shown) {
  if (addAlarm > 0) SetShown(alarmButton, shown);
  if (ableto_use_giftbox_button) SetShown(giftboxButton, shown);
  if (ableto_use_energy_drink_button) SetShown(energyDrinkButton, shown);
  SetShown(pauseButton, shown);
}

void SpriteManager::Pause() {
  // The popup that resumed the kitchen in this frame read the same back-key release that would pause it
  // again here.
  if (resumedFrame == engine::Time::frameCount()) return;
  if (StageEndBegun()) return;
  set_enabled(false);
  SetItemButtonsShown(false);
  SetShown(m_oPopUpPause, true);
  pausedFrame = engine::Time::frameCount();
}

void SpriteManager::GamePauseButton(engine::SceneObject& source) {
  if (!enabled() || source.name() != "pause") return;
  Pause();
}

void SpriteManager::Resume() {
  if (SoundManager* s = Sound()) s->AllAudioVolumn(1.0f);
  SetItemButtonsShown(true);
  if (!readyToStartMission) {
    readyToStartMission = true;
    MakeAllBoosterEffect();
  }
  set_enabled(true);
  resumedFrame = engine::Time::frameCount();
}

void SpriteManager::OnApplicationPause(bool paused) {
  if (!paused) {
    bPaused = false;
    return;
  }
  bPaused = true;
  if (!Shown(pauseButton)) return;
  for (const engine::Ref<engine::SceneObject>* popup :
       {&m_oPopUpContinue, &m_oPopUpMissionNoti, &m_oPopUpMissionGuide, &m_oPopUpMissionFailed,
        &m_oPopUpMissionSuccess, &m_oPopUpRankingResult})
    if (Shown(*popup)) return;
  if (Shown(m_oPopupNetworkRetry)) return;
  Pause();
}

void SpriteManager::Play() {
  for (const Touch_Class& station : Touch_Object)
    if (station.exist && station.timerOn) ResumeAnimation(station.cookTimer);
  ResumeAnimation(Serve_Sprite.gameObject);
  ResumeAnimation(Serve_Sprite.gameObjectGrandma);
  if (SoundManager* s = Sound()) s->AllAudioVolumn(1.0f);
}
