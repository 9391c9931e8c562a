/*
 * Turns a character id and the server's answer into a usable record: the id picks the design row,
 * and the row supplies the base stats and the caps on levels. Stats are worked out from the row
 * and the level on each call, and nothing is cached. Ownership is likewise derived, from expire
 * and level together.
 */
#include "core/char_info.hpp"

#include <algorithm>
#include <cstdio>

#include "core/game_manager.hpp"
#include "core/server_date.hpp"

namespace {

std::string TwoDigits(std::string_view format_prefix, int n) {
  std::array<char, 16> digits{};
  // Pads to two digits: prefix "char" and 3 give "char03"; larger numbers are not cut.
  std::snprintf(digits.data(), digits.size(), "%02d", n);
  return std::string(format_prefix) + digits.data();
}

// Base plus one point per `per_level` levels past the offset; a per-level of 0 means no growth.
int LevelScaled(int base, int per_level, int offset, int level) {
  if (per_level < 1) return base;
  // Integer division drops the remainder: base 10, per_level 2, offset 1, level 6 gives 10 + 5 / 2
  // = 12. At level 0 with offset 1, -1 / 2 truncates to 0, so the base stands.
  return base + (level - offset) / per_level;
}

}  // namespace

engine::DateTime CharInfo::MaxDate() { return engine::DateTime::FromCivil(9999, 12, 31, 23, 59, 59); }
engine::DateTime CharInfo::MinDate() { return engine::DateTime::FromCivil(1, 1, 1); }

CharInfo::CharInfo(int cid) {
  skill_levels.fill(0);
  expire = MaxDate();
  // The id must be set before Clear, which looks at charId for the starting skill.
  SetCharId(cid);
  Clear();
}

void CharInfo::SetCharId(int id) {
  charId = id;
  // An id outside the table keeps its number in charId but borrows row 0's stats.
  data = (id >= 0 && id < CharacterData::Count) ? CharacterData::data[id] : CharacterData::data[0];
}

void CharInfo::Clear() {
  equip = 0;
  level = 0;
  skill_levels.fill(0);
  // The snowman comes with its first skill already learnt.
  if (charId == 8) skill_levels[0] = 10;
  expire = MaxDate();
}

CharInfo::Status CharInfo::status() const {
  // MaxDate marks "no loan", so only here does the level decide; a loan counts whatever the level.
  if (expire == MaxDate()) return level > 0 ? kBuy : kNotUsable;
  GameManager* game = Singleton<GameManager>::Instance();
  // Uses the game's time when a GameManager exists, else the engine clock. At the exact expiry
  // moment the loan is already over.
  engine::DateTime now = game ? game->Now() : engine::clock().Now();
  return now < expire ? kBorrow : kNotUsable;
}

int CharInfo::moving_speed() const {
  return LevelScaled(data.moving_speed, data.moving_speed_lv, data.moving_speed_lv_offset, level);
}

int CharInfo::cooking_speed() const {
  return LevelScaled(data.cooking_speed, data.cooking_speed_lv, data.cooking_speed_lv_offset, level);
}

int CharInfo::service_food() const {
  return LevelScaled(data.service_food, data.service_food_lv, data.service_food_lv_offset, level);
}

bool CharInfo::Parse(const json_util::json& node) {
  // The order matters: the id selects the row whose caps are used below, and Clear removes what an
  // earlier parse left.
  SetCharId(json_util::GetInt(node, "char_id", 0));
  Clear();
  equip = json_util::GetInt(node, "equip", 0);
  // Capped by the design row: level 20 for character 0 becomes 15.
  level = std::min(json_util::GetInt(node, "level", 0), data.max_level);
  const json_util::json& skills = json_util::GetArray(node, "skill_levels");
  // Extra elements are ignored; slots that the array does not reach keep the value from Clear.
  for (std::size_t k = 0; k < skills.size() && k < skill_levels.size(); ++k)
    skill_levels[k] = std::min(json_util::AsInt(skills[k]), data.max_skill_level);
  if (const json_util::json* text = json_util::Find(node, "expire")) {
    // An unreadable date becomes MinDate, so status() gives kNotUsable even with a level above 0.
    expire = server_date::Parse(json_util::AsString(*text)).value_or(MinDate());
  } else {
    expire = MaxDate();
  }
  return true;
}

int CharInfo::GetSkillInfo(int index) const {
  if (charId < 0 || charId >= static_cast<int>(CharacterSkills.size())) return 0;
  if (index < 0 || index >= kSkillSlots) return 0;
  return CharacterSkills[charId][index];
}

int CharInfo::GetSkillLevel(int skill_id) const {
  // Characters 7 and 8 have no skill row and get 0 whatever skill_levels holds.
  if (charId < 0 || charId >= static_cast<int>(CharacterSkills.size())) return 0;
  const auto& row = CharacterSkills[charId];
  // Finds the slot by skill id: for character 2, skill 5 sits in slot 2, so skill_levels[2] is
  // returned.
  for (int slot = 0; slot < kSkillSlots; ++slot)
    if (row[slot] == skill_id) return skill_levels[slot];
  return 0;
}

std::string CharInfo::icon_sprite_name() const { return TwoDigits("char", charId); }

std::string CharInfo::myIconName() const {
  std::string name = TwoDigits("my_char", charId);
  return status() == kNotUsable ? name + "_gray" : name;
}
