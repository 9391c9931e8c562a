// Components of one kind that advance in frame step 5 with the value tweens (the UI tweeners, spring
// panels and particle effects): kept in the order they woke, each advanced once a frame while its object
// is active and it is enabled, through its FrameStep(time).
#pragma once
#include <cstddef>
#include <vector>

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {

template <class T>
class StepList : public System {
 public:
  static StepList& Of() { return World::Get().GetSystem<StepList<T>>(); }

  // From the component's Awake; a component that has gone drops out by itself.
  void Add(T& component) { items_.push_back(component.template ref_as<T>()); }

  void Animate(double /*dt*/) override {
    const TimeState& time = World::Get().time();
    // Components that wake during the step (a finish callback that builds a popup) advance from the next.
    const std::size_t n = items_.size();
    bool gone = false;
    for (std::size_t i = 0; i < n; ++i) {
      T* c = items_[i].get();
      if (!c) {
        gone = true;
        continue;
      }
      if (c->isActiveAndEnabled()) c->FrameStep(time);
    }
    if (gone) std::erase_if(items_, [](const Ref<T>& r) { return r.expired(); });
  }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace engine
