// The saved-game backup: the record written to the games service's saved game and read back, what a
// corrupt or partial saved game does, and the controller's sign-in and busy rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/services/games_service.hpp"
#include "profile/data_controller.hpp"
#include "profile/db_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using engine::services::games;
using engine::services::GamesOutcome;

// What the kitchen and the screens read from the restored values rather than from the preferences.
struct Derived {
  // DerivedOf fills these members by position, so their order must match its list. Two
  // neighbouring int members could be swapped without a compile error.
  std::array<int, 3> fry, boil;
  std::array<int, 2> mixer;
  std::array<int, 5> chair;
  int chef, blender, bottom, kimsoon, food_ppoki;
  int speed, energy, sauce, bonus_gold, slow_motion;
  friend bool operator==(const Derived&, const Derived&) = default;
};

Derived DerivedOf(const UserManager& u) {
  return {u.upgradeFry,           u.upgradeBoil,          u.upgradeMixer,          u.upgradeChair,
          u.upgradeChef,          u.upgradeBlender,       u.upgradeBottomFoodSpace, u.upgradeKimSoonSpace,
          u.upgradeFoodPpoki,     u.charinfo_moving_speed, u.charinfo_enery_up_chance, u.charinfo_magic_sause_chance,
          u.charinfo_bonus_gold,  u.charinfo_slow_motion};
}

// A record with a different value in each of the 21 fields.
DBManager::CloudDB SampleRecord() {
  DBManager::CloudDB db;
  db.DBnick = "Mina";
  db.DBcash = 11;
  db.DBpcash = 12;
  db.DBgold = 45000;
  db.DBheart = 7;
  db.DBexp = 321;
  db.DBlevel = 9;
  db.DBupgrade_char = 4;
  db.DBupgrade_ticket = 30;
  db.DBstage_progress = 57;
  db.DBstage_lock = 90;
  db.DBmission_lock = 2;
  db.DBstage_mission_progress = 3;
  db.DBreview = true;
  db.DBfirst_order = 1;
  db.DBevent_stage_progress = 6;
  // The products cycle through 1, 2, 3, 4, so neighbours differ and a shifted index shows up.
  // Index 11 would get 1 + 11 % 4 = 4 and is then set to 3.
  for (int i = 0; i < DBManager::MAX_PRODUCT_ID; ++i) db.DBproduct[i] = 1 + i % 4;
  db.DBproduct[11] = 3;  // the serving character
  // Items run from 20 upward, out of the products' range, so the two arrays cannot be mistaken for
  // each other.
  for (int i = 0; i < DBManager::MAX_ITEM_ID; ++i) db.DBitem[i] = 20 + i;
  db.DBincome = 123456;
  db.DBpet = {1, 0, 1};
  db.DBupgrade_pet = {2, 0, 5};
  return db;
}

// Puts a record on the device through the setters, the reverse of DBManager::FromUserRecord. A
// field added to the record needs a line here too, or the comparisons after a load will fail or
// miss it.
void Store(UserManager& u, const DBManager::CloudDB& db) {
  u.set_nick(db.DBnick);
  u.set_cash(db.DBcash);
  u.set_pcash(db.DBpcash);
  u.set_gold(db.DBgold);
  u.set_heart(db.DBheart);
  u.set_exp(db.DBexp);
  u.set_level(db.DBlevel);
  u.set_upgrade_char(db.DBupgrade_char);
  u.set_upgrade_ticket(db.DBupgrade_ticket);
  u.set_stage_progress(db.DBstage_progress);
  u.set_stage_lock(db.DBstage_lock);
  u.set_mission_lock(db.DBmission_lock);
  u.set_stage_mission_progress(db.DBstage_mission_progress);
  u.set_review_reward(db.DBreview);
  u.set_first_order(db.DBfirst_order);
  u.set_events_stage_progress(db.DBevent_stage_progress);
  for (int i = 0; i < DBManager::MAX_PRODUCT_ID; ++i) u.SetProductId(i, db.DBproduct[i]);
  for (int i = 0; i < DBManager::MAX_ITEM_ID; ++i) u.SetItemId(i, db.DBitem[i]);
  u.set_income(db.DBincome);
  for (int i = 0; i < DBManager::MAX_PET_ID; ++i) {
    u.SetPet(i, db.DBpet[i]);
    u.SetUpgradePet(i, db.DBupgrade_pet[i]);
  }
  // These two come last because they work out the derived values from what the setters have just
  // stored. Run earlier, they would leave values belonging to the previous record.
  u.ProductIdSetting();
  u.CharacterStatSetting();
}

