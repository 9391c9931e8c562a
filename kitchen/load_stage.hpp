// The kitchen's food statistics: base eating time, making time and the four prices of every food, read
// once from "Stages/System_Food" by the component on the kitchen's root object.
#pragma once
#include <array>
#include <string_view>

#include "engine/object.hpp"
#include "kitchen/kitchen_types.hpp"

class load_stage : public engine::Component {
 public:
  // Its own bound, two above the kitchen's 48 food records; entries 48 and 49 stay 0.
  static constexpr int MAX_FOOD = 50;

  std::array<int, MAX_FOOD> foodPrice{};
  std::array<int, MAX_FOOD> foodPriceUp1{};
  std::array<int, MAX_FOOD> foodPriceUp2{};
  std::array<int, MAX_FOOD> foodPriceUp3{};
  std::array<int, MAX_FOOD> foodEatingTime{};
  std::array<int, MAX_FOOD> foodMakingTime{};

  void loadSystemFood();
  // Same, from the resource's text; false when the load stopped early.
  bool loadSystemFoodText(std::string_view text);

  // The food whose member name equals `name` exactly; 0 for an empty name; -1 (logged) for any other.
  static int GetFoodType(std::string_view name);

  int GetFoodPrice(_Food_Type type) const { return Read(foodPrice, type); }
  int GetFoodPriceUp1(_Food_Type type) const { return Read(foodPriceUp1, type); }
  int GetFoodPriceUp2(_Food_Type type) const { return Read(foodPriceUp2, type); }
  int GetFoodPriceUp3(_Food_Type type) const { return Read(foodPriceUp3, type); }
  int GetFoodEatingTime(_Food_Type type) const { return Read(foodEatingTime, type); }
  int GetFoodMakingTime(_Food_Type type) const { return Read(foodMakingTime, type); }

 private:
  static int Read(const std::array<int, MAX_FOOD>& table, _Food_Type type) {
    const int i = EnumValue(type);
    return i >= 0 && i < MAX_FOOD ? table[i] : 0;
  }
};
