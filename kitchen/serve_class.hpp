// The player's server character with its hands, the grandma cook's queue and the bottom shelves.
#pragma once
#include <array>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "kitchen/kitchen_types.hpp"
#include "kitchen/sprite_manager_types.hpp"

class Serve_Class {
 public:
  static constexpr int kHands = 3;            // SpriteManager::STATIC_MAX_HANDS
  static constexpr int kGrandmaFood = 4;      // SpriteManager::MAX_GRANDMA_FOOD_BUFFER
  static constexpr int kBottomFood = 3;       // SpriteManager::MAX_BOTTOM_FOOD_BUFFER

  engine::Vec3 pos{};
  engine::Vec3 newPos{};
  bool onMove = false;
  _Dir dir = _Dir::LEFT;
  _Serve_State state = _Serve_State::WAITING;
  std::array<_Food_Type, kHands> food{};
  _Food_Type trashFood = _Food_Type::NONE_FOOD;
  std::array<bool, kHands> magicSauce{};
  std::array<int, 5> foodHelp{};
  std::array<int, 5> friendsFoodHelp{};
  float movingSpeed = 0;
  int trashbinIndex = 0;
  int boilSoundIndex = 0;
  int frySoundIndex = 0;
  int mixerIndex = 0;
  int hurryTimeIndex = 0;

  std::array<_Food_Type, kGrandmaFood> grandmaFood{};
  float grandmaStartMakingTime = 0;
  float grandmaMakingTime = 0;
  float grandmaHelpMakingTime = 0;
  bool grandmaIdle = false;
  int grandmaTouchObjectIndex = 0;
  int grandmaMaxPutTableIndex = 0;
  int grandmaPutTableIndex = 0;
  engine::Ref<engine::SceneObject> gameObjectGrandma;
  engine::Ref<engine::SceneObject> gameObjectGrandmaEffect;
  std::array<engine::Ref<engine::SceneObject>, kGrandmaFood> gameObjectGrandmaFood{};

  // The bottom shelves themselves (up to four, cells BOTTOM_FOOD_READY.._4) live in the station records;
  // these three-entry arrays are never indexed by shelf number.
  std::array<_Food_Type, kBottomFood> bottomFood{};
  int bottomTouchObjectIndex = 0;
  int bottomMaxPutTableIndex = 0;
  int bottomPutTableIndex = 0;
  std::array<engine::Ref<engine::SceneObject>, kBottomFood> gameObjectBottomFood{};

  engine::Ref<engine::SceneObject> gameObject;
  std::array<engine::Ref<engine::SceneObject>, kHands> gameObjectFood{};
};
