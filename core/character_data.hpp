// The nine serving characters and their base stats; a player's character record keeps a copy of its row.
#pragma once
#include <array>
#include <string_view>

// Gives each serving character a constant row of caps, base stats and growth numbers, looked up by
// character id. CharInfo copies the row for its id and computes the current stats from it. The
// table is compile-time data, so a player's progress lives in CharInfo and not here. Rows are
// built by position, so the constructor's parameter order is also the column order of the table.
struct stCharacterData {
  std::string_view name;
  // CharInfo::Parse cuts received levels to this cap, and skill levels to the next one.
  int max_level = 0;
  int max_skill_level = 0;
  int cash = 0;
  int moving_speed = 0;
  // Levels needed for one more point, not points per level; below 1 the stat does not grow.
  int moving_speed_lv = 0;
  int moving_speed_lv_offset = 0;
  int cooking_speed = 0;
  int cooking_speed_lv = 0;
  int cooking_speed_lv_offset = 0;
  int service_food = 0;
  int service_food_lv = 0;
  // Levels that do not count towards growth: row 2 has 20, 3, 1, so level 10 serves 20 + (10 - 1)
  // / 3 = 23.
  int service_food_lv_offset = 0;
  // CharInfo returns the chances and bonus_gold as they stand, without level scaling.
  int magic_sause_chance = 0;
  int energy_up_chance = 0;
  int bonus_gold = 0;
  int energy_freeze_chance = 0;
  int costs = 0;
  bool isGold = false;

  constexpr stCharacterData() = default;
  // Most parameters are plain ints, so two swapped values in a row still compile; check new rows
  // column by column.
  constexpr stCharacterData(std::string_view name, int max_level, int max_skill_level, int cash, int moving_speed,
                            int moving_speed_lv, int moving_speed_lv_offset, int cooking_speed, int cooking_speed_lv,
                            int cooking_speed_lv_offset, int service_food, int service_food_lv,
                            int service_food_lv_offset, int magic_sause_chance, int energy_up_chance, int bonus_gold,
                            int energy_freeze_chance, int costs, bool isGold)
      : name(name),
        max_level(max_level),
        max_skill_level(max_skill_level),
        cash(cash),
        moving_speed(moving_speed),
        moving_speed_lv(moving_speed_lv),
        moving_speed_lv_offset(moving_speed_lv_offset),
        cooking_speed(cooking_speed),
        cooking_speed_lv(cooking_speed_lv),
        cooking_speed_lv_offset(cooking_speed_lv_offset),
        service_food(service_food),
        service_food_lv(service_food_lv),
        service_food_lv_offset(service_food_lv_offset),
        magic_sause_chance(magic_sause_chance),
        energy_up_chance(energy_up_chance),
        bonus_gold(bonus_gold),
        energy_freeze_chance(energy_freeze_chance),
        costs(costs),
        isGold(isGold) {}

  // The name counts too, so rows 3 and 6 differ although their numbers match.
  friend constexpr bool operator==(const stCharacterData&, const stCharacterData&) = default;
};

class CharacterData {
 public:
  CharacterData() = delete;

  // Sizes the table and bounds the id check in CharInfo::SetCharId. Raising it without adding a
  // row leaves a default row with caps of 0.
  static constexpr int Count = 9;

  // Indexed by character id. Rows 6 and 7 are rows 3 and 4 again under other names.
  static constexpr std::array<stCharacterData, Count> data = {{
      {"알바녀", 15, 5, 0, 30, 2, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"알바남", 20, 10, 600, 35, 2, 0, 10, 2, 1, 10, 3, 1, 0, 0, 0, 0, 4000, true},
      {"명량걸", 25, 15, 800, 40, 2, 0, 10, 2, 1, 20, 3, 1, 5, 0, 0, 0, 100, false},
      {"훈남", 25, 20, 1400, 50, 2, 0, 10, 2, 1, 10, 3, 1, 5, 10, 0, 0, 140, false},
      {"얼짱녀", 30, 30, 2000, 50, 2, 0, 20, 2, 1, 15, 3, 1, 5, 10, 0, 0, 250, false},
      {"경력 알바녀", 20, 10, 0, 55, 2, 0, 20, 2, 1, 15, 3, 1, 5, 10, 0, 0, 4000, true},
      {"경력훈남", 25, 20, 1400, 50, 2, 0, 10, 2, 1, 10, 3, 1, 5, 10, 0, 0, 140, false},
      {"경력얼짱녀", 30, 30, 2000, 50, 2, 0, 20, 2, 1, 15, 3, 1, 5, 10, 0, 0, 250, false},
      {"달인 눈사람", 30, 30, 150, 57, 2, 0, 20, 2, 1, 15, 3, 1, 10, 10, 10, 10, 12, false},
  }};
};
