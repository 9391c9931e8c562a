// Server answers applied to the player record key by key, and the recomputations they trigger.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/constants.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "core/server_date.hpp"
#include "profile/user_manager.hpp"

namespace {

using json_util::json;

// A key missing from the answer leaves the list as it was, while a key that is present replaces it
// whole. An empty array therefore empties the list, and repeated names are kept as repeats.
void ReadTextList(const json& root, std::string_view key, std::vector<std::string>& target) {
  if (!json_util::Has(root, key)) return;
  target.clear();
  for (const json& element : json_util::GetArray(root, key)) target.push_back(json_util::AsString(element));
}

// One more than a stage id, without overflowing on an absurd id.
int NextStage(int stage) {
  return stage == std::numeric_limits<int>::max() ? stage : stage + 1;
}

// Which bonus each upgrade step of a serving-character level raises; steps past the table add nothing.
enum class CharBonus { kMovingSpeed, kBonusGold, kMagicSauce, kSlowMotion, kEnergyUp };
// CharacterStatSetting clamps upgrade_char to this number before it indexes kCharSteps, so the
// constant and the length of the table must change together.
constexpr int kCharStepsPerLevel = 15;
// The position is the upgrade step, so reordering entries changes what a half-upgraded level
// gives. A full level adds 5 to moving speed, 3 to bonus gold, 4 to magic sauce, 2 to slow motion
// and 1 to energy up.
constexpr std::array<CharBonus, kCharStepsPerLevel> kCharSteps = {
    CharBonus::kMovingSpeed, CharBonus::kBonusGold,   CharBonus::kMagicSauce,  CharBonus::kBonusGold,
    CharBonus::kMagicSauce,  CharBonus::kMovingSpeed, CharBonus::kSlowMotion,  CharBonus::kBonusGold,
    CharBonus::kMovingSpeed, CharBonus::kEnergyUp,    CharBonus::kMagicSauce,  CharBonus::kMovingSpeed,
    CharBonus::kSlowMotion,  CharBonus::kMagicSauce,  CharBonus::kMovingSpeed,
};

}  // namespace

// Turns the raw answer into JSON and hands it to the overload below, which does the checks and the
// writing. Text that does not parse returns before anything in the record is touched.
void UserManager::ParsingUserData(std::string_view text) {
  std::optional<json> root = json_util::Parse(text);
  if (!root) {
    engine::Log::Warning("user data refused: the answer of " + std::to_string(text.size()) +
                         " bytes is not JSON; the record is unchanged");
    return;
  }
  ParsingUserData(*root);
}

