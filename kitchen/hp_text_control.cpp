/*
 * Shows a short-lived text: printf places it, sets its scale and starts the clock, and Update
 * squashes it and then destroys the whole object. Update does nothing until printf has set
 * timeCheck.
 */
#include "kitchen/hp_text_control.hpp"

#include <algorithm>

#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"

void HP_Text_control::Awake() { textMesh = GetComponent<engine::sprite2d::TextMesh>(); }

void HP_Text_control::printf(const Prefab& combo_bonus, float x, float y, int sameAction, std::string_view text) {
  transform().set_position({x, y, -3});
  if (!textMesh) textMesh = GetComponent<engine::sprite2d::TextMesh>();
  if (textMesh) {
    textMesh->set_text(std::string(text));
    textMesh->Commit();
  }
  transform().set_localScale({1, 1, 1});
  float a = 1.3f;
  if (sameAction != -1) {
    if (engine::SceneObject* badge = combo_bonus.Instantiate(&gameObject()))
      badge->transform().set_localPosition({sameAction < 10 ? 3.7f : 4.7f, 0.5f, 0});
    // The text grows with the count up to 10: 3 gives 1.3, and 10 or more gives 2.0.
    a = 1.0f + 0.1f * static_cast<float>(std::min(sameAction, 10));
  }
  transform().set_localScale({a, a, a});
  engine::tween::Args args;
  // ScaleFrom starts at this value and settles at the scale just set, so the text begins 1.2 times
  // as wide and high.
  args.value = engine::Vec3{1.2f * a, 1.2f * a, a};
  args.time = 0.35f;
  engine::tween::ScaleFrom(gameObject(), args);
  lastTime = static_cast<float>(world().time().time);
  timeCheck = true;
  fadeOut = false;
}

void HP_Text_control::Update() {
  if (!timeCheck) return;
  const float elapsed = static_cast<float>(world().time().time) - lastTime;
  if (elapsed > 0.5f && !fadeOut) {
    fadeOut = true;
    engine::tween::ScaleTo(gameObject(), {1, 0, 1}, 0.15f);
  }
  if (elapsed > 1.0f) {
    timeCheck = false;
    world().Destroy(gameObject());
  }
}
