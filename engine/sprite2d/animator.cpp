#include "engine/sprite2d/animator.hpp"

#include <cmath>

#include "engine/sprite2d/clip_library.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/sprite_collection.hpp"

namespace engine::sprite2d {

std::unique_ptr<Component> Animator::Clone() const {
  // A copy shows the same clip; it starts it afresh when it first runs.
  auto c = std::make_unique<Animator>();
  c->library = library;
  c->defaultClip = clip_ ? clip_->name : defaultClip;
  c->set_enabled(enabled());
  return c;
}

void Animator::Awake() { Clips().Attach(*this); }

void Animator::Start() {
  if (!defaultClip.empty() && !clip_) Play(defaultClip);
}

void Animator::OnDestroy() { Clips().Detach(*this); }

const AnimationClip* Animator::GetClipByName(std::string_view name) const { return Clips().Find(library, name); }

bool Animator::IsPlaying(std::string_view name) const { return Playing() && clip_name_ == name; }

bool Animator::Play(std::string_view name) {
  const AnimationClip* clip = GetClipByName(name);
  if (!clip) return false;
  clip_ = clip;
  clip_name_ = clip->name;
  time_ = 0;
  frame_ = 0;
  playing_ = true;
  paused_ = false;
  fresh_ = true;
  ShowFrame(0);
  return true;
}

void Animator::Stop() {
  playing_ = false;
  fresh_ = false;
}

Sprite* Animator::FindSprite() {
  if (Sprite* s = sprite_.get(); s && !s->destroyed()) return s;
  checked_clip_ = nullptr;  // what was checked held for another sprite
  return GetComponentCached(sprite_, gameObject());
}

void Animator::ShowFrame(int frame) {
  if (!clip_ || clip_->frames.empty()) return;
  Sprite* s = FindSprite();
  if (!s) return;
  // Whether each frame's picture is one the sprite takes (SetSprite's rule), worked out again only when
  // the clip, the sprite, its collection or the registered collections have changed.
  const CollectionLibrary& lib = Collections();
  if (checked_clip_ != clip_ || checked_sprite_ != s || checked_collection_changes_ != s->collectionChanges() ||
      checked_library_version_ != lib.version() || frame_shown_.size() != clip_->frames.size()) {
    checked_clip_ = clip_;
    checked_sprite_ = s;
    checked_collection_changes_ = s->collectionChanges();
    checked_library_version_ = lib.version();
    const bool registered = lib.HasCollection(s->collection());
    frame_shown_.assign(clip_->frames.size(), true);
    if (registered)
      for (std::size_t i = 0; i < clip_->frames.size(); ++i)
        frame_shown_[i] = lib.Has(s->collection(), clip_->frames[i].sprite);
  }
  const auto f = static_cast<std::size_t>(frame);
  if (frame_shown_[f]) s->ShowCheckedSprite(clip_->frames[f].sprite);
}

void Animator::Advance(double dt) {
  if (!clip_ || !playing_ || paused_) return;
  // The clip pointer is re-read after every handler: a handler may play another clip or destroy us.
  const AnimationClip* clip = clip_;
  const int count = static_cast<int>(clip->frames.size());
  auto fire = [&](int frame) {
    if (frame < 0 || frame >= count) return;
    const AnimationFrame& f = clip->frames[static_cast<std::size_t>(frame)];
    if (f.triggerEvent && AnimationEventTriggered) AnimationEventTriggered(*this, *clip, frame);
  };
  if (fresh_) {
    fresh_ = false;
    fire(0);
    if (clip_ != clip || !playing_) return;
  }
  time_ += dt;
  const double length = clip->length();
  if (length <= 0 || count == 0) {
    playing_ = false;
    if (!clip->looping() && AnimationCompleted) {
      auto handler = AnimationCompleted;
      handler(*this, *clip);
    }
    return;
  }
  if (clip->looping()) {
    const long long steps = static_cast<long long>(std::floor(time_ * clip->fps));
    const int target = static_cast<int>(steps % count);
    const long long from_step = static_cast<long long>(std::floor((time_ - dt) * clip->fps));
    // Events of every frame passed in this step, in order (at most one lap).
    for (long long s = from_step + 1; s <= steps && s <= from_step + count; ++s) {
      const int f = static_cast<int>(s % count);
      frame_ = f;
      ShowFrame(f);
      fire(f);
      if (clip_ != clip || !playing_) return;
    }
    frame_ = target;
    time_ = std::fmod(time_, length);
    return;
  }
  const int last = count - 1;
  const int reached = std::min(last, static_cast<int>(std::floor(time_ * clip->fps + 1e-9)));
  for (int f = frame_ + 1; f <= reached; ++f) {
    frame_ = f;
    ShowFrame(f);
    fire(f);
    if (clip_ != clip || !playing_) return;
  }
  if (time_ + 1e-9 >= length) {
    // The one-shot stays on its last frame; the handler may play the next clip.
    playing_ = false;
    if (AnimationCompleted) {
      auto handler = AnimationCompleted;
      handler(*this, *clip);
    }
  }
}

}  // namespace engine::sprite2d
