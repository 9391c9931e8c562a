/*
 * Checks how an order name from a stage file becomes a dish: ParseFoodDetailName turns the text
 * into a detail or nullopt, and FoodOfDetail then gives the food that the detail belongs to.
 */
#include "kitchen/food_detail_type.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using D = _Food_Detail_Type;
using F = _Food_Type;

// Order names of the stage files: the last variant of each family exists, the one after it does not.
TEST(FoodDetailType, OrderNamesByFamily) {
  // Letter case does not matter, so "pk_3" is PK_3, but a number with a leading zero, a missing
  // number or an unknown family gives nullopt.
  const std::pair<const char*, std::optional<D>> cases[] = {
      {"F_1", D::F_1},       {"F_3", D::F_3},     {"F_4", std::nullopt},
      {"F1_5", D::F1_5},     {"F1_6", std::nullopt},
      {"N2_7", D::N2_7},     {"N2_8", std::nullopt},
      {"KB_10", D::KB_10},   {"KB_11", std::nullopt},
      {"pk_3", D::PK_3},     {"Ri_1", D::RI_1},   {"RI_2", std::nullopt},
      {"ST_3", D::ST_3},     {"HD_0", std::nullopt}, {"PK_01", std::nullopt},
      {"", std::nullopt},    {"PK", std::nullopt},   {"PK_", std::nullopt}, {"XX_1", std::nullopt},
  };
  for (const auto& [name, value] : cases) EXPECT_EQ(ParseFoodDetailName(name), value) << name;

  EXPECT_EQ(FoodOfDetail(D::F_2), F::SERVICE_FOOD);
  EXPECT_EQ(FoodOfDetail(D::N2_7), F::NOODLE_COM_2);
  EXPECT_EQ(FoodOfDetail(D::KB_10), F::KIMBOB);
  EXPECT_EQ(FoodOfDetail(D::RI_1), F::POTBINGSU);
  EXPECT_EQ(FoodOfDetail(D::ST_3), F::SKEWER_COM);
}

}  // namespace
