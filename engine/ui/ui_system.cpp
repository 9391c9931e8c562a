/*
 * Turns the pointer state read by Pump into OnPress and OnClick messages and scroll view drags.
 * HitTest asks the touch cameras in turn, UI cameras first, and TopmostAt picks the deepest-ranked
 * unclipped object for each. The pressed object and dragged view are kept as refs between calls,
 * since message handlers may destroy them. The camera and collider lists are shared scratch
 * storage that even the const queries refill.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <climits>

#include "engine/camera.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/touch.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {
namespace {

// Compared in member order, so panel depth decides before widget depth: panel 2, widget 0 beats
// panel 1, widget 50. An object without a widget keeps INT_MIN in both and sorts lowest.
struct DepthKey {
  int panel = INT_MIN;
  int widget = INT_MIN;
  auto operator<=>(const DepthKey&) const = default;
};

DepthKey KeyOf(const SceneObject& o) {
  DepthKey k;
  if (const Widget* w = o.GetComponent<Widget>()) {
    k.widget = w->depth();
    const Panel* p = o.GetComponentInParent<Panel>();
    k.panel = p ? p->depth() : 0;
  }
  return k;
}

bool HasAnyCamera(World& world) {
  bool any = false;
  world.VisitObjects([&](SceneObject& o) { any = any || o.GetComponent<Camera>() != nullptr; });
  return any;
}

bool ClippedAway(const SceneObject& o, Vec2 world_point) {
  // Every panel up the parent chain must show the point, so an outer panel also clips what lies in
  // an inner one.
  for (const SceneObject* p = &o; p; p = p->parent())
    if (const Panel* panel = p->GetComponent<Panel>(); panel && !panel->IsVisible(world_point)) return true;
  return false;
}

ScrollView* DragTarget(SceneObject& o) {
  for (SceneObject* p = &o; p; p = p->parent()) {
    // The nearest match wins, and on one object the forwarder goes before a scroll view. A
    // forwarder that resolves to nothing does not stop the search.
    if (auto* fwd = p->GetComponent<DragScrollView>())
      if (ScrollView* v = fwd->Resolve()) return v;
    if (auto* v = p->GetComponent<ScrollView>()) return v;
  }
  return nullptr;
}

}  // namespace

UiSystem& Ui() { return World::Get().GetSystem<UiSystem>(); }

UiSystem::UiSystem() {
  // Room for the touch areas under one point and the cameras of a scene, so that touches do not grow them.
  colliders_.reserve(32);
  cameras_.reserve(8);
  // The handler captures this system, so it must not be called once the system is gone.
  World::Get().object_tap_handler = [this](SceneObject& o) { Tap(o); };
}

void UiSystem::CollectTouchCameras() const {
  // The UI is drawn over the world: cameras of UI trees come first, each group in the engine's order.
  cameras_.clear();
  ui_cameras_ = 0;
  World::Get().VisitObjects([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& component : o.components()) {
      auto* c = dynamic_cast<Camera*>(component.get());
      if (!c || c->destroyed() || !c->enabled() || !c->touch_enabled) continue;
      if (o.GetComponentInParent<UIRoot>()) {
        // Inserting at the end of the UI group keeps the visiting order in both groups: world A,
        // UI B, UI C becomes B, C, A.
        cameras_.insert(cameras_.begin() + static_cast<std::ptrdiff_t>(ui_cameras_), c);
        ++ui_cameras_;
      } else {
        cameras_.push_back(c);
      }
    }
  });
}

SceneObject* UiSystem::TopmostAt(Vec2 world_point, int layer_mask) const {
  engine::HitTest(World::Get(), world_point, layer_mask, colliders_);
  // Topmost by widget depth; among equals, the engine's order (the first in the collider list).
  SceneObject* best = nullptr;
  DepthKey best_key;
  for (BoxCollider* c : colliders_) {
    SceneObject& o = c->gameObject();
    if (ClippedAway(o, world_point)) continue;
    const DepthKey key = KeyOf(o);
    // Strictly greater, so on equal depth the earlier collider's object stays.
    if (!best || key > best_key) {
      best = &o;
      best_key = key;
    }
  }
  return best;
}

std::vector<SceneObject*> UiSystem::HitTestWorld(World& world, Vec2 world_point, int layer_mask) {
  std::vector<SceneObject*> out;
  for (BoxCollider* c : engine::HitTest(world, world_point, layer_mask)) {
    SceneObject& o = c->gameObject();
    if (ClippedAway(o, world_point)) continue;
    // An object with several colliders under the point is listed once.
    if (std::find(out.begin(), out.end(), &o) == out.end()) out.push_back(&o);
  }
  std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) { return KeyOf(*a) > KeyOf(*b); });
  return out;
}

SceneObject* UiSystem::HitTest(Vec2 screen) const {
  World& world = World::Get();
  CollectTouchCameras();
  if (cameras_.empty()) {
    if (HasAnyCamera(world)) return nullptr;  // every camera refuses touches
    return TopmostAt(screen, -1);             // no camera: screen and world coincide
  }
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    const Camera* cam = cameras_[i];
    // The first camera with a hit ends the search, so anything hit through a UI camera hides world
    // objects whatever their depths.
    if (SceneObject* hit = TopmostAt(cam->ScreenToWorldPoint(screen).xy(), cam->culling_mask)) return hit;
  }
  return nullptr;
}

Vec2 UiSystem::ScreenToWorldFor(const SceneObject& object, Vec2 screen) const {
  CollectTouchCameras();
  // Uses the first touch camera that sees the object's layer; with none, screen coordinates serve
  // as world coordinates.
  for (const Camera* cam : cameras_)
    if (cam->Sees(object.layer())) return cam->ScreenToWorldPoint(screen).xy();
  return screen;
}

void UiSystem::SendPress(SceneObject& object, bool down) { object.SendMessage("OnPress", down); }
void UiSystem::SendClick(SceneObject& object) { object.SendMessage("OnClick"); }

void UiSystem::Tap(SceneObject& object) {
  // Like a touch, a tap reaches an object only through an active camera that sees it and takes touches.
  if (!IsTouchable(object) || !TouchReaches(World::Get(), object)) return;
  // Each message may destroy the object, so the ref is checked before the next one is sent.
  Ref<SceneObject> alive = object.ref();
  SendPress(object, true);
  if (alive) SendPress(object, false);
  if (alive) SendClick(object);
}

void UiSystem::Pump() {
  Input& in = World::Get().input();
  // Press, move and release are separate checks, not alternatives, so a touch that starts and ends
  // within one frame is still handled in full.
  if (in.GetMouseButtonDown()) {
    const Vec2 pos = in.mousePosition();
    pressed_.reset();
    dragging_.reset();
    drag_started_ = false;
    press_position_ = last_position_ = pos;
    if (SceneObject* hit = HitTest(pos)) {
      // Stored before the message goes out, so that if the handler destroys the object the ref
      // tells later steps.
      pressed_ = hit->ref();
      SendPress(*hit, true);
    }
  }
  // The release frame is included, so a last movement can still start or continue a drag.
  if (SceneObject* pressed = pressed_.get(); pressed && (in.GetMouseButton() || in.GetMouseButtonUp())) {
    const Vec2 pos = in.mousePosition();
    if (!drag_started_) {
      ScrollView* view = DragTarget(*pressed);
      // The distance must exceed the threshold: at 10 pixels, a move of (6, 8) is exactly 10 and
      // stays a tap.
      if (view && (pos - press_position_).Length() > view->dragThreshold) {
        // Past the threshold the touch is a drag of the view, and no longer a tap of the object.
        drag_started_ = true;
        dragging_ = view->ref_as<ScrollView>();
        SendPress(*pressed, false);
        view->BeginDrag();
        // Measuring from the press point makes the first Drag include the distance used up by the
        // threshold.
        last_position_ = press_position_;
      }
    }
    if (ScrollView* view = dragging_.get(); drag_started_ && view && !(pos == last_position_)) {
      // Both points are converted through the view's camera and subtracted, giving the finger's
      // movement in world units.
      view->Drag(ScreenToWorldFor(view->gameObject(), pos) - ScreenToWorldFor(view->gameObject(), last_position_));
      last_position_ = pos;
    }
  }
  if (in.GetMouseButtonUp()) {
    SceneObject* pressed = pressed_.get();
    // A drag already sent its OnPress(false) when it began, so release only ends it and no click
    // follows.
    if (drag_started_) {
      if (ScrollView* view = dragging_.get()) view->EndDrag();
    } else if (pressed) {
      Ref<SceneObject> alive = pressed->ref();
      SendPress(*pressed, false);
      // A click needs the object to survive the release message and still be topmost under the
      // pointer; sliding off it cancels the click.
      if (alive && HitTest(in.mousePosition()) == alive.get()) SendClick(*alive);
    }
    pressed_.reset();
    dragging_.reset();
    drag_started_ = false;
  }
}

}  // namespace engine::ui
