/*
 * Drives the score, star goal, guest count and slow-motion gauge of the HUD. AddScore changes
 * score at once, and the bar and stars follow it directly, while Update lets the printed number
 * catch up frame by frame through displayScore. The slow-motion value is held by UserManager; this
 * code only changes it there and redraws the bar.
 */
#include "kitchen/game_user_interface.hpp"

#include <algorithm>
#include <string>

#include "core/bwk.hpp"
#include "engine/log.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/ui/tween_scale.hpp"
#include "profile/user_manager.hpp"

namespace {

template <class T>
engine::Ref<T> FindRef(engine::SceneObject* root, std::string_view path) {
  engine::SceneObject* o = root ? root->Find(path) : nullptr;
  T* c = o ? o->GetComponent<T>() : nullptr;
  return c ? c->template ref_as<T>() : engine::Ref<T>{};
}

engine::Ref<engine::SceneObject> FindObject(engine::SceneObject* root, std::string_view path) {
  engine::SceneObject* o = root ? root->Find(path) : nullptr;
  return o ? o->ref() : engine::Ref<engine::SceneObject>{};
}

// A star flag's animation from its beginning.
void ResetAnimation(engine::SceneObject& star) {
  // Falls back to the default clip when the animator has no current one; with neither, nothing is
  // played.
  if (auto* a = star.GetComponent<engine::sprite2d::Animator>()) {
    const std::string clip = a->CurrentClipName().empty() ? a->defaultClip : a->CurrentClipName();
    if (!clip.empty()) a->Play(clip);
  }
}

}  // namespace

void GameUserInterface::Awake() {
  engine::SceneObject* self = &gameObject();
  // Only references that are still empty are looked up, so ones assigned beforehand are kept.
  // scoreGoal and slowMotionGoal have to be resolved before the gauges and stars that are searched
  // for beneath them.
  if (!labelScore) labelScore = FindRef<engine::ui::Label>(self, "Score");
  if (!labelGuestNumber) labelGuestNumber = FindRef<engine::ui::Label>(self, "GuestNumber");
  if (!plus1) plus1 = FindObject(self, "GuestNumber/Plus1");
  if (!scoreGoal) scoreGoal = FindObject(self, "ScoreGoal");
  if (!slowMotionGoal) slowMotionGoal = FindObject(self, "SlowMotionGoal");
  engine::SceneObject* goal = scoreGoal.get();
  if (!gauge) gauge = FindRef<engine::ui::Sprite>(goal, "Gauge");
  if (!slow_gauge) slow_gauge = FindRef<engine::ui::Sprite>(slowMotionGoal.get(), "Gauge");
  if (!flag_star1) flag_star1 = FindObject(goal, "Flag1/Star");
  if (!flag_star2) flag_star2 = FindObject(goal, "Flag2/Star");
  if (!flag_star3) flag_star3 = FindObject(goal, "Flag3/Star");
}

void GameUserInterface::ShowScore(int value) {
  if (labelScore) labelScore->set_text(BWK::ToCommaString(value));
}

void GameUserInterface::Init(int step) {
  // The step has to be above 0, or the printed number never climbs to a higher score.
  scoreStep = step;
  SetScore(0);
  UpdateSlowMotion();
}

void GameUserInterface::SetScore(int s) {
  // Setting both values together makes the number jump instead of counting towards the new score.
  score = displayScore = s;
  ShowScore(s);
  UpdateScoreGoal();
}

void GameUserInterface::SetScoreGoal(int star1, int star2, int star3) {
  goal1 = star1;
  goal2 = star2;
  goal3 = star3;
  engine::Log::Info("STAR1 = " + std::to_string(star1));
  if (engine::SceneObject* goal = scoreGoal.get()) goal->SetActive(true);
  if (gauge) gauge->set_fillAmount(0);
  for (auto* star : {&flag_star1, &flag_star2, &flag_star3})
    if (engine::SceneObject* o = star->get()) o->SetActive(false);
  // The bar is 122 units long; its scale is goal3, which the stage data may leave at 0.
  if (goal3 <= 0) engine::Log::Warning("score goal star3 " + std::to_string(goal3) + ": the flags stay at 0");
  auto place = [&](std::string_view flag, int value) {
    engine::SceneObject* o = scoreGoal ? scoreGoal->FindChild(flag) : nullptr;
    if (!o) return;
    engine::Vec3 p = o->transform().localPosition();
    // With goal3 = 1000 a goal of 500 lands at 500 * 122 / 1000 = 61, halfway along the bar. The
    // test on goal3 also prevents a division by zero.
    p.x = goal3 > 0 ? static_cast<float>(value) * 122.0f / static_cast<float>(goal3) : 0.0f;
    o->transform().set_localPosition(p);
  };
  place("Flag1", goal1);
  place("Flag2", goal2);
}

