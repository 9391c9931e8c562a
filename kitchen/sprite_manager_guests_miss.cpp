// Missed guests and the end test: a guest who ran out of patience ends the stage or fades away, the freeze
// effect, the mission timer, the guest counter, the mission notices and the game-over freeze of cooking.
#include <string>

#include "engine/log.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "kitchen/tween_color.hpp"
#include "profile/analytics_manager.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;
using Brasswick::BWKGuest;
using ID = BWKGuest::ID;

namespace {

// Decides when a stage is lost, finished or replayed, and handles the guest whose patience ran
// out. Two shared values carry most of it: MissPlayer raises missGuest, the mission timer sets
// timeOverFlag, and isMissGuest and isGameOver read both before they look at guests, waves, dirty
// tables and trash in hand. UpdateStageEmptied starts the closing delay of a normal stage or sends
// the waves round again. MakeMissionTimer has to set the start time before UpdateMissionTimer can
// count down from it. The mission notices disable the manager, which also keeps them from starting
// twice.
constexpr std::array<std::string_view, 10> kDigitClips = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<std::string_view, 10> kHurryDigitClips = {"f0", "f1", "f2", "f3", "f4",
                                                               "f5", "f6", "f7", "f8", "f9"};
// Ordered from tens of minutes to single seconds, matching the digits array in UpdateMissionTimer
// index by index.
constexpr std::array<std::string_view, 4> kDigitChildren = {"time_0", "time_1", "time_2", "time_3"};
// Four digits show minutes and seconds up to 99:59.
constexpr int kMaxShownSeconds = 99 * 60 + 59;
// With fewer seconds left than this the mission timer shows its hurry digits and colour.
constexpr int kHurrySeconds = 10;

// Without a game manager the stage counts as a normal one, so it can still end.
Brasswick::StageType CurrentStageType() {
  const GameManager* gm = Game();
  return gm ? gm->stageType : Brasswick::kNormal;
}

}  // namespace

int SpriteManager::StageMission() const { return stageData ? stageData->mission : Brasswick::MISSION_NONE; }

int SpriteManager::StageWaveCount() const { return stageData ? static_cast<int>(stageData->guests.size()) : 0; }

// A guest that is fading out still counts, because exist stays true until CleanDestroyGuest; a
// stage therefore does not end in the middle of a fade.
bool SpriteManager::AnyGuestExists() const {
  for (const GuestInfo& g : Guest_Sprite)
    if (g.exist) return true;
  return false;
}

bool SpriteManager::IsEqualWithServeHands(_Food_Type food) {
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h)
    if (Serve_Sprite.food[h] == food) return true;
  return false;
}

bool SpriteManager::IsGiftBoxWithServeHands() { return IsEqualWithServeHands(_Food_Type::GIFT_BOX); }

// ---- the end test

bool SpriteManager::isMissGuest() {
  const int mission = StageMission();
  // This test comes first because MissPlayer raises missGuest in such a mission too, and there it
  // must not lose the stage.
  if (mission == Brasswick::MISSION_NO_GAMEOVER) return false;
  if (missGuest > 0) return true;
  return (mission == Brasswick::MISSION_TIME || mission == Brasswick::MISSION_FIXED_CHAIR_TIME) && timeOverFlag;
}

bool SpriteManager::isGameOver() {
  if (isMissGuest() || timeOverFlag) return true;
  // Nothing below counts while a guest is present or a wave is still to come.
  if (AnyGuestExists() || guestArrayIndex < StageWaveCount()) return false;
  const bool normal = CurrentStageType() == Brasswick::kNormal;
  // Five seconds after the stage emptied it ends even with dirty tables or trash in hand: with
  // guestOverTime 100, from 105 on. Cleaning up sooner ends it sooner through the tests below.
  if (normal && guestOver && currentTime >= guestOverTime + 5) return true;
  for (const Table_Class& table : Table)
    if (table.exist && !table.trashEmpty) return false;
  if (IsEqualWithServeHands(_Food_Type::TRASH)) return false;
  // Other stage types answer false here, since UpdateStageEmptied replays their waves; they end
  // through a miss or the time running out.
  return normal;
}

