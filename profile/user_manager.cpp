/*
 * Turns names and slot numbers into preference keys and reads and writes the player's stored
 * values through them. Named values pass through the Read and Write helpers, while per-slot values
 * check the slot first and then use a numbered key. Stored numbers may lie outside the tables they
 * point into, so the clamped getters give versions fit for bounds and indexes. On top of this sit
 * the heart count, the experience percentage, the taking of the server's id after login, the reset
 * to starting values and a short JSON summary of the player.
 */
#include "profile/user_manager.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/game_manager.hpp"
#include "core/user_level_data.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "core/bwk_network.hpp"


// The header repeats the stage count as a plain number; changing only one of the two stops the
// build.
static_assert(UserManager::kStageSlots == GameManager::MAX_STAGES);

// Time since the last ad counts from program start, not from some earliest date.
UserManager::UserManager() : last_ad_time(engine::clock().Now()) {
  for (int id = 0; id < CharacterData::Count; ++id) characters[id] = CharInfo(id);
}

void UserManager::Awake() {
  for (int id = 0; id < CharacterData::Count; ++id) characters[id] = CharInfo(id);
  stage_scores.fill(0);
  items.fill(0);
  item_gift_box = 0;
  item_energy_drink = 0;
  // This is a lasting value, unlike the fields above: without this line a flag stored by an
  // earlier run would still be set.
  set_upgradeScreenOn(false);
}

// ---------------------------------------------------------------- keys and encodings

std::string UserManager::Key(std::string_view name) { return GameKey(name); }

namespace {
// Core reaches the record through its interface; this is how.
const bool kRecordSourceSet =
    (PlayerRecord::SetSource([]() -> PlayerRecord* { return Singleton<UserManager>::Instance(); }), true);
}  // namespace

// The padding is part of the stored key: slot 3 of "favorite_item_" is "favorite_item_03". With
// another format, values already on the device would no longer be found.
std::string UserManager::SlotKey(std::string_view name, int slot) {
  std::array<char, 16> digits{};
  std::snprintf(digits.data(), digits.size(), "%02d", slot);
  return Key(name) + digits.data();
}

namespace {

// GameName + name in a buffer on the stack: a lasting value read every frame (the fever gauge) makes no
// string on the heap. Names too long for it (none today) go through Key.
class KeyText {
 public:
  // view_ points into this object's own storage, either buffer_ or long_. Exactly 64 characters
  // still fit, because the view carries its length and needs no terminator.
  explicit KeyText(std::string_view name) {
    const std::size_t n = UserManager::GameName.size() + name.size();
    if (n > buffer_.size()) {
      long_ = UserManager::Key(name);
      view_ = long_;
      return;
    }
    std::copy(UserManager::GameName.begin(), UserManager::GameName.end(), buffer_.begin());
    std::copy(name.begin(), name.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(UserManager::GameName.size()));
    view_ = std::string_view(buffer_.data(), n);
  }
  // A copy's view_ would still point into the original's buffer.
  KeyText(const KeyText&) = delete;
  KeyText& operator=(const KeyText&) = delete;
  // Lets a temporary KeyText be passed as a key; the view holds until the end of that full
  // expression, so it must not be kept.
  operator std::string_view() const { return view_; }

 private:
  std::array<char, 64> buffer_{};
  std::string long_;
  std::string_view view_;
};

}  // namespace

int UserManager::ReadInt(std::string_view name, int fallback) const {
  return engine::prefs().GetInt(KeyText(name), fallback);
}

void UserManager::WriteInt(std::string_view name, int v) { engine::prefs().SetInt(KeyText(name), v); }

bool UserManager::ReadBool(std::string_view name, bool fallback) const {
  // Any number above 0 reads as true; 0 and negative numbers read as false.
  return engine::prefs().GetInt(KeyText(name), fallback ? 1 : 0) > 0;
}

void UserManager::WriteBool(std::string_view name, bool v) { engine::prefs().SetInt(KeyText(name), v ? 1 : 0); }

std::string UserManager::ReadText(std::string_view name) const {
  return engine::prefs().GetString(KeyText(name), "");
}

void UserManager::WriteText(std::string_view name, std::string_view v) { engine::prefs().SetString(KeyText(name), v); }

// Unlike the other readers, the date pair takes the complete key and adds no prefix. Text that
// does not parse is left in the store and gives a default DateTime.
engine::DateTime UserManager::ReadDate(std::string_view key) const {
  const std::string text = engine::prefs().GetString(key, engine::kDefaultDateText);
  if (auto date = engine::DateTime::Parse(text)) return *date;
  engine::Log::Warning("stored date under " + std::string(key) + " does not parse; it reads as " +
                       std::string(engine::kDefaultDateText));
  return engine::DateTime();
}

