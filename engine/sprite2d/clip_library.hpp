// Clip libraries registered by name: an animator names its library and plays its clips by name.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprite2d/animation_clip.hpp"
#include "engine/world.hpp"

namespace engine::sprite2d {

class Animator;

class ClipLibrary : public System {
 public:
  // Adds clips to a library (a clip of the same name is replaced).
  void Register(std::string library, AnimationClip clip);
  void Register(std::string library, std::vector<AnimationClip> clips);
  const AnimationClip* Find(std::string_view library, std::string_view clip) const;
  bool HasLibrary(std::string_view library) const;

  void Animate(double dt) override;
  void Attach(Animator& a);
  void Detach(Animator& a);

 private:
  std::map<std::string, std::map<std::string, AnimationClip, std::less<>>, std::less<>> libraries_;
  std::vector<Animator*> animators_;
};

ClipLibrary& Clips();

}  // namespace engine::sprite2d
