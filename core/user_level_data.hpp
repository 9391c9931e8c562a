// Experience that fills each player level (row L belongs to level L), with a level reward per row.
#pragma once
#include <array>
#include <string_view>

// A plain value that can be built at compile time, which the constexpr table below needs.
struct stUserLevelData {
  // The amount for this one level, not a running total: it stays at 1000000 from row 75 to row 89.
  // Filling levels 0 to 2 takes 100 + 200 + 400 = 700.
  int exp = 0;
  // A view that owns no characters. The table's string literals live as long as the program; a row
  // made from a temporary string would be left dangling.
  std::string_view reward_type;  // a reward kind word: "item", "gold", "cash", ...
  // The scale depends on reward_type: gold rows hold 1000 to 10000, cash rows 1 to 5.
  int reward_value = 0;
  // Separate from the value: row 85 has value 7 and quantity 3. It is 1 except in rows 81, 85 and
  // 86.
  int reward_quantity = 0;

  // Needed because the constructor below suppresses the implicit one; gives a row of zeros with an
  // empty reward type.
  constexpr stUserLevelData() = default;
  // The last two arguments are both int, so swapping value and quantity compiles without
  // complaint.
  constexpr stUserLevelData(int exp, std::string_view reward_type, int reward_value, int reward_quantity)
      : exp(exp), reward_type(reward_type), reward_value(reward_value), reward_quantity(reward_quantity) {}
};

class UserLevelData {
 public:
  // Everything here is static, so no object is ever made.
  UserLevelData() = delete;

  // Levels run from 0 to Count - 1, and a caller must keep its index in that range. Raising Count
  // without adding rows leaves default rows at the end, with exp 0; more rows than Count do not
  // compile.
  static constexpr int Count = 90;
  // The position is the level, so inserting a row shifts all later levels. Level 9 reads row 9:
  // 3500 experience and 1000 gold.
  static constexpr std::array<stUserLevelData, Count> data = {{
      // rows 0-9
      {100, "item", 0, 1},
      {200, "item", 1, 1},
      {400, "item", 2, 1},
      {800, "point_gamble_ticket", 1, 1},
      {1000, "magic_capsule", 3, 1},
      {1500, "cash_gamble_ticket", 1, 1},
      {2000, "item", 3, 1},
      {2500, "point", 200, 1},
      {3000, "cash", 1, 1},
      {3500, "gold", 1000, 1},
      // rows 10-19
      {4000, "item", 0, 1},
      {5000, "item", 1, 1},
      {6000, "item", 2, 1},
      {7000, "point_gamble_ticket", 1, 1},
      {8000, "magic_capsule", 2, 1},
      {9000, "cash_gamble_ticket", 1, 1},
      {10000, "item", 3, 1},
      {12000, "point", 200, 1},
      {14000, "cash", 2, 1},
      {16000, "gold", 1500, 1},
      // rows 20-29
      {18000, "item", 0, 1},
      {20000, "item", 1, 1},
      {23000, "item", 2, 1},
      {26000, "point_gamble_ticket", 1, 1},
      {29000, "magic_capsule", 2, 1},
      {32000, "cash_gamble_ticket", 1, 1},
      {35000, "item", 3, 1},
      {38000, "point", 200, 1},
      {41000, "cash", 2, 1},
      {43000, "gold", 1500, 1},
      // rows 30-39
      {45000, "item", 0, 1},
      {50000, "item", 1, 1},
      {55000, "item", 2, 1},
      {60000, "point_gamble_ticket", 1, 1},
      {65000, "magic_capsule", 3, 1},
      {70000, "cash_gamble_ticket", 1, 1},
      {75000, "item", 3, 1},
      {80000, "point", 400, 1},
      {85000, "cash", 3, 1},
      {90000, "gold", 2000, 1},
      // rows 40-49
      {95000, "item", 0, 1},
      {100000, "item", 1, 1},
      {110000, "item", 2, 1},
      {120000, "point_gamble_ticket", 1, 1},
      {130000, "magic_capsule", 3, 1},
      {140000, "cash_gamble_ticket", 1, 1},
      {150000, "item", 3, 1},
      {160000, "point", 400, 1},
      {170000, "cash", 3, 1},
      {180000, "gold", 3000, 1},
      // rows 50-59
      {190000, "item", 0, 1},
      {200000, "item", 1, 1},
      {210000, "item", 2, 1},
      {220000, "point_gamble_ticket", 1, 1},
      {230000, "magic_capsule", 5, 1},
      {240000, "cash_gamble_ticket", 1, 1},
      {250000, "item", 3, 1},
      {260000, "point", 500, 1},
      {270000, "cash", 3, 1},
      {280000, "gold", 4000, 1},
      // rows 60-69
      {290000, "magic_capsule", 5, 1},
      {300000, "cash_gamble_ticket", 1, 1},
      {350000, "heart", 5, 1},
      {400000, "point_gamble_ticket", 1, 1},
      {450000, "magic_capsule", 5, 1},
      {500000, "cash_gamble_ticket", 1, 1},
      {550000, "item", 10, 1},
      {600000, "point", 500, 1},
      {650000, "cash", 3, 1},
      {700000, "gold", 5000, 1},
      // rows 70-79
      {750000, "magic_capsule", 5, 1},
      {800000, "cash_gamble_ticket", 1, 1},
      {850000, "heart", 5, 1},
      {900000, "point_gamble_ticket", 1, 1},
      {950000, "magic_capsule", 5, 1},
      {1000000, "cash_gamble_ticket", 1, 1},
      {1000000, "item", 10, 1},
      {1000000, "cash", 3, 1},
      {1000000, "magic_capsule", 5, 1},
      {1000000, "gold", 5000, 1},
      // rows 80-89
      {1000000, "item", 15, 1},
      {1000000, "cash_gamble_ticket", 1, 2},
      {1000000, "magic_capsule", 7, 1},
      {1000000, "cash", 3, 1},
      {1000000, "gold", 10000, 1},
      {1000000, "item", 7, 3},
      {1000000, "cash_gamble_ticket", 1, 3},
      {1000000, "magic_capsule", 10, 1},
      {1000000, "cash", 5, 1},
      {1000000, "cash", 5, 1},
  }};
};