void GameUserInterface::AddScore(int s) {
  score = std::max(0, score + s);
  UpdateScoreGoal();
  // Penalties and gains below 10 leave the gauge alone. The division is whole-numbered: 10 points
  // add 0 + 2 = 2, and 100 points add 5 + 2 = 7.
  if (s >= 10) AddSlowMotionGauge(s / 20 + 2);
}

void GameUserInterface::UpdateScoreGoal() {
  engine::SceneObject* goal = scoreGoal.get();
  // Nothing is redrawn while the goal object is switched off; SetScoreGoal switches it on.
  if (!goal || !goal->activeSelf()) return;
  float fill = 0;
  // The quotient is not capped here, so a score beyond goal3 passes a fill above 1. Without a
  // goal3, the first point fills the bar.
  if (goal3 > 0)
    fill = static_cast<float>(score) / static_cast<float>(goal3);
  else
    fill = score > 0 ? 1.0f : 0.0f;
  if (gauge) gauge->set_fillAmount(fill);
  const int goals[] = {goal1, goal2, goal3};
  engine::Ref<engine::SceneObject>* stars[] = {&flag_star1, &flag_star2, &flag_star3};
  for (int k = 0; k < 3; ++k) {
    engine::SceneObject* star = stars[k]->get();
    if (!star) continue;
    // A penalty can take a star away again, since each call compares afresh. The hidden star's
    // animation is rewound for the next time it is earned.
    if (score >= goals[k]) {
      star->SetActive(true);
    } else {
      star->SetActive(false);
      ResetAnimation(*star);
    }
  }
}

void GameUserInterface::AddSlowMotionGauge(int inc) {
  UserManager* user = UserManager::Instance();
  if (!user) return;
  // The stored value stops at 100, which UpdateSlowMotion shows as a full bar: 98 + 7 is kept as
  // 100.
  user->set_slow_motion_gauge(std::min(100, user->slow_motion_gauge() + inc));
  UpdateSlowMotion();
}

void GameUserInterface::ResetSlowMotionGauge() {
  if (UserManager* user = UserManager::Instance()) user->set_slow_motion_gauge(0);
  UpdateSlowMotion();
}

void GameUserInterface::UpdateSlowMotion() {
  UserManager* user = UserManager::Instance();
  if (slow_gauge && user) slow_gauge->set_fillAmount(static_cast<float>(user->slow_motion_gauge()) / 100.0f);
}

void GameUserInterface::SetGuestNumber(int current, int max, bool inc) {
  // A negative argument means that number is left out: 3 and 10 give "3/10", -1 and 10 give "10",
  // 3 and -1 give "3".
  std::string text = current < 0 ? std::to_string(max) : std::to_string(current);
  if (current >= 0 && max >= 0) text += "/" + std::to_string(max);
  if (labelGuestNumber) labelGuestNumber->set_text(text);
  if (!inc || !plus1) return;
  if (auto* scale = plus1->GetComponent<engine::ui::TweenScale>()) {
    // The tween is rewound first so that the "plus one" effect runs in full for each counted
    // guest, even if the last run has not ended.
    scale->ResetToBeginning();
    scale->PlayForward();
  }
  if (auto* alpha = plus1->GetComponent<engine::ui::TweenAlpha>()) {
    alpha->ResetToBeginning();
    alpha->PlayForward();
  }
}

void GameUserInterface::Update() {
  if (displayScore == score) return;
  // The step is taken per frame: from 100 towards 250 with a step of 60 the label shows 160, 220,
  // 250. A score that has dropped is shown at once, because the smaller value wins.
  displayScore = std::min(score, displayScore + scoreStep);
  ShowScore(displayScore);
}
