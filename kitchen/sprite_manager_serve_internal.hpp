// Small helpers shared by the server, walk, station and serving files of the kitchen controller.
#pragma once
#include <string_view>

#include "core/sound_data.hpp"
#include "core/sound_id.hpp"
#include "core/sound_manager.hpp"
#include "core/singleton.hpp"
#include "engine/object.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/kitchen_types.hpp"

namespace serve_detail {

inline void DestroyIfAlive(engine::Ref<engine::SceneObject>& ref) {
  if (engine::SceneObject* o = ref.get()) engine::World::Get().Destroy(*o);
  ref.reset();
}

inline engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* o) {
  return o ? o->ref() : engine::Ref<engine::SceneObject>{};
}

inline Anim_Item* ItemOf(engine::SceneObject* o) { return o ? o->GetComponent<Anim_Item>() : nullptr; }

inline void ClipOn(engine::SceneObject* o, std::string_view clip) {
  if (Anim_Item* item = ItemOf(o)) item->SetClip(clip);
}
// For clips asked for every frame: a clip already playing is not restarted from its first frame.
inline void KeepClipOn(engine::SceneObject* o, std::string_view clip) {
  if (Anim_Item* item = ItemOf(o); item && !item->IsThisClip(clip)) item->SetClip(clip);
}
// A one-shot effect: plays once and removes its object. Without an Anim_Item the object would stay for
// good, so it is removed at once.
inline void EffectOnce(engine::SceneObject* o, std::string_view clip) {
  if (!o) return;
  if (Anim_Item* item = ItemOf(o))
    item->SetClipOnceAndDestroy(clip);
  else
    engine::World::Get().Destroy(*o);
}

inline void ScaleInFrom(engine::SceneObject* o, engine::Vec3 scale, float time) {
  if (!o) return;
  engine::tween::Args args;
  args.value = scale;
  args.time = time;
  engine::tween::ScaleFrom(*o, args);
}

inline SoundManager* SoundService() { return Singleton<SoundManager>::Instance(); }
inline void PlayFixed(SoundId id) {
  if (SoundManager* s = SoundService()) s->Play(id);
}
inline void StopFixed(SoundId id) {
  if (SoundManager* s = SoundService()) s->Stop(id);
}
inline void PlayEffectSound(SoundData::ID id) {
  if (SoundManager* s = SoundService()) s->PlaySound(id, false);
}
inline void ChefVoice(SoundId id, bool priority = false) {
  if (SoundManager* s = SoundService()) s->PlayChefSound(id, priority);
}

// A uniform integer 0..99 from the gameplay stream, so that a stage replays the same way.
inline int DrawPercent() { return engine::World::Get().gameplay_random().Percent(); }

inline bool IsStationIndex(int n) { return n >= 0 && n < EnumValue(_Cell_Type::MAX_CELL_TYPE); }
inline bool IsFoodIndex(int f) { return f >= 0 && f < EnumValue(_Food_Type::MAX_FOOD_TYPE); }

}  // namespace serve_detail