void SpriteManager::UpdateStageEmptied() {
  if (isMissGuest() || timeOverFlag) return;
  if (AnyGuestExists() || guestArrayIndex < StageWaveCount()) return;
  if (CurrentStageType() == Brasswick::kNormal) {
    // The time is taken once, on the first call that finds the stage empty. Taking it again on
    // later calls would keep pushing back the five-second limit in isGameOver.
    if (!guestOver) {
      guestOver = true;
      guestOverTime = currentTime;
    }
    return;
  }
  // Ranking and time-limit stages play their waves again, one level up, once no table is dirty and no hand
  // holds trash.
  for (const Table_Class& table : Table)
    if (table.exist && !table.trashEmpty) return;
  if (IsEqualWithServeHands(_Food_Type::TRASH)) return;
  lastEscape = false;
  ++gameLevel;
  // Back at the first wave, the wave test above holds this function off again until the waves have
  // been played through. The guest number is zeroed before UpdateGuestNumber, which displays it.
  guestArrayIndex = 0;
  guestNumberIndex = 0;
  UpdateGuestNumber(false);
  nextGuestTimeIndex = 0;
  oldGuestTime = currentTime;
}

// Callers check deleteGuest first, because a second call for a guest already leaving would count
// it again. A telephone guest fades out and is not counted, so losing one does not end the stage.
void SpriteManager::MissPlayer(int index) {
  if (index < 0 || index >= MAX_GUEST) return;
  PlayClip(SoundId::MISS);
  const bool telephone = Guest_Sprite[index].telephone;
  if (StageMission() == Brasswick::MISSION_NO_GAMEOVER || telephone) {
    DeleteMissGuest(index);
  } else {
    missGuestLastAction(index);
  }
  if (!telephone) ++missGuest;
  engine::Log::Info("(" + std::to_string(index) + ") miss guest " + std::to_string(missGuest));
}

// Moves the focus panel onto the guest and shrinks it from scale 30 to its own scale in half a
// second, while the guest pulses. The guest keeps its slot and table; nothing is deleted here.
void SpriteManager::missGuestLastAction(int index) {
  missGuestIndex = index;
  GuestInfo& g = Guest_Sprite[index];
  if (engine::SceneObject* panel = Live(focusPanel)) {
    panel->SetActive(true);
    panel->transform().set_position({g.pos.x, g.pos.y, -1.5f});
    engine::tween::ScaleFrom(*panel, engine::tween::Args().with_value({30, 30, 1}).with_time(0.5f).with_ease(
                                         engine::tween::Ease::linear));
  }
  PlayClip(SoundId::GAME_END);
  // With an empty slot the panel and the sound still play, but gameOverStartTime is left as it
  // was.
  if (!g.exist) return;
  missGuestGo = g.gameObject;
  if (engine::SceneObject* o = Live(g.gameObject))
    engine::tween::ScaleTo(*o, engine::tween::Args()
                                   .with_value({1.2f, 1.2f, 1})
                                   .with_time(0.25f)
                                   .with_ease(engine::tween::Ease::linear)
                                   .with_loop(engine::tween::LoopType::pingPong));
  gameOverStartTime = currentTime;
}

void SpriteManager::DeleteMissGuest(int index) {
  GuestInfo& g = Guest_Sprite[index];
  // A second call would restart the fade and move deleteGuestTime, delaying the removal.
  if (g.deleteGuest) return;
  // The table is given up at once, while the figure still fades. From here SeatedGuest no longer
  // finds this guest, which the police search below relies on. trashEmpty is untouched, so a dirty
  // table stays dirty.
  for (Table_Class& table : Table) {
    if (table.exist && !table.empty && table.guestObjectIndex == index) {
      table.empty = true;
      break;
    }
  }
  if (engine::SceneObject* o = Live(g.gameObject))
    SetColorTween(*o, engine::Color::White(), _Tween_Color_Type::COLOR_FADEOUT, Game_Info::DELETE_GUEST_TIME);
  g.deleteGuest = true;
  // Starts the clock that GuestSecondPass checks; it waits DELETE_GUEST_TIME, the same length as
  // the fade above.
  g.deleteGuestTime = currentTime;
  DestroyRef(g.gameObjectOrderFood);

  // Once no police guest is seated, the first seated guest with makeQuestion has its surroundings
  // worked out anew.
  if (g.guestId == ID::police && !PoliceSeated()) {
    for (int t = 0; t < MAX_TABLE; ++t) {
      const GuestInfo* other = SeatedGuest(t);
      if (other && other != &g && other->makeQuestion) {
        PoliceAndFellow(t);
        break;
      }
    }
  }
}

