// The ranking-overtake popup of the stage result screen: the player's row, one place below the entry
// being overtaken, swaps places with it.
#pragma once
#include "engine/object.hpp"

class PopUpRankingChange : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> boastPopup;
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> CloseButton;

  void Awake() override;
  void Start() override;
  // rank: the place 1 to 10 that the new score takes in the stage ranking.
  void Init(int rank);
  void CompleteMove();
  void PressOK();
  void BoastOk();
};
