// Plays clips of a named clip library on the object's sprite: from the first frame, looping or once,
// paused and resumed. A one-shot's completion handler (replaceable) runs in the frame step after it ends,
// never inside Play; frame events run as their frames are reached.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "engine/sprite2d/animation_clip.hpp"

namespace engine::sprite2d {

class Sprite;

class Animator : public Component {
 public:
  std::string library;  // the clip library's name
  std::string defaultClip;  // played when the animator first starts, if set
  std::function<void(Animator&, const AnimationClip&)> AnimationCompleted;
  std::function<void(Animator&, const AnimationClip&, int frame)> AnimationEventTriggered;

  const AnimationClip* GetClipByName(std::string_view name) const;
  bool HasClip(std::string_view name) const { return GetClipByName(name) != nullptr; }
  // From the first frame; false (and no change) when the library has no such clip.
  bool Play(std::string_view name);
  void Stop();
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  bool Paused() const { return paused_; }
  // A clip is current and has not ended (a paused clip still counts).
  bool Playing() const { return clip_ != nullptr && playing_; }
  bool IsPlaying(std::string_view name) const;
  const AnimationClip* CurrentClip() const { return clip_; }
  std::string CurrentClipName() const { return clip_ ? clip_->name : std::string(); }
  int CurrentFrame() const { return frame_; }
  double ClipTime() const { return time_; }

  std::unique_ptr<Component> Clone() const override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Advanced by the clip library system in frame step 5.
  void Advance(double dt);

 private:
  void ShowFrame(int frame);
  const AnimationClip* clip_ = nullptr;
  std::string clip_name_;
  double time_ = 0;
  int frame_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool fresh_ = false;  // played this frame step: its first frame's event is still due
  // The object's sprite, and which frames of the clip its collection holds: looked up once per clip,
  // collection and registration, not on every frame shown.
  Sprite* FindSprite();
  Ref<Sprite> sprite_;
  const AnimationClip* checked_clip_ = nullptr;
  const Sprite* checked_sprite_ = nullptr;
  std::uint64_t checked_collection_changes_ = 0;
  std::uint64_t checked_library_version_ = 0;
  std::vector<bool> frame_shown_;
};

}  // namespace engine::sprite2d
