/*
 * Keeps two names: _saveClipName, the clip last accepted by SetClip, and _clipName, the one that
 * last really started. One-shots change only the second, so when they end HitComplete can go back
 * to the first. The keepAnmationToTheEnd flag makes SetClip do nothing until the special action
 * completes.
 */
#include "kitchen/anim_item.hpp"

#include <cmath>

#include "engine/log.hpp"
#include "engine/world.hpp"

using engine::sprite2d::AnimationClip;
using engine::sprite2d::Animator;

engine::sprite2d::Animator* Anim_Item::Find() const { return gameObject().GetComponent<Animator>(); }

bool Anim_Item::PlayOrLog(Animator* a, std::string_view name) {
  if (!a || !a->HasClip(name)) {
    engine::Log::Info(std::string(name) + " is not existed");
    return false;
  }
  a->Play(name);
  _clipName = std::string(name);
  return true;
}

void Anim_Item::SetClip(std::string_view name) {
  if (keepAnmationToTheEnd) return;
  // Saved even when the animator lacks the clip, so IsThisClip tells what was requested, not what
  // is showing.
  _saveClipName = std::string(name);
  PlayOrLog(Find(), name);
}

void Anim_Item::SetClipOnce(std::string_view name) {
  Animator* a = Find();
  PlayOrLog(a, name);
  if (a) a->AnimationCompleted = [this](Animator& an, const AnimationClip& clip) { HitComplete(an, clip); };
}

void Anim_Item::SetClipOnceSpecialAction(std::string_view name) {
  SetClipOnce(name);
  // From here on SetClip calls are dropped, not queued: their names aren't remembered for later
  // either.
  keepAnmationToTheEnd = true;
}

void Anim_Item::SetClipOnceAndDestroy(std::string_view name) {
  Animator* a = Find();
  PlayOrLog(a, name);
  if (a) a->AnimationCompleted = [this](Animator& an, const AnimationClip& clip) { DestroyComplete(an, clip); };
}

void Anim_Item::HitComplete(Animator& /*animator*/, const AnimationClip& /*clip*/) {
  if (keepAnmationToTheEnd) {
    // The special action's last frame stays until the next SetClip.
    keepAnmationToTheEnd = false;
    return;
  }
  SetClip(_saveClipName);
  keepAnmationToTheEnd = false;
}

void Anim_Item::DestroyComplete(Animator& /*animator*/, const AnimationClip& /*clip*/) {
  world().Destroy(gameObject());
}

void Anim_Item::SetFlip(int dir) {
  engine::Vec3 s = transform().localScale();
  // Taking the absolute value first makes repeated calls harmless: an x of -1.5 becomes 1.5 for
  // LEFT and stays -1.5 otherwise.
  s.x = dir == static_cast<int>(eDIR::LEFT) ? std::fabs(s.x) : -std::fabs(s.x);
  transform().set_localScale(s);
}

void Anim_Item::PauseClip() {
  Animator* a = Find();
  if (a && a->HasClip(_clipName)) a->Pause();
}

void Anim_Item::PlayClip() {
  Animator* a = Find();
  if (!a || !a->HasClip(_clipName)) return;
  if (a->Paused()) a->Resume();
  a->Play(_clipName);
}

void Anim_Item::CopyFrom(const Anim_Item& other) {
  keepAnmationToTheEnd = other.keepAnmationToTheEnd;
  _dir = other._dir;
  _clipName = other._clipName;
  _saveClipName = other._saveClipName;
}
