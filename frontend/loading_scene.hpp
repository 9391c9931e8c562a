// Controller of "LoadingScene", which stands between the menu and the kitchen: it asks for "GameScene"
// on its first frame; its fade sequence runs only as far as the scene data drives it before that.
#pragma once
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/tween_alpha.hpp"

class LoadingScene : public engine::Component {
 public:
  enum States : int { STATE_FADE_IN = 0, STATE_LOADING = 1, STATE_FADE_OUT = 2, STATE_NEXT_SCENE = 3 };
  static constexpr double kLoadingWait = 1.25;

  States state_ = STATE_FADE_IN;
  engine::Ref<engine::ui::Label> text_;
  engine::Ref<engine::SceneObject> screen_;

  void Start() override;
  void UpdateState();
  engine::Routine Loading_();
};

void BuildLoadingScene(engine::World& world);
