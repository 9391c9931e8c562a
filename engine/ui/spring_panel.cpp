/*
 * Eases a panel towards a target by a share of the remaining way per step, then switches itself
 * off. Begin sets the goal and enables the component, and Advance moves the panel and notifies a
 * scroll view on the same object.
 */
#include "engine/ui/spring_panel.hpp"

#include <cmath>

#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/step_list.hpp"

namespace engine::ui {
namespace {
constexpr float kArrive = 0.05f;   // closer than this, the panel is put on the target
constexpr float kRate = 0.1f;      // share of the strength that is the approach rate per second
}

SpringPanel& SpringPanel::Begin(SceneObject& panel_object, Vec3 target, float strength) {
  SpringPanel* sp = panel_object.GetComponent<SpringPanel>();
  if (!sp) sp = &panel_object.AddComponent<SpringPanel>();
  sp->target = target;
  sp->strength = strength;
  sp->onFinished = nullptr;
  sp->set_enabled(true);
  return *sp;
}

std::unique_ptr<Component> SpringPanel::Clone() const {
  auto c = std::make_unique<SpringPanel>();
  c->target = target;
  c->strength = strength;
  c->onFinished = onFinished;
  return c;
}

void SpringPanel::Awake() { StepList<SpringPanel>::Of().Add(*this); }

void SpringPanel::Advance(float dt) {
  if (!enabled()) return;
  const Vec3 here = transform().localPosition();
  Vec3 next = target;
  // Exponential, so the path does not depend on the frame rate: strength 10 gives a rate of 1 per
  // second, about 63% of the way in one second.
  const float share = 1.0f - std::exp(-std::max(0.0f, strength) * kRate * dt);
  if ((target - here).Length() * (1.0f - share) > kArrive && std::isfinite(share))
    next = Vec3::Lerp(here, target, share);
  const bool arrived = next == target;
  if (Panel* p = GetComponent<Panel>()) p->MoveTo(next);
  else transform().set_localPosition(next);
  if (ScrollView* view = GetComponent<ScrollView>()) view->onValueChange.Invoke();
  if (arrived) {
    set_enabled(false);
    if (onFinished) {
      // Moved out and cleared first, because the callback may call Begin on this object, which
      // resets onFinished while it runs.
      auto done = std::move(onFinished);
      onFinished = nullptr;
      done();
    }
  }
}

}  // namespace engine::ui