void UserManager::WriteDate(std::string_view key, const engine::DateTime& v) {
  engine::prefs().SetString(key, v.ToString());
}

void UserManager::DeleteName(std::string_view name) { engine::prefs().DeleteKey(Key(name)); }

// ---------------------------------------------------------------- per-slot values

namespace {
// The count itself is already outside: with a count of 3, slots 0 to 2 pass.
bool SlotOk(std::string_view what, int slot, int count) {
  if (slot >= 0 && slot < count) return true;
  engine::Log::Warning(std::string(what) + " slot " + std::to_string(slot) + " does not exist (0 to " +
                       std::to_string(count - 1) + "); refused");
  return false;
}
}  // namespace

void UserManager::SetPet(int i, int v) {
  if (SlotOk("pet", i, MAX_PET)) engine::prefs().SetInt(SlotKey("pet", i), v);
}

int UserManager::GetPet(int i) const {
  return SlotOk("pet", i, MAX_PET) ? engine::prefs().GetInt(SlotKey("pet", i), 0) : 0;
}

// Shares the bound and the warning text of SetPet; only the key differs.
void UserManager::SetUpgradePet(int i, int v) {
  if (SlotOk("pet", i, MAX_PET)) engine::prefs().SetInt(SlotKey("upgradePet", i), v);
}

int UserManager::GetUpgradePet(int i) const {
  return SlotOk("pet", i, MAX_PET) ? engine::prefs().GetInt(SlotKey("upgradePet", i), 0) : 0;
}

void UserManager::SetProductId(int i, int v) {
  if (SlotOk("product", i, MAX_PRODUCT_ID)) engine::prefs().SetInt(SlotKey("product", i), v);
}

int UserManager::GetProductId(int i) const {
  if (!SlotOk("product", i, MAX_PRODUCT_ID)) return 0;
  // A slot never written reads its starting level: product 2 gives 2, product 7 gives 0.
  return engine::prefs().GetInt(SlotKey("product", i), product_value[i]);
}

void UserManager::AddProductId(int i, int n) {
  // Checked here first so that a bad slot warns once, not again in the getter and the setter. The
  // sum is not limited: a negative n can take it below 0.
  if (SlotOk("product", i, MAX_PRODUCT_ID)) SetProductId(i, GetProductId(i) + n);
}

void UserManager::SetItemId(int i, int v) {
  if (SlotOk("item", i, MAX_ITEM_ID)) engine::prefs().SetInt(SlotKey("item", i), v);
}

int UserManager::GetItemId(int i) const {
  if (!SlotOk("item", i, MAX_ITEM_ID)) return 0;
  return engine::prefs().GetInt(SlotKey("item", i), item_value[i]);
}

void UserManager::AddItemId(int i, int n) {
  // On a slot never written, adding -1 stores 2, since items start at 3.
  if (SlotOk("item", i, MAX_ITEM_ID)) SetItemId(i, GetItemId(i) + n);
}

void UserManager::SetFavoriteItem(int i, bool flag) {
  if (SlotOk("item", i, MAX_ITEM_ID)) engine::prefs().SetInt(SlotKey("favorite_item_", i), flag ? 1 : 0);
}

bool UserManager::IsFavoriteItem(int i) const {
  return SlotOk("item", i, MAX_ITEM_ID) && engine::prefs().GetInt(SlotKey("favorite_item_", i), 0) > 0;
}

// The upper end is a count, not an index: 5000 is allowed, one past the last entry of
// stage_scores.
int UserManager::ClampedStageProgress() const { return std::clamp(stage_progress(), 0, kStageSlots); }

int UserManager::ClampedMissionLock() const {
  // With 51 limits the result is 0 to 50, so a stored 60 gives 50.
  return std::clamp(mission_lock(), 0, static_cast<int>(mission_limit.size()) - 1);
}

int UserManager::ClampedGmItemIndex() const { return std::clamp(gm_item_index, 0, MAX_ITEM_ID - 1); }

// ---------------------------------------------------------------- hearts, experience, characters

void UserManager::IncNewHeart() {
  int hearts = newHeart();
  // A count already at or above the maximum is left as it is, not lowered.
  if (hearts < kMaxNewHeart) set_newHeart(hearts + 1);
}

void UserManager::DecNewHeart() {
  int hearts = newHeart();
  if (hearts > 0) set_newHeart(hearts - 1);
}

void UserManager::SetMaxNewHeart() { set_newHeart(kMaxNewHeart); }

