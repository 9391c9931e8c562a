/*
 * Keeps animation clips in maps nested by library and clip name, and advances the attached
 * animators each time Animate runs. Animators are held as raw pointers, so one has to be detached
 * before it is freed. Detaching only blanks its slot; Animate removes the blank slots once its
 * loop is over.
 */
#include "engine/sprite2d/clip_library.hpp"

#include <algorithm>

#include "engine/sprite2d/animator.hpp"

namespace engine::sprite2d {

ClipLibrary& Clips() { return World::Get().GetSystem<ClipLibrary>(); }

void ClipLibrary::Register(std::string library, AnimationClip clip) {
  auto& lib = libraries_[std::move(library)];
  std::string name = clip.name;
  // Replacing a clip assigns into the existing map node, so pointers handed out by Find stay valid
  // and then show the new clip.
  lib.insert_or_assign(std::move(name), std::move(clip));
}

void ClipLibrary::Register(std::string library, std::vector<AnimationClip> clips) {
  auto& lib = libraries_[std::move(library)];
  for (AnimationClip& c : clips) {
    std::string name = c.name;
    lib.insert_or_assign(std::move(name), std::move(c));
  }
}

const AnimationClip* ClipLibrary::Find(std::string_view library, std::string_view clip) const {
  auto l = libraries_.find(library);
  if (l == libraries_.end()) return nullptr;
  auto c = l->second.find(clip);
  return c == l->second.end() ? nullptr : &c->second;
}

bool ClipLibrary::HasLibrary(std::string_view library) const { return libraries_.find(library) != libraries_.end(); }

void ClipLibrary::Attach(Animator& a) {
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

// Erasing here would shift the later animators while Animate walks by index, and one would miss
// its step.
void ClipLibrary::Detach(Animator& a) { std::replace(animators_.begin(), animators_.end(), &a, static_cast<Animator*>(nullptr)); }

void ClipLibrary::Animate(double dt) {
  // Handlers may add or remove animators; those added now start next frame, removed ones are skipped.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a || a->destroyed() || !a->enabled() || !a->gameObject().activeInHierarchy()) continue;
    a->Advance(dt);
  }
  std::erase(animators_, nullptr);
}

}  // namespace engine::sprite2d
