/*
 * Turns the player record into JSON for the cloud save and puts a loaded one back. Saving goes
 * from UserManager through CloudDB and ToJson to DataController; loading brings the text back
 * through DBCloudSetting, where FromJson checks it in full before the first value is written. A
 * refused text therefore leaves the player record untouched and raises CloudError. A new field has
 * to be added to FromUserRecord, ToJson, FromJson and DBCloudSetting alike.
 */
#include "profile/db_manager.hpp"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "profile/data_controller.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

namespace {

using ordered_json = nlohmann::ordered_json;

// The reason a saved game is refused, for the log line; none while every check passes.
class Checker {
 public:
  // Keeps a reference, not a copy, so the parsed document has to outlive the checker.
  explicit Checker(const ordered_json& root) : root_(root) {}

  const std::optional<std::string>& failure() const { return failure_; }

  // After the first failure Member returns null and the remaining calls do nothing. The caller can
  // therefore list its fields in a row and look at failure() once at the end.
  void Int(std::string_view key, int& target) {
    const ordered_json* node = Member(key);
    if (node != nullptr) ToInt(*node, key, target);
  }

  void Bool(std::string_view key, bool& target) {
    const ordered_json* node = Member(key);
    if (node == nullptr) return;
    // Numbers are not accepted as flags: a 0 or 1 in the text refuses the record.
    if (!node->is_boolean()) return Fail(std::string(key) + " is not true or false");
    target = node->get<bool>();
  }

  template <std::size_t N>
  void Ints(std::string_view key, std::array<int, N>& target) {
    const ordered_json* node = Member(key);
    if (node == nullptr) return;
    if (!node->is_array()) return Fail(std::string(key) + " is not an array");
    // Longer arrays come from nothing this game writes, but their first entries are still the slots.
    if (node->size() < N) {
      return Fail(std::string(key) + " has " + std::to_string(node->size()) + " entries, fewer than " +
                  std::to_string(N));
    }
    // The length was checked above, so the index stays inside the node. The loop stops at the
    // first bad entry, which the reason names by position, such as "DBitem[2] is out of range".
    for (std::size_t i = 0; i < N && !failure_; ++i) {
      ToInt((*node)[i], std::string(key) + "[" + std::to_string(i) + "]", target[i]);
    }
  }

  // The nickname alone may be absent: the current one then stays.
  bool OptionalString(std::string_view key, std::string& target) {
    if (failure_) return false;
    const auto it = root_.find(std::string(key));
    // Absence returns false without recording a failure, whereas a value of the wrong type refuses
    // the whole record. The result thus tells the caller only whether target was filled.
    if (it == root_.end()) return false;
    if (!it->is_string()) {
      Fail(std::string(key) + " is not a text");
      return false;
    }
    target = it->get<std::string>();
    return true;
  }

 private:
  const ordered_json* Member(std::string_view key) {
    if (failure_) return nullptr;
    const auto it = root_.find(std::string(key));
    if (it == root_.end()) {
      Fail(std::string(key) + " is missing");
      return nullptr;
    }
    return &*it;
  }

  void ToInt(const ordered_json& node, std::string_view what, int& target) {
    // The unsigned test has to come first, because is_number_integer is true for unsigned values
    // as well. Read as signed, 18446744073709551615 would turn into -1 and pass the range check;
    // here it is compared unsigned and refused, as is 2147483648, one above the largest int.
    if (node.is_number_unsigned()) {
      const auto value = node.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return Fail(std::string(what) + " is out of range");
      }
      target = static_cast<int>(value);
      return;
    }
    if (node.is_number_integer()) {
      const auto value = node.get<std::int64_t>();
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return Fail(std::string(what) + " is out of range");
      }
      target = static_cast<int>(value);
      return;
    }
    // Fractions and exponents end here even when their value is whole: the parser stores 3.0 as a
    // floating-point number.
    Fail(std::string(what) + " is not a whole number");
  }

  void Fail(std::string reason) {
    // Only the first reason is kept, since that is the one which made the record unacceptable.
    if (!failure_) failure_ = std::move(reason);
  }

  const ordered_json& root_;
  std::optional<std::string> failure_;
};

GameManager* Game() { return Singleton<GameManager>::Instance(); }

void RaiseCloudError() {
  if (GameManager* game = Game()) game->CloudError = true;
}

}  // namespace

