// The kitchen's frame step, run once a frame while the controller is enabled: clocks, the guest passes,
// the freeze and fever timers, stations, cooks, pets, arrivals, seating, traits, touches, the server's walk,
// the hand shift and the back key, and the decision of how the stage ends.
#include "engine/camera.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;
using F = _Food_Type;

namespace {

bool TalkSceneShownIn(int multiLang, int scene) {
  return multiLang == GameManager::KOREAN_LANG || (scene != 30 && scene != 31 && scene != 33);
}

}  // namespace

void SpriteManager::Update() {
  if (!sceneDriven) return;
  FrameStep();
}

void SpriteManager::FrameStep() {
  GameManager* gm = Game();
  UserManager* user = User();
  if (!gm || !user || !stageData) return;
  const float dt = FrameTime();

  // 1-3. Play time, the fever button, the tutorial talk.
  playtime += dt;
  if (user->slow_motion_gauge() >= kFullFeverGauge) ShowFeverButton();
  if (tutorTextNumberIndex == 0 && stageData->tutor_text[1] > 0 &&
      TalkSceneShownIn(gm->multiLang, stageData->tutor_text[0])) {
    tutorTextNumberIndex = 1;
    StartMissionGuide();
  }

  // 4-6. The clock, the game-over freeze and the end test.
  prevTime = currentTime;
  currentTime += dt;
  if (pendingNoWasteFailure) {
    CompletePendingNoWasteFailure();
    return;
  }
  if (gameOverFlag) {
    Pause(currentTime, prevTime);
    return;
  }
  UpdateStageEmptied();
  if (isGameOver()) {
    if (currentTime < gameOverStartTime + kGameOverHold) return;
    gameOverFlag = true;
    if (engine::SceneObject* panel = Live(focusPanel)) panel->SetActive(false);
    EndDecision();
    return;
  }

  // 7-9. The first guest pass, the freeze and the fever.
  if (!GuestFirstPass()) return;
  if (freezeTimer > 0) FreezeStep(dt);
  if (slowMotionTimer > 0) FeverStep(dt);

  // 10-13. Stations, cooks, the mission timer, pets, arrivals, seating and the guest traits.
  OnCompleteBendingMachine();
  GrandMa();
  UpdateMissionTimer();
  UpdatePetUsable();
  if (currentTime - oldGuestTime > nextGuestTime[static_cast<std::size_t>(nextGuestTimeIndex)] && !tutorialOn &&
      NextGuest(gameLevel)) {
    oldGuestTime = currentTime;
    nextGuestTimeIndex = (nextGuestTimeIndex + 1) % MAX_NEXT_GUEST_TIME;
  }
  if (!glidrGuestMoving) SearchSeatAndGiveTable();
  makeCleanTableProcess();
  makeNoiseProcess();
  makeWaveProcess();
  makeChangeMindProcess();
  setQuestionOrderProcess();
  setBabyProcess();
  UpdateGuestLogic();

  // 14-16. A touch, the stamina rest and the walk.
  const engine::Input& in = engine::input();
  if (in.GetMouseButtonDown()) TouchAt(in.mousePosition());
  StartServeWalk();
  MoveServeSegment();

  // 17-20. The second guest pass, the last guests, the tutorial arrow, the hurry music.
  const GuestPassReport report = GuestSecondPass();
  if (report.onlyPrin && guestArrayIndex >= StageWaveCount() && !lastEscape) HurryTheLastGuests();
  if (tutorGirlGuideOn) AIArrowTutor();
  if (!report.hurrying && Serve_Sprite.hurryTimeIndex == 1 && missionHurryTime == 0) {
    StopClip(SoundId::TIME);
    Serve_Sprite.hurryTimeIndex = 0;
  }

  // 21-22. The hand shift and the back key.
  if (Serve_Sprite.food[FIRST_HAND] == F::NONE_FOOD && Serve_Sprite.food[SECOND_HAND] != F::NONE_FOOD) {
    DestroyRef(Serve_Sprite.gameObjectFood[FIRST_HAND]);
    SetServeFoodSecondToFirst();
    SetServeFood(SECOND_HAND, F::NONE_FOOD);
  }
  if (in.BackReleased()) Pause();
}