// Applies the keys from top to bottom, and the order matters: some later keys overwrite what
// earlier ones set. The "stage_scores" list replaces the progress taken from "stage_id", and the
// "characters" list replaces the ownership taken from the "char_" keys. Most keys change their
// value only when present; the mailbox values and the first five characters are the exceptions.
void UserManager::ParsingUserData(const json& root) {
  // Only an answer the server gave as accepted describes the player: a refusal, or a body that is no
  // answer object at all, would otherwise clear the mailbox values and the first characters, which the
  // record takes as absent when a key is missing.
  if (!root.is_object()) {
    engine::Log::Warning("user data refused: the answer is not a JSON object; the record is unchanged");
    return;
  }
  // An answer without a status passes as accepted; only a status that is present and not zero is
  // refused.
  if (const json* status = json_util::Find(root, "status"); status != nullptr && json_util::AsInt(*status) != 0) {
    engine::Log::Warning("user data refused: the answer has status " + std::to_string(json_util::AsInt(*status)) +
                         "; the record is unchanged");
    return;
  }
  // The whole answer lands in one transaction: a killed process keeps the old record or the new one.
  engine::PrefsBatch batch(engine::prefs());
  // Shared scratch variables for the reads below. They may hold the value of an earlier key, so
  // use them only after the read has returned true.
  int v = 0;
  std::string text;

  engine::Log::Info("!!!Parse User Data");
  engine::Log::Info("answer of " + std::to_string(root.dump().size()) + " bytes");

  if (json_util::ReadString(root, "nick", text)) set_nick(text);
  if (json_util::ReadInt(root, "level", v)) set_level(v);
  if (json_util::ReadInt(root, "exp", v)) set_exp(v);
  if (json_util::ReadInt(root, "gold", v)) {
    set_gold(v);
    ui_gold = 0;
  }
  if (json_util::ReadInt(root, "cash", v)) {
    set_cash(v);
    ui_cash = 0;
  }
  // One number feeds both daily values, and the stored pcash is set to zero instead of taking the
  // number itself.
  if (json_util::ReadInt(root, "pcash", v)) {
    set_daily_free_cash(v);
    set_daily_free_item(v);
    set_pcash(0);
  }
  if (json_util::ReadInt(root, "upgrade_ticket", v)) set_upgrade_ticket(v);
  if (json_util::ReadInt(root, "heart", v)) set_heart(v);
  json_util::ReadInt(root, "heart_regen_starts_at", heart_regen_starts_at);
  json_util::ReadInt(root, "cash_gamble_ticket", cash_gamble_ticket);
  json_util::ReadInt(root, "point_gamble_ticket", point_gamble_ticket);
  json_util::ReadInt(root, "gift_count", gift_count);
  if (json_util::ReadInt(root, "tomorrow_starts_at", v)) {
    // The value is a clock time written as hours times 100 plus minutes, and the result is the
    // minutes to midnight plus one. For 2330 that is 1441 - (23 * 60 + 30) = 31. The login time is
    // taken at the same moment, because the count is relative to it.
    tomorrow_starts_at = 1441 - ((v / 100) * 60 + v % 100);
    start_login_time = engine::clock().Now();
    engine::Log::Info("TOMORROW TIME LEFT" + std::to_string(tomorrow_starts_at));
  }

  if (json_util::ReadInt(root, "stage_id", v)) {
    set_stage_progress(v);
    // Minus one means that no stage has been reached: every slot is reset, the copy loop below
    // does not run, and the progress ends at NextStage(-1) = 0.
    if (v == -1) {
      for (int s = 0; s < kStageSlots; ++s) InitStageScore(0, s, 0);
    }
    // The id may lie beyond the last slot, so the copy stops at kStageSlots - 1. An id of 11
    // refreshes slots 0 to 11 and then stores a progress of 12.
    const int last = std::min(v, kStageSlots - 1);
    for (int s = 0; s <= last; ++s) stage_scores[s] = GetStageScore(0, s);
    set_stage_progress(NextStage(v));
  }

  if (json_util::ReadInt(root, "sun_stage_id", v)) set_events_stage_progress(v);
  // Two numbers packed into one: 312 gives invite 12 and get_invite_bonus 3.
  if (json_util::ReadInt(root, "fri_stage_id", v)) {
    invite = v % 100;
    get_invite_bonus = v / 100;
  }
  json_util::ReadInt(root, "mon_stage_id", item_gift_box);
  json_util::ReadInt(root, "tue_stage_id", item_energy_drink);
  json_util::ReadInt(root, "ad_view", ad_view_num);

  // The mailbox values describe the whole mailbox: what an answer leaves out is empty.
  event_join = json_util::GetInt(root, "gm_join", 0) >= 1 ? 1 : 0;
  gm_dia = json_util::GetInt(root, "gm_cash", 0);
  gm_gold = json_util::GetInt(root, "gm_gold", 0);
  gm_card = json_util::GetInt(root, "gm_card", 0);
  gm_item = json_util::GetInt(root, "gm_item", 0);
  json_util::ReadInt(root, "gm_item_index", gm_item_index);

  for (int pet = 0; pet < MAX_PET; ++pet)
    if (json_util::ReadInt(root, "pet_" + std::to_string(pet), v)) SetPet(pet, v);
  for (int pet = 0; pet < MAX_PET; ++pet)
    if (json_util::ReadInt(root, "upgrade_pet_" + std::to_string(pet), v)) SetUpgradePet(pet, v);

  if (json_util::ReadInt(root, "ranking_score", v)) set_ranking_score(v);
  if (json_util::ReadInt(root, "ranking_score2", v)) {
    // Values above 5 are stored as 5; the setter itself has no such limit.
    set_stage_mission_progress(std::min(v, 5));
    engine::Log::Info("----------- Ranking ------------ " + std::to_string(stage_mission_progress()));
  }
  if (json_util::ReadInt(root, "mission_lock", v)) set_mission_lock(v);

  // The first five characters are owned exactly when the answer says so.
  for (int id = 0; id < 5; ++id) {
    CharInfo& c = characters[id];
    // Clearing comes first, so a character whose key is missing or is not exactly 1 loses its
    // level and date from the previous answer.
    c.Clear();
    if (json_util::GetInt(root, "char_" + std::to_string(id), 0) == 1) {
      c.equip = 1;
      c.level = 1;
      c.expire = CharInfo::MaxDate();
    }
  }
  if (json_util::ReadInt(root, "char_equip", v)) set_first_order(v);
  // The same "char_" keys also carry account flags. This line can only switch the reward flag on;
  // a "review_reward" key further down is applied later and has the last word.
  if (json_util::GetInt(root, "char_4", 0) == 1) set_review_reward(true);
  if (json_util::GetInt(root, "char_3", 0) == 1) device_transfer_request = true;
  // Here the value is a number, not just a yes or no. A "char_2" of 3 stores a bonus of 3 but
  // leaves character 2 cleared above, while a value of 1 does both.
  if (const int bonus = json_util::GetInt(root, "char_2", 0); bonus >= 1) set_get_app_open_bonus(bonus);
  engine::Log::Info(std::string("*****((((()))))))))*****") + (review_reward() ? "True" : "False"));

  for (int id = 0; id < MAX_PRODUCT_ID; ++id) {
    if (json_util::ReadInt(root, "product_" + std::to_string(id), v)) {
      // The new id is stored before the equip mapping for that id is updated. The whole loop also
      // has to run before "upgrade_char" below, since CharacterStatSetting reads the UPGRADE_CLOCK
      // product as the character level.
      SetProductId(id, v);
      UpgradeEquipMappingFromProductId(id);
    }
  }

  if (json_util::ReadInt(root, "upgrade_char", v)) {
    set_upgrade_char(v);
    engine::Log::Info("### CHARACTER = " + std::to_string(GetProductId(Constants::UPGRADE_CLOCK)) +
                      " UPGRADE = " + std::to_string(upgrade_char()));
    // Recomputed after both of its inputs, the product and the upgrade step, have been stored; an
    // earlier call would build the stats from the previous answer's values.
    CharacterStatSetting();
  }

  for (int item = 0; item < MAX_ITEM_ID; ++item)
    if (json_util::ReadInt(root, "item_" + std::to_string(item), v)) SetItemId(item, v);

  if (json_util::Has(root, "stage_scores")) {
    engine::Log::Info("*******************");
    int progress = -1;
    // The list describes all stages, so a slot it does not name falls back to 0. Progress becomes
    // the highest valid id plus one: ids 0, 1 and 4 give 5, and an empty list gives 0.
    stage_scores.fill(0);
    for (const json& entry : json_util::GetArray(root, "stage_scores")) {
      const int sid = json_util::GetInt(entry, "stage_id", 0);
      // The id is used as an array index below, so one outside the slots is skipped and does not
      // count towards the progress either.
      if (sid < 0 || sid >= kStageSlots) {
        engine::Log::Warning("stage score of stage " + std::to_string(sid) + " skipped: no such stage slot");
        continue;
      }
      stage_scores[sid] = json_util::GetInt(entry, "score", 0);
      progress = std::max(progress, sid);
    }
    set_stage_progress(progress + 1);
  }

  if (json_util::Has(root, "characters")) {
    // The list replaces all characters, including the first five filled from the "char_" keys
    // above.
    for (CharInfo& c : characters) c.Clear();
    for (const json& entry : json_util::GetArray(root, "characters")) {
      const int id = json_util::GetInt(entry, "char_id", 0);
      if (id < 0 || id >= CharacterData::Count) {
        engine::Log::Warning("character " + std::to_string(id) + " skipped: no such character");
        continue;
      }
      characters[id].Parse(entry);
    }
    const bool any_equipped =
        std::any_of(characters.begin(), characters.end(), [](const CharInfo& c) { return c.equip == 1; });
    // Keeps at least one character equipped. The other equip values are zeroed first, since the
    // test looks for exactly 1 and would pass over any other number.
    if (!any_equipped) {
      for (CharInfo& c : characters) c.equip = 0;
      characters[0].equip = 1;
    }
  }

  if (json_util::Has(root, "items")) {
    items.fill(0);
    for (const json& element : json_util::GetArray(root, "items")) {
      const int item = json_util::AsInt(element);
      // A repeated id counts as one more of that item: 2, 2, 5 gives two of item 2 and one of item
      // 5. Ids outside the table are dropped without a log line.
      if (item >= 0 && item < ItemData::Count) items[item] += 1;
    }
  }

  if (json_util::Has(root, "decorations")) {
    decorations.fill(false);
    for (const json& element : json_util::GetArray(root, "decorations")) {
      const int id = json_util::AsInt(element);
      // Ownership is a flag, so a repeated id changes nothing, unlike the item counts above.
      if (id >= 0 && id < DecorationData::Count) decorations[id] = true;
    }
  }

  if (json_util::ReadInt(root, "stage_lock", v)) set_stage_lock(v);

  // A date that cannot be read becomes the earliest date instead of being dropped, so the list
  // keeps its length and the later entries keep their positions.
  if (json_util::Has(root, "stage_unlock_self")) {
    stage_unlock_self.clear();
    for (const json& element : json_util::GetArray(root, "stage_unlock_self"))
      stage_unlock_self.push_back(server_date::Parse(json_util::AsString(element)).value_or(CharInfo::MinDate()));
  }

  // One list in the answer is split in two by status: nonzero goes to the ok list, zero or missing
  // to the other. Both are cleared together, so a user whose status changed does not stay in the
  // old list.
  if (json_util::Has(root, "stage_unlock_social")) {
    stage_unlock_social.clear();
    stage_unlock_social_ok.clear();
    for (const json& entry : json_util::GetArray(root, "stage_unlock_social")) {
      std::string user = json_util::GetString(entry, "user_id");
      (json_util::GetInt(entry, "status", 0) != 0 ? stage_unlock_social_ok : stage_unlock_social)
          .push_back(std::move(user));
    }
  }

  ReadTextList(root, "help_game_friends", help_game_friends);
  ReadTextList(root, "help_game_npcs", help_game_npcs);
  ReadTextList(root, "send_point_friends", send_point_friends);
  ReadTextList(root, "send_invitation_friends", send_invitation_friends);

  // The reward flag is a stored value written through its setter, so it needs a local to read
  // into; the flags below are plain members and are read in place.
  bool flag = false;
  if (json_util::ReadBool(root, "review_reward", flag)) set_review_reward(flag);
  json_util::ReadBool(root, "tutorial_skill", tutorial_skill);
  json_util::ReadBool(root, "tutorial_gamble", tutorial_gamble);
  json_util::ReadBool(root, "ranking_reward", ranking_reward);
  json_util::ReadBool(root, "time_ranking_reward", time_ranking_reward);

  ReadTextList(root, "attendances", attendances);
  json_util::ReadBool(root, "freeGift", freeGift);

  if (json_util::ReadInt(root, "award_income", v)) set_income(v);
  json_util::ReadInt(root, "award_stage", award_stage_event);
  json_util::ReadInt(root, "award_stage_cash", award_stage_cash);
  json_util::ReadInt(root, "award_mission_stage_cash", award_mission_stage_cash);
  json_util::ReadInt(root, "award_stage_gold", award_stage_gold);
  json_util::ReadInt(root, "award_level_gold", award_level_gold);
  json_util::ReadInt(root, "award_income_gold", award_income_gold);

  engine::Log::Info("!!!Parse User Data End");
}