// The result of a cloud operation is read from three flags on GameManager. A test clears them,
// starts the operation, steps with Settle and then checks which flag was raised.
class CloudSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = Singleton<GameManager>::Instance();
    user = Singleton<UserManager>::Instance();
    db = Singleton<DBManager>::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(db, nullptr);
  }

  DataController& Controller() { return *DataController::Instance(); }

  // The sign-in answers after some frames, hence the half second of stepping. A failed ASSERT here
  // leaves only this helper, and the calling test runs on.
  void SignIn() {
    Controller().Login();
    h.StepSeconds(0.5);
    ASSERT_TRUE(DataController::isAuthenticated());
  }

  bool AnyFlag() const { return game->CloudError || game->CloudSaveCompleted || game->CloudLoadCompleted; }
  // Waits for a flag and also for the controller to be idle, so that the next operation is not
  // turned away as busy. A flag left over from an earlier step would end the wait too soon, so
  // call ClearFlags before each new operation.
  bool Settle() { return h.StepUntil([&] { return AnyFlag() && !Controller().isProcessing; }, 300); }

  // Reads the stored file itself, past the controller, to check the exact bytes. The service must
  // have a path for the saved game, since the result is dereferenced unchecked.
  std::string SavedText() const {
    const auto path = games().SavedGamePath(DataController::m_saveFileName);
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void ClearFlags() { game->CloudError = game->CloudSaveCompleted = game->CloudLoadCompleted = false; }

  Harness h;
  GameManager* game = nullptr;
  UserManager* user = nullptr;
  DBManager* db = nullptr;
};

TEST_F(CloudSaveTest, SaveAndLoadRestoreTheTwentyOneFieldsAndWhatDerivesFromThem) {
  const DBManager::CloudDB saved = SampleRecord();
  Store(*user, saved);
  // Taken before the device is changed, as the reference for the derived values after the load.
  const Derived derived = DerivedOf(*user);
  SignIn();

  db->DBCloudSave();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(game->CloudSaveCompleted);
  EXPECT_FALSE(game->CloudError);

  // The wire form: the 21 keys in field order, exactly the record's text.
  const std::string text = SavedText();
  // Compared as text, so key order and number format count as well as the values.
  EXPECT_EQ(text, DBManager::ToJson(saved));
  const auto parsed = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& item : parsed.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "DBnick", "DBcash", "DBpcash", "DBgold", "DBheart", "DBexp", "DBlevel", "DBupgrade_char",
                      "DBupgrade_ticket", "DBstage_progress", "DBstage_lock", "DBmission_lock",
                      "DBstage_mission_progress", "DBreview", "DBfirst_order", "DBevent_stage_progress",
                      "DBproduct", "DBitem", "DBincome", "DBpet", "DBupgrade_pet"}));
  EXPECT_EQ(parsed["DBreview"], true);
  EXPECT_EQ(parsed["DBproduct"].size(), 35u);

  // Everything changes on the device, including values the backup does not carry.
  DBManager::CloudDB other = SampleRecord();
  other.DBnick = "Other";
  other.DBgold = 1;
  other.DBreview = false;
  other.DBproduct.fill(0);
  // Index 11 and DBupgrade_char are changed along with the other products so that the derived
  // values move too.
  other.DBproduct[11] = 1;
  other.DBupgrade_char = 0;
  other.DBitem.fill(0);
  other.DBpet = {0, 0, 0};
  Store(*user, other);
  // The score and the music option are not among the 21 keys, so the load must leave them as they
  // are set here.
  user->SetStageScore(0, 5, 3);
  user->set_optionMusic(false);
  // Cleared so that a true value after the load can only come from the load.
  GameConfigManager::SetDBDataChanged(false);
  // Guards the test itself: if the derived values had not changed, finding them equal after the
  // load would prove nothing.
  ASSERT_NE(DerivedOf(*user), derived);
  ClearFlags();

  db->DBCloudLoad();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(game->CloudLoadCompleted);
  EXPECT_FALSE(game->CloudError);
  // Reads the whole record back from the user and compares it at once, which covers the plain
  // fields; the derived values need their own check below.
  EXPECT_EQ(DBManager::FromUserRecord(*user), saved);
  EXPECT_TRUE(user->review_reward());
  EXPECT_EQ(DerivedOf(*user), derived);
  EXPECT_EQ(user->GetStageScore(0, 5), 3);
  EXPECT_FALSE(user->optionMusic());
  // The next daily login must not put the server's older record over the restore.
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_TRUE(h.log().Contains("end load"));
}

