// Controller of "SplashScene", the first scene: fades its full-screen sprite out and back in, in steps of
// 0.01 at most once a frame, then loads "StartScene".
#pragma once
#include "engine/object.hpp"
#include "engine/ui/sprite.hpp"

class SplashScene : public engine::Component {
 public:
  static constexpr float kStep = 0.01f;

  engine::Ref<engine::ui::Sprite> screen;
  float fade = 1.0f;
  float time = 0.0f;
  bool nextScene = false;
  bool fadeOut = false;

  void Start() override;
  void Update() override;
};

void BuildSplashScene(engine::World& world);