DBManager::CloudDB DBManager::FromUserRecord(const UserManager& user) {
  CloudDB db;
  db.DBnick = user.nick();
  db.DBcash = user.cash();
  db.DBpcash = user.pcash();
  db.DBgold = user.gold();
  db.DBheart = user.heart();
  db.DBexp = user.exp();
  db.DBlevel = user.level();
  db.DBupgrade_char = user.upgrade_char();
  db.DBupgrade_ticket = user.upgrade_ticket();
  db.DBstage_progress = user.stage_progress();
  db.DBstage_lock = user.stage_lock();
  db.DBmission_lock = user.mission_lock();
  db.DBstage_mission_progress = user.stage_mission_progress();
  db.DBreview = user.review_reward();
  db.DBfirst_order = user.first_order();
  db.DBevent_stage_progress = user.events_stage_progress();
  // The position in each array is the id itself, so the restore can write entry i back to id i.
  for (int i = 0; i < MAX_PRODUCT_ID; ++i) db.DBproduct[static_cast<std::size_t>(i)] = user.GetProductId(i);
  for (int i = 0; i < MAX_ITEM_ID; ++i) db.DBitem[static_cast<std::size_t>(i)] = user.GetItemId(i);
  db.DBincome = user.income();
  for (int i = 0; i < MAX_PET_ID; ++i) {
    db.DBpet[static_cast<std::size_t>(i)] = user.GetPet(i);
    db.DBupgrade_pet[static_cast<std::size_t>(i)] = user.GetUpgradePet(i);
  }
  return db;
}

