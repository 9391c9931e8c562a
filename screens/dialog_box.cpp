/*
 * Drives a box through its position and its touch state and keeps nothing between calls. Open
 * resets both, and a bound button or Leave turns the touches off. Open is also what turns them on
 * again for the next use.
 */
#include "screens/dialog_box.hpp"

#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/touch.hpp"

namespace dialog_box {

void Open(engine::SceneObject& box) {
  box.transform().set_localPosition({0, kParkHeight, 0});
  box.SetActive(true);
  engine::ui::SetTouchEnabled(box, true);
}

void BindButton(engine::SceneObject& box, std::string_view button, ClickCallback action) {
  engine::SceneObject* o = box.FindChild(button);
  auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
  if (b == nullptr) return;
  b->SetOnly([box_ref = box.ref(), action = std::move(action)](engine::SceneObject& go) {
    engine::SceneObject* box_now = box_ref.get();
    if (box_now == nullptr) return;
    // Touches go off before the action runs, so an action that opens the box again leaves it
    // pressable.
    engine::ui::SetTouchEnabled(*box_now, false);
    if (action) action(go);
  });
}

void Slide(engine::SceneObject& box, engine::Vec3 to, std::string method, engine::Ref<engine::SceneObject> receiver) {
  // Ends a move still under way, so that two moves do not pull the box to different places.
  engine::tween::Stop(box, engine::tween::Kind::Move);
  engine::tween::Args args;
  args.with_value(to).with_time(kSlideSeconds).with_ease(engine::tween::Ease::easeOutExpo).local();
  if (!method.empty()) args.on_complete_message(std::move(method), std::move(receiver));
  engine::tween::MoveTo(box, args);
}

void Leave(engine::SceneObject& box, std::string method, engine::Ref<engine::SceneObject> receiver) {
  engine::ui::SetTouchEnabled(box, false);
  // The distance counts from where the box is now, so one caught in mid-slide leaves from there.
  Slide(box, box.transform().localPosition() + engine::Vec3{kLeaveDistance, 0, 0}, std::move(method),
        std::move(receiver));
}

}  // namespace dialog_box
