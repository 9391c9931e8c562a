// Order names of the stage files: a family prefix, an underscore and a variant from 1. The value is the
// dish's _Food_Type times 10 plus the variant minus 1, so value / 10 is the dish.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "kitchen/kitchen_types.hpp"

enum class _Food_Detail_Type : int {
  F_1 = 10, F_2, F_3,
  F1_1 = 30, F1_2, F1_3, F1_4, F1_5,
  F2_1 = 50, F2_2, F2_3, F2_4, F2_5,
  F3_1 = 70, F3_2, F3_3, F3_4, F3_5,
  N1_1 = 90, N1_2, N1_3, N1_4, N1_5,
  N2_1 = 110, N2_2, N2_3, N2_4, N2_5, N2_6, N2_7,
  N3_1 = 130, N3_2, N3_3, N3_4, N3_5,
  J1_1 = 150, J1_2, J1_3, J1_4, J1_5,
  J2_1 = 170, J2_2, J2_3, J2_4, J2_5,
  KB_1 = 180, KB_2, KB_3, KB_4, KB_5, KB_6, KB_7, KB_8, KB_9, KB_10,
  SD_1 = 190, SD_2, SD_3, SD_4, SD_5,
  PK_1 = 200, PK_2, PK_3, PK_4, PK_5, PK_6, PK_7, PK_8, PK_9, PK_10,
  FC_1 = 210, FC_2, FC_3, FC_4, FC_5,
  R_1 = 220, R_2, R_3, R_4, R_5, R_6, R_7, R_8, R_9, R_10,
  RI_1 = 240,
  IC_1 = 250,
  S_1 = 260,
  C_1 = 270,
  HD_1 = 290, HD_2, HD_3,
  ST_1 = 310, ST_2, ST_3,
  MAX_FOOD_DETAIL_TYPE = 313,
};

// One family of order names: prefix, value of variant 1, number of variants.
struct FoodDetailFamily {
  std::string_view prefix;
  int base;
  int count;
};

inline constexpr std::array<FoodDetailFamily, 20> kFoodDetailFamilies = {{
    {"F", 10, 3},   {"F1", 30, 5},  {"F2", 50, 5},   {"F3", 70, 5},  {"N1", 90, 5},
    {"N2", 110, 7}, {"N3", 130, 5}, {"J1", 150, 5},  {"J2", 170, 5}, {"KB", 180, 10},
    {"SD", 190, 5}, {"PK", 200, 10}, {"FC", 210, 5}, {"R", 220, 10}, {"RI", 240, 1},
    {"IC", 250, 1}, {"S", 260, 1},  {"C", 270, 1},   {"HD", 290, 3}, {"ST", 310, 3},
}};

// The value of an order name in any letter case ("pk_3" is PK_3); nothing for an empty text or a name
// that is no member.
std::optional<_Food_Detail_Type> ParseFoodDetailName(std::string_view name);

// The dish an order value stands for.
constexpr _Food_Type FoodOfDetail(_Food_Detail_Type detail) {
  return static_cast<_Food_Type>(EnumValue(detail) / 10);
}