// A full fever gauge shows the fever button, with the hint arrow the first time it appears.
void SpriteManager::ShowFeverButton() {
  engine::SceneObject* slow = Live(slowMotionButton);
  if (!slow) return;
  if (!slow->activeSelf()) {
    const engine::Vec3 p = slow->transform().position();
    showTutorialArrowOnceAndDestroy(_Cell_Type::SLOW_MOTION, p.x, p.y);
  }
  slow->SetActive(true);
}

// The freeze runs out; in its last kFreezeWarning seconds every frozen bar blinks its freeze mark.
void SpriteManager::FreezeStep(float dt) {
  freezeTimer -= dt;
  if (freezeTimer <= 0) {
    EndFreezeEffect();
    return;
  }
  if (freezeTimer >= kFreezeWarning) return;
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist || !g.isfreezeEnergy || g.notiFreeze) continue;
    g.notiFreeze = true;
    if (engine::SceneObject* bar = Live(g.gameObjectHp))
      if (engine::SceneObject* freeze = bar->FindChild("freeze")) setNotiAlpha(*freeze, true);
  }
}

// The fever runs out: normal time, the server's own speed and size, the fever sound stops.
void SpriteManager::FeverStep(float dt) {
  slowMotionTimer -= dt;
  if (slowMotionTimer > 0) return;
  engine::Time::set_timeScale(1);
  Serve_Sprite.movingSpeed = saveMovingSpeed;
  StopClip(SoundId::FEVER);
  if (engine::SceneObject* server = Live(Serve_Sprite.gameObject))
    engine::tween::ScaleTo(*server, engine::tween::Args()
                                        .with_value({1, 1, 1})
                                        .with_time(0.25f)
                                        .with_delay(0.25f)
                                        .with_ease(engine::tween::Ease::linear));
}

// A touch on the screen goes to the station under it, else to the table under it.
void SpriteManager::TouchAt(engine::Vec2 screen_point) {
  engine::SceneObject* cam = Live(m_cCamera);
  const engine::Camera* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  const engine::Vec3 p = camera->ScreenToWorldPoint(screen_point);
  if (!TouchObject(p.x, p.y)) TouchTable(p.x, p.y);
}

// Once only prins are left and every wave has come, the last guests eat kLastGuestsPace times faster.
void SpriteManager::HurryTheLastGuests() {
  lastEscape = true;
  for (GuestInfo& g : Guest_Sprite)
    if (g.exist) g.eatingTime /= kLastGuestsPace;
}

void SpriteManager::EndDecision() {
  GameManager* gm = Game();
  UserManager* user = User();
  if (!gm || !user || !stageData) return;
  SoundManager* sound = Sound();
  if (haveContinue) {
    haveContinue = false;
    StartRankingChange();
    PlayEffect(SoundData::kVoiceChangeServing);
  }
  if (IsRankingOrTimeLimit(gm->stageType)) {
    if (engine::SceneObject* pause = Live(pauseButton)) pause->SetActive(false);
    if (availGameContinue) {
      StartGameContinue();
    } else {
      user->ReduceHealth(false);
      StartRankingResult();
    }
    if (sound) sound->AllAudioStop();
    PlayEffect(SoundData::kVoiceGameOver);
    return;
  }

  if (sound) {
    sound->AllAudioStop();
    sound->StopMusic();
  }
  const int score = gm->score;
  const bool missed = isMissGuest();
  if (missed && (gm->mission_failed_type == _Mission_Failed_Type::DONOT_DROP ||
                 gm->game_stage >= user->stage_mission_start)) {
    user->ReduceHealth(false);
    StartMissionFailed();
  } else if (!missed && score >= stageData->star1) {
    user->ReduceHealth(true);
    StartMissionSuccess();
  } else if (!missed) {
    user->ReduceHealth(false);
    user->stageClear = false;
    if (stageData->mission == Brasswick::MISSION_NO_GAMEOVER && score >= 1) {
      StartMissionSuccess();
    } else {
      gm->mission_failed_type = _Mission_Failed_Type::SHORTFALL_SCORE;
      StartMissionFailed();
    }
  } else if (availGameContinue && (missGuest > 0 || timeOverFlag)) {
    PlayEffect(SoundData::kSoundGameOver);
    StartGameContinue();
  } else {
    user->ReduceHealth(false);
    StartMissionFailed();
  }
}