// ---- the freeze

void SpriteManager::PlayFreezeEffect() {
  freezeTimer = FREEZE_TIME;
  petFreezeTimer = 0;
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist) continue;
    g.isfreezeEnergy = true;
    if (engine::SceneObject* bar = Live(g.gameObjectHp))
      if (engine::SceneObject* freeze = bar->FindChild("freeze")) freeze->SetActive(true);
    MakeIncreaseEnergyEffect(g);
  }
}

void SpriteManager::EndFreezeEffect() {
  for (GuestInfo& g : Guest_Sprite) {
    // Cleared before the exist test, so that empty slots lose the flags as well and a later guest
    // does not inherit them.
    g.isfreezeEnergy = false;
    g.notiFreeze = false;
    if (!g.exist) continue;
    if (engine::SceneObject* bar = Live(g.gameObjectHp)) {
      if (engine::SceneObject* freeze = bar->FindChild("freeze")) {
        setNotiAlpha(*freeze, false);
        freeze->SetActive(false);
      }
    }
  }
}

// Finds guests by table, so one waiting in line does not count, while one still walking does: its
// table is taken when the walk begins. A guest on its way out is ignored.
bool SpriteManager::IsGuestExists(int id) {
  for (int t = 0; t < MAX_TABLE; ++t) {
    const GuestInfo* g = SeatedGuest(t);
    if (g && !g->deleteGuest && EnumValue(g->guestId) == id) return true;
  }
  return false;
}

// ---- the mission timer

void SpriteManager::MakeMissionTimer() {
  DestroyRef(missionTimer);
  if (engine::SceneObject* timer = mission_timer.Instantiate()) missionTimer = timer->ref();
  timeOverFlag = false;
  startMissionTime = currentTime;
  // Start time and length must both be set before the update below, which subtracts the clock from
  // their sum.
  missionSecond = addMoreTime + static_cast<float>(stageData ? stageData->mission_time : 0);
  UpdateMissionTimer();
}

void SpriteManager::UpdateMissionTimer() {
  const int mission = StageMission();
  if (mission != Brasswick::MISSION_TIME && mission != Brasswick::MISSION_NO_GAMEOVER &&
      mission != Brasswick::MISSION_FIXED_CHAIR_TIME)
    return;
  // With 90 seconds started at 10, the clock at 25 leaves 75.
  const float remaining = missionSecond + startMissionTime - currentTime;
  // The cast cuts towards zero, so s stays 0 until remaining reaches -1. Time is up one second
  // after the display first shows 0:00.
  int s = static_cast<int>(remaining);
  const int tenths = static_cast<int>(remaining * 10);
  if (s < 0) {
    // Here running out of time loses nothing: the door closes and the waves still to come are
    // skipped, so the stage ends once the present guests are gone. Repeating this on later calls
    // changes nothing.
    if (mission == Brasswick::MISSION_NO_GAMEOVER) {
      closeDoorFlag = true;
      guestArrayIndex = StageWaveCount();
    } else if (!timeOverFlag) {
      if (GameManager* gm = Game()) gm->mission_failed_type = _Mission_Failed_Type::TIME_OVER;
      PlayClip(SoundId::GAME_END);
      timeOverFlag = true;
      if (engine::SceneObject* timer = Live(missionTimer))
        engine::tween::ScaleTo(*timer, engine::tween::Args()
                                           .with_value({1.3f, 1.3f, 1.3f})
                                           .with_time(0.25f)
                                           .with_ease(engine::tween::Ease::linear)
                                           .with_loop(engine::tween::LoopType::pingPong));
    }
    s = 0;
  }
  // The cap keeps the first digit within the clip table: 5999 / 600 is 9.
  s = std::min(s, kMaxShownSeconds);

  engine::SceneObject* timer = Live(missionTimer);
  const bool hurry = s < kHurrySeconds;
  if (timer) {
    // 754 seconds gives 1, 2, 3, 4, shown as 12:34.
    const std::array<int, 4> digits = {s / 600, (s / 60) % 10, (s % 60) / 10, s % 10};
    const auto& clips = hurry ? kHurryDigitClips : kDigitClips;
    for (int i = 0; i < 4; ++i)
      if (engine::SceneObject* child = timer->FindChild(kDigitChildren[i])) KeepClipOn(child, clips[digits[i]]);
    if (engine::SceneObject* colon = timer->FindChild("time_:")) {
      KeepClipOn(colon, hurry ? "f:" : ":");
      // Blinks by the tenths: 12.3 seconds left shows the colon, 12.7 hides it. Past zero the
      // remainder is zero or negative, so the colon stays on.
      colon->SetActive(tenths % 10 < 6);
    }
  }
  // missionHurryTime remembers which colour is set, so the colour changes just when the ten-second
  // limit is crossed, in either direction.
  if (hurry && missionHurryTime == 0) {
    if (timer) setHurryColor(*timer, true);
    missionHurryTime = 1;
  } else if (!hurry && missionHurryTime == 1) {
    if (timer) setHurryColor(*timer, false);
    missionHurryTime = 0;
  }
}

