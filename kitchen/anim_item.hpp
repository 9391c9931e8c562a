// Plays clips by name on the object's sprite animator: a looping clip that is remembered, a clip played once
// that returns to the remembered one, a one-shot that destroys its object, and a special action that may not
// be interrupted. Copyable, so that a copy of a live object (the flying dish) keeps its clip state.
#pragma once
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "engine/sprite2d/animator.hpp"

class Anim_Item : public engine::CloneableComponent<Anim_Item> {
 public:
  enum class eDIR : int { LEFT = 0, RIGHT = 1 };

  void SetClip(std::string_view name);
  void SetClipOnce(std::string_view name);
  void SetClipOnceSpecialAction(std::string_view name);
  void SetClipOnceAndDestroy(std::string_view name);
  void HitComplete(engine::sprite2d::Animator& animator, const engine::sprite2d::AnimationClip& clip);
  void DestroyComplete(engine::sprite2d::Animator& animator, const engine::sprite2d::AnimationClip& clip);
  // Mirrors the object horizontally for any value but LEFT (0); the size does not change.
  void SetFlip(int dir);
  bool IsThisClip(std::string_view name) const { return _saveClipName == name; }
  bool IsThisClipIncludeString(std::string_view part) const {
    return _saveClipName.find(part) != std::string::npos;
  }
  void PauseClip();
  void PlayClip();

  void CopyFrom(const Anim_Item& other);

  engine::sprite2d::Animator* animator = nullptr;  // looked up on the object by every operation
  bool keepAnmationToTheEnd = false;
  eDIR _dir = eDIR::RIGHT;
  std::string _clipName;
  std::string _saveClipName;

 private:
  engine::sprite2d::Animator* Find() const;
  // Plays the clip when the animator has it, else logs; true when it played.
  bool PlayOrLog(engine::sprite2d::Animator* a, std::string_view name);
};
