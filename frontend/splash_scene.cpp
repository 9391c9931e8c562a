/*
 * Plays the splash as a small state machine stepped by Update: fadeOut marks the second half,
 * nextScene ends it, and time restarts after each step. BuildSplashScene creates the "Screen"
 * child that Start looks up by name.
 */
#include "frontend/splash_scene.hpp"

#include <algorithm>

#include "core/bwk.hpp"
#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"

void SplashScene::Start() {
  if (engine::SceneObject* o = gameObject().FindChild("Screen"))
    if (auto* s = o->GetComponent<engine::ui::Sprite>()) screen = s->ref_as<engine::ui::Sprite>();
}

void SplashScene::Update() {
  time += static_cast<float>(engine::Time::deltaTime());
  if (nextScene) return;
  if (!fadeOut) {
    if (time > kStep && fade > 0) {
      // The clamp makes fade land on exactly 0, which starts the second half. Since time restarts
      // at 0 instead of keeping the remainder, a long frame still gives one step.
      fade = std::max(fade - kStep, 0.0f);
      if (auto* s = screen.get()) s->set_alpha(fade);
      time = 0;
    } else if (fade <= 0) {
      engine::Log::Info("Next");
      fadeOut = true;
      time = 0;
    }
    return;
  }
  if (time > kStep && fade < 1) {
    fade = std::min(fade + kStep, 1.0f);
    if (auto* s = screen.get()) s->set_alpha(fade);
    time = 0;
  } else if (fade >= 1) {
    engine::Log::Info("Next 2");
    BWK::LoadScene("StartScene");
    nextScene = true;
  }
}

void BuildSplashScene(engine::World& world) {
  engine::SceneObject& root = world.CreateObject("SplashScene");
  root.AddComponent<engine::ui::UIRoot>();
  scene_build::Child(root, "Camera").AddComponent<engine::Camera>();
  scene_build::SpriteChild(root, "Screen", "splash", {1280, 720});
  root.AddComponent<SplashScene>();
}