TEST_F(CloudSaveTest, ACorruptSavedGameChangesNothingAndRaisesTheError) {
  const std::string good = DBManager::ToJson(SampleRecord());
  // Each broken text is the good record with one key altered, so the reported reason can only
  // concern that key.
  const auto with = [&](const std::string& key, const nlohmann::ordered_json& value) {
    auto j = nlohmann::ordered_json::parse(good);
    j[key] = value;
    return j.dump();
  };
  const auto without = [&](const std::string& key) {
    auto j = nlohmann::ordered_json::parse(good);
    j.erase(key);
    return j.dump();
  };
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // Each reason names the field and, for arrays, the count or the index. 3000000000 is a whole
  // number but exceeds the 32-bit maximum of 2147483647, so it is refused for its range and not
  // for its type.
  const std::vector<Case> cases = {
      {"not JSON", "{\"DBnick\": \"Mina\", \"DBcash\": 1", "it is not JSON"},
      {"not an object", "[1, 2, 3]", "it is not a JSON object"},
      {"missing key", without("DBgold"), "DBgold is missing"},
      {"text for a number", with("DBcash", "5"), "DBcash is not a whole number"},
      {"fraction", with("DBexp", 1.5), "DBexp is not a whole number"},
      {"number for the flag", with("DBreview", 1), "DBreview is not true or false"},
      {"number for the nickname", with("DBnick", 7), "DBnick is not a text"},
      {"too large", with("DBgold", 3000000000LL), "DBgold is out of range"},
      {"short products", with("DBproduct", std::vector<int>(34, 1)), "DBproduct has 34 entries, fewer than 35"},
      {"short items", with("DBitem", std::vector<int>(9, 1)), "DBitem has 9 entries, fewer than 10"},
      {"short pets", with("DBpet", std::vector<int>{1, 1}), "DBpet has 2 entries, fewer than 3"},
      {"short pet levels", with("DBupgrade_pet", std::vector<int>{}), "DBupgrade_pet has 0 entries, fewer than 3"},
      {"array of texts", with("DBitem", std::vector<std::string>(10, "x")), "DBitem[0] is not a whole number"},
      {"object for an array", with("DBpet", nlohmann::ordered_json::object()), "DBpet is not an array"},
  };
  // The device record differs from the incoming one in nickname, gold and the first product. A
  // loader that stored fields while still checking them would turn "Keep" into "Mina" before it
  // noticed the missing DBgold, and the comparison would catch it.
  DBManager::CloudDB before = SampleRecord();
  before.DBnick = "Keep";
  before.DBgold = 777;
  before.DBproduct[0] = 5;
  Store(*user, before);
  const Derived derived = DerivedOf(*user);
  GameConfigManager::SetDBDataChanged(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFlags();
    h.log().Clear();
    // Called directly, without sign-in or stepping: the flags are checked straight after, so the
    // decision has to be made within the call.
    db->DBCloudSetting(c.text);
    EXPECT_TRUE(game->CloudError);
    EXPECT_FALSE(game->CloudLoadCompleted);
    EXPECT_TRUE(h.log().Contains(std::string("DBCloudSetting: refused the saved game: ") + c.reason));
    EXPECT_EQ(DBManager::FromUserRecord(*user), before);
    EXPECT_EQ(DerivedOf(*user), derived);
    // A refused record must not mark the local data as changed either.
    EXPECT_FALSE(GameConfigManager::DBDataChanged());
  }
}

TEST_F(CloudSaveTest, CorruptSavedGameThroughTheLoadEndsInTheErrorFlag) {
  SignIn();
  // SaveToCloud stores the text it is given without checking it as a record, which is how a bad
  // one gets into the cloud here. The save therefore succeeds, and the error has to come from the
  // load.
  Controller().SaveToCloud(R"({"DBnick":"x","DBcash":"lots"})");
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(game->CloudSaveCompleted);
  ClearFlags();
  // DBcash is a text in the stored record, so 42 must survive the load.
  user->set_cash(42);
  db->DBCloudLoad();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(game->CloudError);
  EXPECT_FALSE(game->CloudLoadCompleted);
  EXPECT_EQ(user->cash(), 42);
}