// Rebuilds the five stats from their base values instead of adding to them, so calling it again
// with the same inputs gives the same result. With level 1 and step 3, level 0 gives its full 15
// steps and level 1 its first three: moving speed 30 + 5 + 1 = 36, bonus gold 4, magic sauce 5,
// slow motion 12 and energy up 1.
void UserManager::CharacterStatSetting() {
  charinfo_moving_speed = 30;
  charinfo_magic_sause_chance = 0;
  charinfo_enery_up_chance = 0;
  charinfo_bonus_gold = 0;
  charinfo_slow_motion = 10;

  // Both numbers come from answers and bound the loops: the level to the characters, the steps to a level.
  const int serve_level = std::clamp(GetProductId(Constants::UPGRADE_CLOCK), 0, CharacterData::Count - 1);
  const int last_steps = std::clamp(upgrade_char(), 0, kCharStepsPerLevel);
  for (int c = 0; c <= serve_level; ++c) {
    // Levels below the current one count as finished; only the current level uses the stored step.
    const int steps = c < serve_level ? kCharStepsPerLevel : last_steps;
    for (int j = 0; j < steps; ++j) {
      switch (kCharSteps[j]) {
        case CharBonus::kMovingSpeed: ++charinfo_moving_speed; break;
        case CharBonus::kBonusGold: ++charinfo_bonus_gold; break;
        case CharBonus::kMagicSauce: ++charinfo_magic_sause_chance; break;
        case CharBonus::kSlowMotion: ++charinfo_slow_motion; break;
        case CharBonus::kEnergyUp: ++charinfo_enery_up_chance; break;
      }
    }
  }
}

// Rebuilds the working values from what is already stored, with no server answer involved. The
// progress is clamped because it bounds an index into stage_scores.
void UserManager::SettingUserData() {
  engine::Log::Info("!!!Setting User Data, DBMoved");
  const int progress = ClampedStageProgress();
  for (int s = 0; s < progress; ++s) stage_scores[s] = GetStageScore(0, s);
  for (int id = 0; id < MAX_PRODUCT_ID; ++id) UpgradeEquipMappingFromProductId(id);
  CharacterStatSetting();
}
