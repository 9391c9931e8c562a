// The kitchen's place, food and station vocabulary, shared by the kitchen and the upgrade store window.
// Scoped enums: the place and food lists share member names (FRUIT_1, MAGIC_SAUCE), so callers write
// _Cell_Type::FRUIT_1 or bring one list in with `using enum`.
#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

// The int behind a kitchen enum, for indexing the fixed pools.
template <class E>
  requires std::is_enum_v<E>
constexpr int EnumValue(E e) {
  return static_cast<int>(e);
}

// Every place of the shop; indexes the 63-entry cell-rectangle and station arrays.
enum class _Cell_Type : int {
  IN_LINE_1 = 0, IN_LINE_2,
  SEAT_1, SEAT_2, SEAT_3, SEAT_4, SEAT_5, SEAT_6,
  TABLE_1, TABLE_2, TABLE_3, TABLE_4, TABLE_5, TABLE_6,
  BACK, BACK_DOWN, BACK_MID, CENTER_TABLE,
  CENTER_FOOD_LEFT, CENTER_FOOD_RIGHT,
  CENTER_FOOD_READY, CENTER_FOOD_READY_2, CENTER_FOOD_READY_3, CENTER_FOOD_READY_4,
  BOTTOM_FOOD_READY, BOTTOM_FOOD_READY_2, BOTTOM_FOOD_READY_3, BOTTOM_FOOD_READY_4,
  LEFTSIDE_FOOD_TABLE_1, LEFTSIDE_FOOD_TABLE_2, LEFTSIDE_FOOD_TABLE_3,
  LEFTSIDE_COOK_LEFT, LEFTSIDE_COOK_RIGHT, LEFTSIDE_COOK_EXTRA,
  RIGHTSIDE_FOOD_TABLE_1, RIGHTSIDE_FOOD_TABLE_2, RIGHTSIDE_FOOD_TABLE_3,
  RIGHTSIDE_COOK_LEFT, RIGHTSIDE_COOK_RIGHT, RIGHTSIDE_COOK_EXTRA,
  CENTER_FOOD_BINGSU, PPOKI_MAKER, FISH_CAKE_MAKER, RICE_MAKER, SERVICE_FOOD_MAKER,
  MIXER_1, MIXER_2, FRUIT_1, FRUIT_2,
  RED_BEANS, RED_SAUCE, BLUE_SAUCE, MAGIC_SAUCE,
  ICECREAM_MAKER, COKE_MAKER, SPRITE_MAKER, HOTDOG_MAKER, SKEWER_MAKER,
  TRASHBIN, ALARM, CHEER_UP_DJ, SIGN_BOARD, SLOW_MOTION,
  MAX_CELL_TYPE
};
static_assert(EnumValue(_Cell_Type::TRASHBIN) == 58 && EnumValue(_Cell_Type::MAX_CELL_TYPE) == 63);

// Foods, dishes and system sprites; indexes the 48-entry food arrays. A raw food sits right before its
// finished form; values below MAX_EATABLE_FOOD can be ordered.
enum class _Food_Type : int {
  NONE_FOOD = 0, SERVICE_FOOD,
  FRY_1, FRY_COM_1, FRY_2, FRY_COM_2, FRY_3, FRY_COM_3,
  NOODLE_1, NOODLE_COM_1, NOODLE_2, NOODLE_COM_2, NOODLE_3, NOODLE_COM_3,
  FRUIT_1, FRUIT_COM_1, FRUIT_2, FRUIT_COM_2,
  KIMBOB, SOONDAE, PPOKI, FISH_CAKE, RICE, BINGSU, POTBINGSU, ICECREAM, COKE, SPRITE,
  HOTDOG, HOTDOG_COM, SKEWER, SKEWER_COM,
  MAX_EATABLE_FOOD,
  MAGIC_SAUCE, BURNT, TRASH, PAY_MONEY, QUESTION, ENERGY_DRINK, GIFT_BOX,
  PPOKI_TOP, PPOKI_TABLE, FISH_CAKE_TOP, FISH_CAKE_TABLE, KIMBOB_TABLE, SOONDAE_TABLE,
  FRY_COM_1_TABLE, FRY_COM_2_TABLE,
  MAX_FOOD_TYPE
};
static_assert(EnumValue(_Food_Type::MAX_EATABLE_FOOD) == 32 && EnumValue(_Food_Type::MAX_FOOD_TYPE) == 48);

// How a station works, and on a food record which station kind takes that food.
enum class _Cooking_Type : int {
  NONE = 0,
  NOTHING,
  BOIL,
  FRY,
  MIXING,
  BENDING_MACHINE,
  HAND_MADE,
  PPOKI_FISH_MACHINE,
  PPOKI_FISH_PLATE,
  TOPPING_POT,
  TOPPING_RED_SAUCE,
  TOPPING_BLUE_SAUCE,
};

// Cook timer of a boiler or fryer; an upgraded one over-cooks more slowly and uses the "_s" templates.
enum class _Timer_Type : int { NORMAL_TYPE = 0, SPECIAL_TYPE = 1 };

// Member names of _Food_Type in value order (stage and food-statistics files name foods by them).
inline constexpr std::array<std::string_view, 48> kFoodTypeNames = {
    "NONE_FOOD", "SERVICE_FOOD", "FRY_1", "FRY_COM_1", "FRY_2", "FRY_COM_2", "FRY_3", "FRY_COM_3",
    "NOODLE_1", "NOODLE_COM_1", "NOODLE_2", "NOODLE_COM_2", "NOODLE_3", "NOODLE_COM_3",
    "FRUIT_1", "FRUIT_COM_1", "FRUIT_2", "FRUIT_COM_2",
    "KIMBOB", "SOONDAE", "PPOKI", "FISH_CAKE", "RICE", "BINGSU", "POTBINGSU", "ICECREAM", "COKE", "SPRITE",
    "HOTDOG", "HOTDOG_COM", "SKEWER", "SKEWER_COM",
    "MAX_EATABLE_FOOD",
    "MAGIC_SAUCE", "BURNT", "TRASH", "PAY_MONEY", "QUESTION", "ENERGY_DRINK", "GIFT_BOX",
    "PPOKI_TOP", "PPOKI_TABLE", "FISH_CAKE_TOP", "FISH_CAKE_TABLE", "KIMBOB_TABLE", "SOONDAE_TABLE",
    "FRY_COM_1_TABLE", "FRY_COM_2_TABLE"};

// The food whose member name equals `name` exactly (letter case counts); nothing for any other text.
constexpr std::optional<_Food_Type> FindFoodTypeByName(std::string_view name) {
  for (std::size_t i = 0; i < kFoodTypeNames.size(); ++i)
    if (kFoodTypeNames[i] == name) return static_cast<_Food_Type>(i);
  return std::nullopt;
}

constexpr std::string_view FoodTypeName(_Food_Type food) {
  const int v = EnumValue(food);
  return v >= 0 && v < static_cast<int>(kFoodTypeNames.size()) ? kFoodTypeNames[v] : std::string_view{};
}