TEST_F(CloudSaveTest, NicknameKeyIsOptionalButAnEmptyNicknameIsApplied) {
  user->set_nick("Current");
  auto j = nlohmann::ordered_json::parse(DBManager::ToJson(SampleRecord()));
  // A missing DBgold is refused in the test of corrupt records, but a missing DBnick is accepted:
  // the current nickname stays and the other fields are applied, as the gold shows.
  j.erase("DBnick");
  db->DBCloudSetting(j.dump());
  EXPECT_TRUE(game->CloudLoadCompleted);
  EXPECT_FALSE(game->CloudError);
  EXPECT_EQ(user->nick(), "Current");
  EXPECT_EQ(user->gold(), 45000);

  // A key that is present with an empty text counts as a value and clears the nickname. The erased
  // key is added back at the end of the object, so the load does not depend on key order.
  j["DBnick"] = "";
  db->DBCloudSetting(j.dump());
  EXPECT_EQ(user->nick(), "");
}

TEST_F(CloudSaveTest, EmptyOrUnreadableSavedGameEndsWithTheErrorAndTheNextLoadIsAccepted) {
  // Signs in before any failing outcome is set, because the outcome also decides how a sign-in
  // ends.
  SignIn();
  user->set_gold(5);
  struct Case {
    GamesOutcome outcome;
    const char* line;
  };
  const Case cases[] = {
      {GamesOutcome::NoData, "No Data saved to the cloud"},
      {GamesOutcome::Failed, "Error [Load] opening Saved Game InternalError"},
      {GamesOutcome::ReadFailed, "Error [Load] reading Saved Game InternalError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ClearFlags();
    h.log().Clear();
    // The outcome stays in force until it is set again, so it must be put back to Succeeded before
    // the final save.
    games().SetOutcome(c.outcome);
    db->DBCloudLoad();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(game->CloudError);
    EXPECT_FALSE(game->CloudLoadCompleted);
    EXPECT_TRUE(h.log().Contains(c.line)) << c.line;
    EXPECT_FALSE(h.log().Contains("end load"));
    // Gold stays at 5, while the sample record would bring 45000, so even a partial restore would
    // be seen.
    EXPECT_EQ(user->gold(), 5);
  }

  // After the failures the controller takes the next load.
  games().SetOutcome(GamesOutcome::Succeeded);
  // A save comes first so that there is a record to load. It also shows that the failed loads left
  // the controller free to work.
  Controller().SaveToCloud(DBManager::ToJson(SampleRecord()));
  ASSERT_TRUE(Settle());
  ClearFlags();
  db->DBCloudLoad();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(game->CloudLoadCompleted);
  EXPECT_EQ(user->gold(), 45000);
}

TEST_F(CloudSaveTest, NothingIsSentBeforeTheSignInAndNothingTwiceWhileBusy) {
  // Not signed in: the save only starts the sign-in; the popup's repeated call then saves.
  db->DBCloudSave();
  // Enough time for the sign-in to finish. With no flag raised and no file opened, the first call
  // is shown to have saved nothing.
  h.StepSeconds(0.5);
  EXPECT_FALSE(AnyFlag());
  EXPECT_FALSE(h.log().ContainsSubstring("--- on File Open To Save"));
  ASSERT_TRUE(DataController::isAuthenticated());
  db->DBCloudSave();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(game->CloudSaveCompleted);

  // A load asked for while one is running starts a sign-in instead of a second load.
  ClearFlags();
  h.log().Clear();
  db->DBCloudLoad();
  // No frame runs between the two calls, so the first load is still out when the second arrives.
  db->DBCloudLoad();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(game->CloudLoadCompleted);
  // Thirty more frames give a late second load the chance to appear in the log before the lines
  // are counted.
  h.Step(30);
  std::size_t loads = 0;
  // The comparison adds 1 for each matching line and 0 for the others.
  for (const auto& line : h.log().lines()) loads += line.text == "Loading game progress from the cloud.";
  EXPECT_EQ(loads, 1u);

  // A save asked for while one is out is refused.
  ClearFlags();
  h.log().Clear();
  Controller().SaveToCloud("{\"first\":1}");
  // The two texts differ, so the stored file tells which save went through. The refused one must
  // not replace the first.
  Controller().SaveToCloud("{\"second\":2}");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(h.log().ContainsSubstring("this save is refused"));
  EXPECT_EQ(SavedText(), "{\"first\":1}");
}

TEST_F(CloudSaveTest, FailedSignInRaisesTheError) {
  // Set before Login so that the sign-in itself ends as cancelled. The SignIn helper is no use
  // here, since it asserts success.
  games().SetOutcome(GamesOutcome::Cancelled);
  Controller().Login();
  h.StepSeconds(0.5);
  // A failed sign-in raises the same flag as a failed save or load, so whoever waits on the flags
  // is released in this case too.
  EXPECT_TRUE(game->CloudError);
  EXPECT_TRUE(h.log().Contains("Fail Login"));
  EXPECT_FALSE(DataController::isAuthenticated());
}

}  // namespace