int UserManager::GetExpPercentage() const {
  const int lv = level();
  // A level below the table comes only from a bad answer; it must not index the table.
  if (lv < 0 || lv >= UserLevelData::Count) return 0;
  const int need = UserLevelData::data[lv].exp;
  const int have = exp();
  // Also catches a need of 0 with no experience before the division. Below that the result is cut,
  // not rounded: 199 of 200 gives 99.
  if (have >= need) return 100;
  return static_cast<int>(static_cast<float>(have) / static_cast<float>(need) * 100.0f);
}

// The first match wins, and null means no character has that equip value. The pointer leads into
// characters, so changes through it alter the record itself.
CharInfo* UserManager::GetEquipCharacter(int equip) {
  for (CharInfo& c : characters)
    if (c.equip == equip) return &c;
  return nullptr;
}

// ---------------------------------------------------------------- identity

bool UserManager::SetId(std::string_view id) {
  // The id goes into request headers, where a line break would start a header of its own.
  const bool control = std::any_of(id.begin(), id.end(), [](char ch) {
    // Where char is signed, bytes from 0x80 up would be negative and wrongly count as below 0x20.
    auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7f;
  });
  if (control) {
    engine::Log::Warning("server user id refused: it holds a control character; the previous id is kept");
    return false;
  }
  // access_token must already hold the new token when this method runs, because the header below
  // copies it. The id is stored even when there is no network object.
  set_uid(id);
  if (auto* network = Singleton<Brasswick::BWKNetwork>::Instance()) {
    network->uid = std::string(id);
    // Replaced whole at every login, so it only ever holds the current token.
    network->customHeaders = engine::net::Headers{{"X-bwk-access-token", access_token}};
  }
  engine::Log::Info("--------------------------------");
  // Only the length is logged, not the id.
  engine::Log::Info("server user id taken (" + std::to_string(id.size()) + " characters)");
  engine::Log::Info("--------------------------------");
  return true;
}

// ---------------------------------------------------------------- game-data reset

void UserManager::ResetPrefs() {
  // Lives to the end of the method, so all the writes and deletes below fall within one batch.
  engine::PrefsBatch batch(engine::prefs());
  set_nick("plonk");
  set_level(1);
  set_exp(0);
  set_gold(1000);
  set_first_order(0);
  set_review_reward(false);
  set_income(0);
  set_upgrade_ticket(0);
  set_upgrade_char(0);
  set_slow_motion_gauge(0);
  set_cash(0);
  set_pcash(0);
  set_heart(5);

  // Deleting rather than writing 0 lets each getter fall back to its own default.
  for (std::string_view name : {"stage_progress", "stage_lock", "daily_free_cash", "ranking_score",
                                "events_stage_progress", "mission_lock", "stage_mission_progress"})
    DeleteName(name);

  for (int pet = 0; pet < MAX_PET; ++pet) {
    SetPet(pet, 0);
    SetUpgradePet(pet, 0);
  }
  for (int id = 0; id < MAX_PRODUCT_ID; ++id) {
    // Some products start above 0, so the table is written back rather than zeros.
    SetProductId(id, product_value[id]);
    // This key carries the plain number, "deliver_id_7", without the padding that SlotKey adds.
    DeleteName("deliver_id_" + std::to_string(id));
    SetDeliveryProductId(id, false);
  }
  for (int item = 0; item < MAX_ITEM_ID; ++item) SetItemId(item, item_value[item]);

  for (std::string_view name :
       {"gameMessageRead", "firstAppInstalled", "upgrade_screen_on", "ad_free_item", "free_dia_time_end",
        "health_time_end", "accept_policy", "music_enabled", "sound_enabled", "vibration_enabled", "high_quality",
        "last_play_stage", "last_play_music", "review_reward_count", "last_check_special_popup", "heart_use"})
    DeleteName(name);
}

// ---------------------------------------------------------------- public profile summary

std::string UserManager::MakeKakaoPublicData() const {
  // Members in the order they are written: level, progress, then the equipped character.
  nlohmann::ordered_json summary = nlohmann::ordered_json::object();
  summary["UL"] = level();
  summary["P"] = stage_progress();
  for (const CharInfo& c : characters) {
    // Only the first character with equip 1 is written. If there is none, "C", "L" and "S" are
    // missing and the result is like {"UL":1,"P":0}.
    if (c.equip != 1) continue;
    summary["C"] = c.charId;
    summary["L"] = c.level;
    nlohmann::ordered_json skills = nlohmann::ordered_json::array();
    // Skill levels go in as strings while the other values stay numbers: levels 3 and 0 give
    // ["3","0"].
    for (int s : c.skill_levels) skills.push_back(std::to_string(s));
    summary["S"] = skills;
    break;
  }
  return summary.dump();
}