// The keys are the saved format and must match those FromJson asks for letter by letter. Apart
// from DBnick each of them is required on loading, so renaming or adding one makes saves written
// before the change unreadable. The ordered type keeps the fields in the sequence assigned here,
// and the dump is a single line with non-ASCII characters left as they are.
std::string DBManager::ToJson(const CloudDB& db) {
  ordered_json j;
  j["DBnick"] = db.DBnick;
  j["DBcash"] = db.DBcash;
  j["DBpcash"] = db.DBpcash;
  j["DBgold"] = db.DBgold;
  j["DBheart"] = db.DBheart;
  j["DBexp"] = db.DBexp;
  j["DBlevel"] = db.DBlevel;
  j["DBupgrade_char"] = db.DBupgrade_char;
  j["DBupgrade_ticket"] = db.DBupgrade_ticket;
  j["DBstage_progress"] = db.DBstage_progress;
  j["DBstage_lock"] = db.DBstage_lock;
  j["DBmission_lock"] = db.DBmission_lock;
  j["DBstage_mission_progress"] = db.DBstage_mission_progress;
  j["DBreview"] = db.DBreview;
  j["DBfirst_order"] = db.DBfirst_order;
  j["DBevent_stage_progress"] = db.DBevent_stage_progress;
  j["DBproduct"] = db.DBproduct;
  j["DBitem"] = db.DBitem;
  j["DBincome"] = db.DBincome;
  j["DBpet"] = db.DBpet;
  j["DBupgrade_pet"] = db.DBupgrade_pet;
  // A nickname typed on a phone may hold anything; a broken byte is replaced rather than thrown on.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Gives a complete record or nothing. Values read before a failure stay in the local copy and are
// discarded with it, so a caller never sees a half-filled record.
std::optional<DBManager::LoadedCloudDB> DBManager::FromJson(std::string_view text) {
  const auto parsed = engine::ParseOrderedJson(text);
  if (!parsed) {
    engine::Log::Warning("DBCloudSetting: refused the saved game: it is not JSON");
    return std::nullopt;
  }
  if (!parsed->is_object()) {
    engine::Log::Warning("DBCloudSetting: refused the saved game: it is not a JSON object");
    return std::nullopt;
  }
  LoadedCloudDB loaded;
  // A reference into loaded, so the checks below fill the very object that is returned.
  CloudDB& db = loaded.record;
  Checker check(*parsed);
  loaded.has_nick = check.OptionalString("DBnick", db.DBnick);
  check.Int("DBcash", db.DBcash);
  check.Int("DBpcash", db.DBpcash);
  check.Int("DBgold", db.DBgold);
  check.Int("DBheart", db.DBheart);
  check.Int("DBexp", db.DBexp);
  check.Int("DBlevel", db.DBlevel);
  check.Int("DBupgrade_char", db.DBupgrade_char);
  check.Int("DBupgrade_ticket", db.DBupgrade_ticket);
  check.Int("DBstage_progress", db.DBstage_progress);
  check.Int("DBstage_lock", db.DBstage_lock);
  check.Int("DBmission_lock", db.DBmission_lock);
  check.Int("DBstage_mission_progress", db.DBstage_mission_progress);
  check.Bool("DBreview", db.DBreview);
  check.Int("DBfirst_order", db.DBfirst_order);
  check.Int("DBevent_stage_progress", db.DBevent_stage_progress);
  check.Ints("DBproduct", db.DBproduct);
  check.Ints("DBitem", db.DBitem);
  check.Int("DBincome", db.DBincome);
  check.Ints("DBpet", db.DBpet);
  check.Ints("DBupgrade_pet", db.DBupgrade_pet);
  // One test covers all the calls above, because the checker remembers its first failure and skips
  // the rest.
  if (check.failure()) {
    engine::Log::Warning("DBCloudSetting: refused the saved game: " + *check.failure());
    return std::nullopt;
  }
  return loaded;
}

// Returning from here does not mean that the save is done: SaveToCloud may refuse it or start a
// sign-in instead, and the outcome arrives later as a GameManager flag.
void DBManager::DBCloudSave() {
  UserManager* user = Singleton<UserManager>::Instance();
  DataController* controller = DataController::Instance();
  if (user == nullptr || controller == nullptr) return;
  const std::string text = ToJson(FromUserRecord(*user));
  engine::Log::Debug("SAVE = " + text);
  controller->SaveToCloud(text);
}

void DBManager::DBCloudLoad() {
  DataController* controller = DataController::Instance();
  if (controller == nullptr) return;
  // The manager is looked up again when the text arrives instead of being captured, because the
  // answer comes frames later and the manager may be gone by then.
  controller->LoadFromCloud([](const std::string& text) {
    if (DBManager* db = Singleton<DBManager>::Instance()) db->DBCloudSetting(text);
  });
}

void DBManager::DBCloudSetting(std::string_view stringValue) {
  engine::Log::Info("----------------------");
  const auto loaded = FromJson(stringValue);
  UserManager* user = Singleton<UserManager>::Instance();
  // Both conditions are settled before anything is written, so this exit changes nothing but the
  // error flag.
  if (!loaded || user == nullptr) {
    RaiseCloudError();
    return;
  }
  const CloudDB& db = loaded->record;
  engine::Log::Info(ToJson(db));
  engine::Log::Info(std::string(stringValue));

  {
    // One transaction: a restore interrupted half-way would leave a record that is neither.
    engine::PrefsBatch batch(engine::prefs());
    // Without a nickname in the text DBnick holds only its default, which must not replace the
    // current name.
    if (loaded->has_nick) user->set_nick(db.DBnick);
    user->set_cash(db.DBcash);
    user->set_pcash(db.DBpcash);
    user->set_gold(db.DBgold);
    user->set_heart(db.DBheart);
    user->set_exp(db.DBexp);
    user->set_level(db.DBlevel);
    user->set_upgrade_ticket(db.DBupgrade_ticket);
    user->set_stage_progress(db.DBstage_progress);
    user->set_stage_lock(db.DBstage_lock);
    user->set_mission_lock(db.DBmission_lock);
    user->set_stage_mission_progress(db.DBstage_mission_progress);
    user->set_review_reward(db.DBreview);
    user->set_first_order(db.DBfirst_order);
    user->set_events_stage_progress(db.DBevent_stage_progress);
    for (int i = 0; i < MAX_PRODUCT_ID; ++i) {
      // The new value is stored before the mapping call for the same id, so that call works on the
      // restored product and not on the one it replaces.
      user->SetProductId(i, db.DBproduct[static_cast<std::size_t>(i)]);
      user->UpgradeEquipMappingFromProductId(i);
    }
    for (int i = 0; i < MAX_ITEM_ID; ++i) user->SetItemId(i, db.DBitem[static_cast<std::size_t>(i)]);
    // Set apart from the other numbers, directly before CharacterStatSetting, so that the call
    // finds the restored upgrade_char, products and items already in the record.
    user->set_upgrade_char(db.DBupgrade_char);
    user->CharacterStatSetting();
    user->set_income(db.DBincome);
    for (int i = 0; i < MAX_PET_ID; ++i) {
      user->SetPet(i, db.DBpet[static_cast<std::size_t>(i)]);
      user->SetUpgradePet(i, db.DBupgrade_pet[static_cast<std::size_t>(i)]);
    }
    // The restored record is the device's news for the server: the next daily login uploads it
    // rather than putting the server's older copy over it.
    GameConfigManager::SetDBDataChanged(true);
  }

  engine::Log::Info("end load");
  // The spinner may not exist in the present scene, in which case there is nothing to hide.
  if (auto* spinner = engine::World::Get().FindObjectOfType<ServerManager::LoadingSpinner>()) {
    spinner->ShowLoading(false);
  }
  // Raised last, after the block above has closed the batch, so code that waits for this flag
  // finds the whole restored record and not part of it.
  if (GameManager* game = Game()) game->CloudLoadCompleted = true;
}
