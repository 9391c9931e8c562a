// The kitchen's heads-up display: the score counter, the score-goal gauge with its three star flags, the
// slow-motion gauge and the guest counter.
#pragma once
#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

class GameUserInterface : public engine::Component {
 public:
  void Init(int step);
  void SetScore(int s);
  void SetScoreGoal(int star1, int star2, int star3);
  void AddScore(int s);
  void UpdateScoreGoal();
  void AddSlowMotionGauge(int inc);
  void ResetSlowMotionGauge();
  void UpdateSlowMotion();
  void SetGuestNumber(int current, int max, bool inc);

  void Awake() override;
  void Update() override;

  // Set in the scene (Awake finds them among the object's children when the scene left them empty).
  engine::Ref<engine::ui::Label> labelScore;
  engine::Ref<engine::ui::Label> labelGuestNumber;
  engine::Ref<engine::SceneObject> plus1;
  engine::Ref<engine::SceneObject> scoreGoal;
  engine::Ref<engine::SceneObject> slowMotionGoal;
  engine::Ref<engine::ui::Sprite> gauge;
  engine::Ref<engine::ui::Sprite> slow_gauge;
  engine::Ref<engine::SceneObject> flag_star1;
  engine::Ref<engine::SceneObject> flag_star2;
  engine::Ref<engine::SceneObject> flag_star3;
  int scoreStep = 10;
  int goal1 = 1;
  int goal2 = 1;
  int goal3 = 1;
  int score = 0;
  int displayScore = 0;

 private:
  void ShowScore(int value);
};