// ---- the guest counter and the notices

void SpriteManager::UpdateGuestNumber(bool plus1) {
  GameUserInterface* ui = gameUI.get();
  if (!ui) return;
  const Brasswick::StageType type = CurrentStageType();
  if (IsRankingOrTimeLimit(type)) {
    // These stages repeat their waves and have no fixed total, so -1 is passed in its place.
    ui->SetGuestNumber(guestNumberIndex, -1, plus1);
  } else {
    ui->SetGuestNumber(guestNumberIndex, stageData ? stageData->guestCount() : 0, plus1);
  }
}

void SpriteManager::StartMissionNoti() {
  UpdateGuestNumber(false);
  // The counter above is refreshed even when the manager is disabled; the notice itself needs it
  // enabled.
  if (!enabled()) return;
  if (addAlarm > 0)
    if (engine::SceneObject* alarm = Live(alarmButton)) alarm->SetActive(false);
  if (engine::SceneObject* pause = Live(pauseButton)) pause->SetActive(false);
  if (engine::SceneObject* popup = Live(m_oPopUpMissionNoti)) popup->SetActive(true);
  set_enabled(false);
}

void SpriteManager::StartMissionFailed() {
  // Disabling the manager below makes a second call stop here, so one failure is not tracked
  // twice.
  if (!enabled()) return;
  PlayEffect(SoundData::kVoiceMissionFail);
  if (engine::SceneObject* dim = Live(screen)) {
    dim->SetActive(true);
    auto* fade = dim->GetComponent<engine::ui::TweenAlpha>();
    if (!fade) fade = &dim->AddComponent<engine::ui::TweenAlpha>();
    // Fades from the present alpha, so a screen that is already partly dim does not jump.
    fade->from = fade->value();
    fade->to = 0.5f;
    fade->duration = 0.3f;
    fade->delay = 0;
    fade->style = engine::ui::Tweener::Style::Once;
    fade->ResetToBeginning();
    fade->PlayForward();
  }
  set_enabled(false);
  if (engine::SceneObject* popup = Live(m_oPopUpMissionFailed)) popup->SetActive(true);
  const GameManager* gm = Game();
  // game_stage counts from 0, so its value 0 is reported as "1".
  if (AnalyticsManager* analytics = Singleton<AnalyticsManager>::Instance())
    analytics->TrackEvent("Game", "Stage", "Fail", std::to_string((gm ? gm->game_stage : 0) + 1), 0);
  if (UserManager* user = User()) user->stageClear = false;
}

// Moves the start times along with the clock, so cooking makes no progress. A station started at
// 10 has cooked for 2 at time 12; after a paused step of 0.5 its start is 10.5 and at 12.5 it is
// still 2. Each step must be passed once.
void SpriteManager::Pause(float current, float prev) {
  const float step = current - prev;
  for (Touch_Class& station : Touch_Object) {
    if (!station.exist) continue;
    station.startMakingTime += step;
    if (station.timerOn)
      if (engine::SceneObject* timer = Live(station.cookTimer))
        if (auto* animator = timer->GetComponent<engine::sprite2d::Animator>()) animator->Pause();
  }
  Serve_Sprite.grandmaStartMakingTime += step;
  for (const engine::Ref<engine::SceneObject>* ref : {&Serve_Sprite.gameObject, &Serve_Sprite.gameObjectGrandma})
    if (engine::SceneObject* o = Live(*ref))
      if (auto* animator = o->GetComponent<engine::sprite2d::Animator>()) animator->Pause();
}
