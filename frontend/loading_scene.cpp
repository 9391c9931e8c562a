/*
 * Covers the wait for the kitchen: Start asks for GameScene at once, while UpdateState is a
 * separate stepper that goes through a fade-in, a timed wait, a fade-out and the load, one state a
 * call.
 */
#include "frontend/loading_scene.hpp"

#include "core/bwk.hpp"
#include "engine/camera.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"

void LoadingScene::Start() {
  state_ = STATE_FADE_IN;
  BWK::LoadScene("GameScene");
}

void LoadingScene::UpdateState() {
  engine::SceneObject* screen = screen_.get();
  auto* fade = screen ? screen->GetComponent<engine::ui::TweenAlpha>() : nullptr;
  switch (state_) {
    case STATE_FADE_IN:
      if (fade) fade->PlayForward();
      break;
    case STATE_LOADING:
      StartRoutine(Loading_(), "Loading_");
      break;
    case STATE_FADE_OUT:
      if (fade) fade->PlayReverse();
      break;
    case STATE_NEXT_SCENE:
      BWK::LoadScene("GameScene");
      break;
    default:
      return;  // past the last state nothing more happens
  }
  // Each call runs one state and then moves on, even without a fade. Loading_ therefore finds
  // STATE_FADE_OUT (2) when its 1.25 seconds are over, because STATE_LOADING (1) was left in the
  // call that started it.
  state_ = static_cast<States>(state_ + 1);
}

engine::Routine LoadingScene::Loading_() {
  co_await engine::WaitSeconds(kLoadingWait);
  UpdateState();
}

void BuildLoadingScene(engine::World& world) {
  engine::SceneObject& root = world.CreateObject("LoadingScene");
  root.AddComponent<engine::ui::UIRoot>();
  scene_build::Child(root, "Camera").AddComponent<engine::Camera>();
  engine::SceneObject& screen = scene_build::SpriteChild(root, "Screen", "loading_screen", {1280, 720});
  auto& fade = screen.AddComponent<engine::ui::TweenAlpha>();
  fade.from = 0;
  fade.to = 1;
  fade.duration = 0.3f;
  // Disabled until UpdateState plays it, so that building the scene does not start the fade.
  fade.set_enabled(false);
  engine::SceneObject& text = scene_build::LabelChild(root, "Text", "Loading...", {0, -300, 0});
  auto& loading = root.AddComponent<LoadingScene>();
  loading.screen_ = screen.ref();
  loading.text_ = text.GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>();
}
