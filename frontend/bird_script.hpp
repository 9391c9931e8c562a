// A bird that flies across the stage map and can be tapped down: five taps make it fall, further taps
// speed the fall, and the tenth removes it.
#pragma once
#include "engine/object.hpp"

class BirdScript : public engine::Component {
 public:
  static constexpr int kFullHp = 5;
  static constexpr float kFallSpeed = 0.1f;
  static constexpr float kLowestY = -150.0f;

  int hp = kFullHp;
  float dest_x = 30000.0f;
  float speed_ = kFallSpeed;     // world units per second
  float destination = 1000.0f;   // the map x at which the bird leaves

  void OnClick();

  void Start() override;
  void Update() override;
  std::unique_ptr<engine::Component> Clone() const override;
};
