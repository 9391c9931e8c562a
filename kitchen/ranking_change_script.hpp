// The ranking-change notice of the kitchen: its OK plays on with the second serving character.
#pragma once
#include "engine/object.hpp"

class RankingChangeScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> m_oControl;  // the kitchen's root, two levels above the panel

  void Awake() override;
  void Start() override;
  void PressOK();
};
