// The player-level widget of the stage result screens: a level label, a percentage label and a fill
// bar, shown at once or counted up from the level before the stage to the level after it.
#pragma once
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

class UserLevelScript : public engine::Component {
 public:
  engine::Ref<engine::ui::Sprite> SpriteBar;
  engine::Ref<engine::ui::Label> LabelExp;
  engine::Ref<engine::ui::Label> LabelLevel;

  int level_ = 0;
  int exp_pct_ = 0;
  int ani_level_ = 0;
  int ani_exp_pct_ = 0;

  // Shows the values at once.
  void Init(int level, int exp_pct);
  // Counts up from the first pair to the second; when done, raises GameManager::show_gacha. A count-up
  // still running is stopped first, so the flag is raised once per count.
  void Init(int from_level, int from_exp_pct, int to_level, int to_exp_pct);
  void SetBar();
  void SetAniBar();

 private:
  engine::Routine LevelUpAnimation_();
  void Draw(int level, int exp_pct);

  engine::RoutineHandle animation_;
};
