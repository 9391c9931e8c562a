// Small helpers shared by the files of the kitchen controller (guests, servers, stations, walks, serving,
// the per-frame passes and the end). Not part of the controller's interface.
#pragma once
#include <string_view>

#include "core/game_manager.hpp"
#include "core/singleton.hpp"
#include "core/sound_data.hpp"
#include "core/sound_id.hpp"
#include "core/sound_manager.hpp"
#include "engine/object.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/anim_item.hpp"
#include "core/bwk_stage.hpp"
#include "kitchen/kitchen_types.hpp"
#include "profile/user_manager.hpp"

namespace kitchen_guests {

inline GameManager* Game() { return Singleton<GameManager>::Instance(); }
inline SoundManager* Sound() { return Singleton<SoundManager>::Instance(); }
inline UserManager* User() { return Singleton<UserManager>::Instance(); }

inline void PlayEffect(SoundData::ID id) {
  if (SoundManager* s = Sound()) s->PlaySound(id, false);
}
inline void PlayClip(SoundId id) {
  if (SoundManager* s = Sound()) s->Play(id);
}
inline void StopClip(SoundId id) {
  if (SoundManager* s = Sound()) s->Stop(id);
}
inline void ChefVoice(SoundId id, bool priority = false) {
  if (SoundManager* s = Sound()) s->PlayChefSound(id, priority);
}

// Ranking and time-limit stages play their waves again and end on the ranking result.
inline bool IsRankingOrTimeLimit(Brasswick::StageType type) {
  return type == Brasswick::kRanking || type == Brasswick::kTimeLimit;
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

inline void SetShown(const engine::Ref<engine::SceneObject>& ref, bool shown) {
  if (engine::SceneObject* o = Live(ref)) o->SetActive(shown);
}

inline engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* o) {
  return o ? o->ref() : engine::Ref<engine::SceneObject>{};
}

inline float FrameTime() { return static_cast<float>(engine::world().time().deltaTime); }

inline Anim_Item* ItemOf(engine::SceneObject* o) { return o ? o->GetComponent<Anim_Item>() : nullptr; }

// Plays a looping clip through the object's Anim_Item, or through a bare animator where it has none; no
// object is none.
inline void ClipOn(engine::SceneObject* o, std::string_view clip) {
  if (!o) return;
  if (Anim_Item* item = ItemOf(o))
    item->SetClip(clip);
  else if (auto* animator = o->GetComponent<engine::sprite2d::Animator>())
    animator->Play(clip);
}
// For clips asked for every frame: a clip already playing is not restarted from its first frame.
inline void KeepClipOn(engine::SceneObject* o, std::string_view clip) {
  if (!o) return;
  if (Anim_Item* item = ItemOf(o)) {
    if (!item->IsThisClip(clip)) item->SetClip(clip);
  } else if (auto* animator = o->GetComponent<engine::sprite2d::Animator>()) {
    if (animator->CurrentClipName() != clip) animator->Play(clip);
  }
}
// A one-shot effect: plays once and removes its object. Without an Anim_Item the object would stay for
// good, so it is removed at once.
inline void PlayOnceAndDestroy(engine::SceneObject& o, std::string_view clip) {
  if (Anim_Item* item = ItemOf(&o))
    item->SetClipOnceAndDestroy(clip);
  else
    engine::world().Destroy(o);
}
// The same for an object that may not have been made (a prefab that failed to load).
inline void PlayOnceAndDestroy(engine::SceneObject* o, std::string_view clip) {
  if (o) PlayOnceAndDestroy(*o, clip);
}

inline void ScaleInFrom(engine::SceneObject* o, engine::Vec3 scale, float time) {
  if (!o) return;
  engine::tween::Args args;
  args.value = scale;
  args.time = time;
  engine::tween::ScaleFrom(*o, args);
}

// A uniform integer 0..99 from the gameplay stream, so that a stage replays the same way.
inline int DrawPercent() { return engine::world().gameplay_random().Percent(); }

inline bool IsStationIndex(int n) { return n >= 0 && n < EnumValue(_Cell_Type::MAX_CELL_TYPE); }
inline bool IsFoodIndex(int f) { return f >= 0 && f < EnumValue(_Food_Type::MAX_FOOD_TYPE); }

}  // namespace kitchen_guests
