// Helps used during a stage from the buttons over the kitchen: the fever once its gauge is full and the
// alarm item, with the report of a spent item; and the timed colour and visibility helpers with the
// countdown's extra-time badge.
#include <string>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;

// Starts the fever, plays the alarm item's effect on waiting questions and reports spent items by
// id, either through a request routine or, when DBMoved is 1, through DBMovedUseGameItem with the
// data marked as changed. The fever is held in slowMotionTimer and saveMovingSpeed, which are set
// here and run down by FeverStep in the frame loop. The delayed helpers are routines that keep a
// Ref and look the object up again after the wait, since it may be gone by then.
void SpriteManager::ReportItemUse(int item_id) {
  if (GameConfigManager::DBMoved() != 1) {
    StartRoutine(UseGameItemRequest_(item_id), "UseGameItemRequest_");
    return;
  }
  engine::PrefsBatch batch(engine::prefs());
  DBMovedUseGameItem(item_id);
  GameConfigManager::SetDBDataChanged(true);
}

void SpriteManager::GameSlowMotionButton(engine::SceneObject& source) {
  if (!enabled() || source.name() != "slow_motion") return;
  // A fever pressed while one runs only restarts its time: saving the doubled speed would keep the server
  // at double speed once both have ended.
  if (slowMotionTimer <= 0) {
    saveMovingSpeed = Serve_Sprite.movingSpeed;
    Serve_Sprite.movingSpeed *= 2;
  }
  const UserManager* user = User();
  const float basic = user ? user->CHARINFO_SLOW_MOTION_BASIC : 8.0f;
  const int bonus = user ? user->charinfo_slow_motion : 0;
  // The bonus is a percentage of the basic time: a basic 8 with a bonus of 25 gives 8 + 8 * 25 /
  // 100 = 10 seconds. Without a user the fever lasts 8.
  slowMotionTimer = basic + basic * static_cast<float>(bonus) / 100.0f;

  if (engine::SceneObject* button = Live(slowMotionButton)) button->SetActive(false);
  // The gauge has to drop along with the button, because FrameStep shows the button again as long
  // as the gauge is full.
  if (GameUserInterface* ui = gameUI.get()) ui->ResetSlowMotionGauge();
  PlayClip(SoundId::FEVER);

  if (engine::SceneObject* server = Live(Serve_Sprite.gameObject)) {
    using engine::tween::Args;
    const auto pulse = [](float scale, float delay) {
      Args args;
      args.x = scale;
      args.y = scale;
      return args.with_time(0.25f).with_delay(delay).with_ease(engine::tween::Ease::linear);
    };
    // The delays chain the three tweens: up to 1.3 by 0.25 s, back to 1.0 by 0.5 s, then up to 1.4
    // by 0.75 s. The server keeps that last size until FeverStep scales it back to 1.
    engine::tween::ScaleTo(*server, pulse(1.3f, 0));
    engine::tween::ScaleTo(*server, pulse(1.0f, 0.25f));
    engine::tween::ScaleTo(*server, pulse(1.4f, 0.5f));
  }
  MakeBoosterEffectOnServe();
  PlayEffect(SoundData::kSoundEnergyAutoUp);
}

void SpriteManager::GameAlarmButton(engine::SceneObject& source) {
  if (source.name() != "alarm" || addAlarm <= 0 || isGameOver()) return;
  if (engine::SceneObject* button = Live(alarmButton)) button->SetActive(false);
  PlayAlarmEffect(0);
  // A value that is not above 0 blocks a second press and stops SetItemButtonsShown from bringing
  // the button back after a pause.
  addAlarm = -1;
  if (!freeAlarm) ReportItemUse(5);
}

void SpriteManager::PlayAlarmEffect(float /*time*/) {
  for (GuestInfo& g : Guest_Sprite) {
    // Only guests with a pending question are changed; clearing makeQuestion means a later call
    // passes them by.
    if (!g.exist || !g.makeQuestion) continue;
    g.makeQuestion = false;
    if (engine::SceneObject* bar = Live(g.gameObjectHp))
      if (engine::SceneObject* flag = bar->FindChild("alarm_flag")) flag->SetActive(true);
    MakeIncreaseEnergyEffect(g);
  }
  PlayEffect(SoundData::kSoundEnergyItemUp);
}

void SpriteManager::PlayEffectAdditionalTime() {
  engine::SceneObject* timer = Live(missionTimer);
  if (!timer) return;
  SetColorTween(*timer, {1, 1, 0, 1}, _Tween_Color_Type::COLOR_PINGPONG, 0.1f);
  engine::SceneObject* badge = timer->FindChild("addtional");
  if (badge) {
    badge->SetActive(true);
    engine::tween::ScaleFrom(*badge, engine::tween::Args().with_value({0.7f, 0.7f, 0.7f}).with_time(0.5f));
  }
  // The timer blinks until this sets it to white after 3 seconds; the badge goes earlier, after 2.
  StartRoutine(SetDelayColor(timer->ref(), 1, 1, 1, 1, 3.0f), "SetDelayColor");
  if (badge) StartRoutine(DelayActiveObject(badge->ref(), false, 2.0f), "DelayActiveObject");
}

engine::Routine SpriteManager::SetDelayColor(engine::Ref<engine::SceneObject> object, float r, float g, float b,
                                             float a, float time) {
  co_await engine::WaitSeconds(time);
  if (engine::SceneObject* o = Live(object)) SetColorTween(*o, {r, g, b, a}, _Tween_Color_Type::COLOR_SET, 0.1f);
}

engine::Routine SpriteManager::DelayActiveObject(engine::Ref<engine::SceneObject> object, bool active, float time) {
  co_await engine::WaitSeconds(time);
  if (engine::SceneObject* o = Live(object)) o->SetActive(active);
}
