/*
 * Turns finger drags and wheel steps into movement of the panel. A drag moves it at once and
 * records the finger's speed as momentum, while a wheel step only adds momentum; LateUpdate then
 * glides the panel on until the speed runs out, and stays idle during a drag. Both ways end in
 * MoveRelative, which drops the locked axis, clamps to the bounds and reports only real changes.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/spring_panel.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace engine::ui {
namespace {
constexpr float kMomentumStop = 0.5f;  // units per second below which a glide ends
}

Panel* ScrollView::panel() const { return GetComponent<Panel>(); }

void ScrollView::Awake() { Ui(); }

// Only the first call records anything, so ResetPosition returns to where the view stood then. The
// clip offset is saved with the position because the two must be restored together.
void ScrollView::CaptureStart() {
  if (start_captured_) return;
  start_captured_ = true;
  start_position_ = transform().localPosition();
  if (Panel* p = panel()) start_offset_ = p->clipOffset();
}

// An unset bound leaves its side open. The maximum is applied last, so it wins if the bounds
// cross.
Vec3 ScrollView::Restricted(Vec3 local) const {
  if (minPosition) {
    local.x = std::max(local.x, minPosition->x);
    local.y = std::max(local.y, minPosition->y);
  }
  if (maxPosition) {
    local.x = std::min(local.x, maxPosition->x);
    local.y = std::min(local.y, maxPosition->y);
  }
  return local;
}

void ScrollView::MoveRelative(Vec3 delta) {
  CaptureStart();
  if (movement == Movement::Horizontal) delta.y = 0;
  if (movement == Movement::Vertical) delta.x = 0;
  delta.z = 0;
  const Vec3 here = transform().localPosition();
  const Vec3 there = Restricted(here + delta);
  if (there == here) return;
  // The panel gets the clamped distance, not the requested one: at y 90 with a maximum of 100, a
  // delta of 30 moves it by 10.
  if (Panel* p = panel()) p->MoveRelative(there - here);
  else transform().set_localPosition(there);
  onValueChange.Invoke();
}

void ScrollView::ResetPosition() {
  CaptureStart();
  momentum_ = {};
  dragging_ = false;
  transform().set_localPosition(start_position_);
  if (Panel* p = panel()) p->set_clipOffset(start_offset_);
  onValueChange.Invoke();
}

void ScrollView::RestrictWithinBounds() {
  const Vec3 here = transform().localPosition();
  const Vec3 there = Restricted(here);
  if (there == here) return;
  if (Panel* p = panel()) p->MoveRelative(there - here);
  else transform().set_localPosition(there);
  onValueChange.Invoke();
}

// A glide covers roughly its starting speed divided by the damping, so multiplying by the damping
// here makes one step travel about delta * scrollWheelFactor: with factor 100 and damping 5, a
// delta of 1 adds -500 and moves about -100.
void ScrollView::Scroll(float delta) {
  if (!std::isfinite(delta)) return;
  // Forward moves the view towards +x (or +y), so the content goes the other way.
  const float speed = -delta * scrollWheelFactor * momentumDamping;
  if (movement == Movement::Vertical) momentum_.y += speed;
  else momentum_.x += speed;
}

void ScrollView::BeginDrag() {
  // A finger takes over from a spring that is still moving the panel.
  if (auto* spring = GetComponent<SpringPanel>()) spring->set_enabled(false);
  dragging_ = true;
  momentum_ = {};
  onDragStarted.Invoke();
}

void ScrollView::Drag(Vec2 world_delta) {
  // The finger's movement, brought into the panel's parent space, moves the panel with it.
  const SceneObject* parent = gameObject().parent();
  Vec3 local{world_delta.x, world_delta.y, 0};
  if (parent) {
    // Subtracting the mapped origin removes the parent's position and leaves its rotation and
    // scale: under a parent at x 100 with scale 2, a delta of 10 becomes -45 - (-50) = 5.
    const Vec3 origin = parent->transform().InverseTransformPoint({0, 0, 0});
    local = parent->transform().InverseTransformPoint({world_delta.x, world_delta.y, 0}) - origin;
  }
  const double dt = World::Get().time().unscaledDeltaTime;
  // The latest movement replaces the momentum: 12 units in 0.02 s give 600 per second.
  if (dt > 0) momentum_ = Vec2{local.x, local.y} * static_cast<float>(1.0 / dt);
  MoveRelative(local);
}

void ScrollView::EndDrag() {
  dragging_ = false;
  onDragFinished.Invoke();
}

void ScrollView::LateUpdate() {
  if (dragging_) return;
  // Exponential decay never reaches zero by itself, so a slow glide is cut off here.
  if (momentum_.Length() < kMomentumStop) {
    momentum_ = {};
    return;
  }
  const float dt = static_cast<float>(World::Get().time().unscaledDeltaTime);
  MoveRelative({momentum_.x * dt, momentum_.y * dt, 0});
  momentum_ = momentum_ * std::exp(-momentumDamping * dt);
}

// Settings and listeners are copied, but momentum, drag state and the captured start are not.
std::unique_ptr<Component> ScrollView::Clone() const {
  auto c = std::make_unique<ScrollView>();
  c->movement = movement;
  c->dragThreshold = dragThreshold;
  c->scrollWheelFactor = scrollWheelFactor;
  c->momentumDamping = momentumDamping;
  c->minPosition = minPosition;
  c->maxPosition = maxPosition;
  c->onValueChange = onValueChange;
  c->onDragStarted = onDragStarted;
  c->onDragFinished = onDragFinished;
  return c;
}

std::unique_ptr<Component> DragScrollView::Clone() const {
  auto c = std::make_unique<DragScrollView>();
  c->scrollView = scrollView;
  return c;
}

// A parent's scroll view is looked up while the reference is empty and then kept; the result is
// null if none is found.
ScrollView* DragScrollView::Resolve() {
  if (!scrollView) {
    const SceneObject* parent = gameObject().parent();
    if (ScrollView* found = parent ? parent->GetComponentInParent<ScrollView>() : nullptr)
      scrollView = found->ref_as<ScrollView>();
  }
  return scrollView.get();
}

}  // namespace engine::ui
