// One serving character as the player owns it: its design row, equip flag, level, skill levels and,
// for a borrowed character, when the loan ends.
#pragma once
#include <array>
#include <string>

#include "core/character_data.hpp"
#include "core/json_util.hpp"
#include "engine/clock.hpp"

class CharInfo {
 public:
  enum Status { kNotUsable = 0, kBorrow = 1, kBuy = 2 };

  static constexpr int kSkillSlots = 5;
  // Skill id of each slot of characters 0 to 6 (0 = empty slot); characters 7 and 8 have no row.
  static constexpr std::array<std::array<int, kSkillSlots>, 7> CharacterSkills = {{
      {20, 19, 0, 0, 0},
      {20, 21, 19, 0, 0},
      {20, 7, 5, 3, 0},
      {20, 9, 11, 13, 0},
      {29, 31, 24, 15, 22},
      {20, 17, 18, 0, 0},
      {24, 25, 18, 17, 22},
  }};

  // "No loan": owned for good, or not owned.
  static engine::DateTime MaxDate();
  // What an expiry that does not parse becomes: the loan is over.
  static engine::DateTime MinDate();

  int charId = 0;
  stCharacterData data;
  int equip = 0;
  int level = 0;
  std::array<int, kSkillSlots> skill_levels{};
  engine::DateTime expire = MaxDate();

  CharInfo() : CharInfo(0) {}
  explicit CharInfo(int cid);

  void SetCharId(int id);
  void Clear();

  Status status() const;

  int moving_speed() const;
  int cooking_speed() const;
  int service_food() const;
  int magic_sause_chance() const { return data.magic_sause_chance; }
  int enery_up_chance() const { return data.energy_up_chance; }
  int enery_freeze_chance() const { return data.energy_freeze_chance; }
  int bonus_gold() const { return data.bonus_gold; }

  // One element of an answer's "characters" array; always true.
  bool Parse(const json_util::json& node);

  int GetSkillInfo(int index) const;
  int GetSkillLevel(int skill_id) const;

  std::string icon_sprite_name() const;
  std::string myIconName() const;
};
