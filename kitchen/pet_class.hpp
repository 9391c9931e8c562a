// One pet of the kitchen, indexed by _Pet_Type: where it is, its charge and skill timings, its objects.
#pragma once
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "kitchen/sprite_manager_types.hpp"

namespace engine::ui {
class Sprite;
}

class Pet_Class {
 public:
  bool exist = false;
  engine::Vec3 pos{};
  engine::Vec3 base_pos{};
  _Dir dir = _Dir::LEFT;
  _Pet_State state = _Pet_State::CHARGING;
  bool usable = false;
  float startChargingTime = 0;
  float endChargingTime = 0;
  float chargingTime = 0;
  float iceTime = 0;
  float eatingSpeedUpTime = 0;
  float alarmTime = 0;
  int gold = 0;
  _Pet_Type petType = _Pet_Type::MAKING_ICE;
  engine::Ref<engine::SceneObject> gameObject;
  engine::Ref<engine::SceneObject> chargingTimer;
  int chargingTimerStep = -1;  // the timer clip now shown ("timer_" step), -1 before the first
  engine::Ref<engine::ui::Sprite> gauge;  // the fill of the pet's child "Gauge", once found
};
