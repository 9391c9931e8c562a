// A drag-scrolled view: sits on the object that carries the clipping Panel and moves that panel (keeping
// position plus clip offset constant). Drags start once the touch has moved past a threshold, so a short
// touch on a child stays a tap; impulses (a wheel turn, the map's arrow buttons) glide with momentum.
#pragma once
#include <optional>

#include "engine/event.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/panel.hpp"

namespace engine::ui {

class ScrollView : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement movement = Movement::Horizontal;
  float dragThreshold = 10.0f;       // screen pixels a touch moves before it becomes a drag
  float scrollWheelFactor = 10.0f;   // units of movement per unit of impulse
  float momentumDamping = 6.0f;      // per second
  // Limits of the panel's local position along the moving axes (none: free).
  std::optional<Vec2> minPosition;
  std::optional<Vec2> maxPosition;

  Event<> onValueChange;  // the panel moved (drag, impulse, spring, reset)
  Event<> onDragStarted;
  Event<> onDragFinished;

  Panel* panel() const;
  bool isDragging() const { return dragging_; }
  Vec2 momentum() const { return momentum_; }

  // Back to the panel's position at creation (clip offset too), momentum cleared.
  void ResetPosition();
  // Re-applies the limits to the present position (after the content changed).
  void RestrictWithinBounds();
  // Moves the panel by a local delta along the allowed axes (limits applied); raises onValueChange.
  void MoveRelative(Vec3 delta);
  // A wheel-like impulse: positive values move the view forward (right or up), the content the other way.
  void Scroll(float delta);

  // Called by the touch dispatcher with world-space deltas of the finger.
  void BeginDrag();
  void Drag(Vec2 world_delta);
  void EndDrag();

  void Awake() override;
  void Start() override { CaptureStart(); }
  void LateUpdate() override;
  // The copy has the same settings and handlers, and takes its start where it first stands.
  std::unique_ptr<Component> Clone() const override;

 private:
  // The start is where the panel stands when the view is first used, after the scene has placed it.
  void CaptureStart();
  bool start_captured_ = false;
  Vec3 Restricted(Vec3 local) const;
  Vec3 start_position_{};
  Vec2 start_offset_{};
  Vec2 momentum_{};  // local units per second
  bool dragging_ = false;
};

// Put on a child of a scroll view (a stage button, a list row): drags that start on it scroll the view.
class DragScrollView : public Component {
 public:
  Ref<ScrollView> scrollView;  // none: the first scroll view among the parents, found when needed
  ScrollView* Resolve();
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine::ui
