// Small helpers shared by the guest files of the kitchen controller (arrival, seating, traits, misses and
// the per-frame passes). Not part of the controller's interface.
#pragma once
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace kitchen_guests {

inline GameManager* Game() { return Singleton<GameManager>::Instance(); }
inline SoundManager* Sound() { return Singleton<SoundManager>::Instance(); }

inline void PlayEffect(SoundData::ID id) {
  if (SoundManager* s = Sound()) s->PlaySound(id, false);
}
inline void PlayClip(SoundId id) {
  if (SoundManager* s = Sound()) s->Play(id);
}

// A handle that still points at an object whose removal is pending reads as none here, so that a
// destroyed picture is never reused within the frame of its destruction.
inline engine::SceneObject* Live(const engine::Ref<engine::SceneObject>& ref) {
  engine::SceneObject* o = ref.get();
  return (o && !o->destroyed()) ? o : nullptr;
}

inline void DestroyRef(engine::Ref<engine::SceneObject>& ref) {
  if (engine::SceneObject* o = Live(ref)) engine::world().Destroy(*o);
  ref.reset();
}

inline bool Shown(const engine::Ref<engine::SceneObject>& ref) {
  engine::SceneObject* o = Live(ref);
  return o && o->activeSelf();
}

inline float FrameTime() { return static_cast<float>(engine::world().time().deltaTime); }

}  // namespace kitchen_guests
