// Scene data of the result screens: an animation that plays whenever its object is shown and, when it
// ends, sends a method by name to a target (the entrance slide ending in "CompleteMove", the star and
// record stamps ending in "MakeStarEffect_k" and "Inc_Exp").
#pragma once
#include <string>

#include "engine/object.hpp"

class ShowAnimation : public engine::Component {
 public:
  enum class Kind { SlideIn, Stamp };

  Kind kind = Kind::Stamp;
  float time = 0.3f;
  engine::Ref<engine::SceneObject> target;  // none: nothing is sent
  std::string method;

  void OnEnable() override;
};
