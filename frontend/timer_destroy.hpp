// Removes its object a set time after the object was created (short-lived effects of the scene data).
#pragma once
#include "engine/object.hpp"

class Timer_Destroy : public engine::CloneableComponent<Timer_Destroy> {
 public:
  float timeOut = 2.0f;
  float lastTime = 0.0f;

  void Life(float life) { timeOut = life; }

  void Awake() override;
  void Update() override;
  void CopyFrom(const Timer_Destroy& other) { timeOut = other.timeOut; }
};
