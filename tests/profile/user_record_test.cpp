// The player record's lasting values: keys, defaults, slot rules, the reset, and the stored id.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "core/bwk_network.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

// Checks the values a player record keeps in the store: what a new installation reads, which keys
// are written, and how setters treat values out of range. The tests go through the record's own
// methods and then often look at the raw keys, so a getter and setter that agree with each other
// on a wrong key still fail. The restart test stands outside this fixture because it needs two
// worlds, one after the other, over one file.
class UserRecordTest : public ::testing::Test {
 protected:
  Harness h;
  UserManager& user = *Singleton<UserManager>::Instance();
  // The same store the record writes to, used to see raw keys and to plant values the setters
  // would not produce.
  engine::Prefs& prefs = engine::prefs();
};

// Nothing is set before the reads, so each expected number is the getter's own default or one
// written while the record was created. The upgrade-screen check passes 7 as its fallback, so a
// result of 0 proves that the key was stored.
TEST_F(UserRecordTest, FreshInstallationReadsTheDefaults) {
  struct Case {
    const char* what;
    std::function<int()> read;
    int expected;
  };
  const Case cases[] = {
      {"level", [&] { return user.level(); }, 1},
      {"gold", [&] { return user.gold(); }, 1000},
      {"diamond", [&] { return user.diamond(); }, 0},
      {"treasures", [&] { return user.heart(); }, 5},
      {"stage_lock", [&] { return user.stage_lock(); }, 60},
      {"hearts", [&] { return user.newHeart(); }, 3},
      {"lastPlayStage", [&] { return user.lastPlayStage(); }, -1},
      {"gameMessageRead", [&] { return user.gameMessageRead(); }, -1},
      {"adFreeItem", [&] { return user.adFreeItem(); }, -1},
      {"lastPlayMusic", [&] { return user.lastPlayMusic(); }, 1},
      {"music", [&] { return int(user.optionMusic()); }, 1},
      {"sound", [&] { return int(user.optionSound()); }, 1},
      {"vibration", [&] { return int(user.optionVibration()); }, 1},
      {"quality", [&] { return int(user.optionGraphicQuality()); }, 1},
      {"firstAppInstalled", [&] { return int(user.firstAppInstalled()); }, 1},
      {"chairs", [&] { return user.GetProductId(2); }, 2},
      {"fryer", [&] { return user.GetProductId(0); }, 1},
      {"signboard", [&] { return user.GetProductId(7); }, 0},
      {"magic sauce", [&] { return user.GetProductId(14); }, 1},
      {"product 34", [&] { return user.GetProductId(34); }, 0},
      {"item 0", [&] { return user.GetItemId(0); }, 3},
      {"item 9", [&] { return user.GetItemId(9); }, 3},
  };
  // The reader runs here, not when the table is built, and the row's name identifies a failure.
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  EXPECT_EQ(user.nick(), "");
  EXPECT_EQ(user.health_time_end(), engine::DateTime::FromCivil(2009, 1, 1));
  // Creating the record clears the upgrade-screen flag in the store.
  EXPECT_EQ(prefs.GetInt("MURVupgrade_screen_on", 7), 0);
}

TEST_F(UserRecordTest, LiveStateStartsAtItsInitialValues) {
  EXPECT_EQ(user.randomGift, -1);
  EXPECT_EQ(user.buyPrevItem, -1);
  EXPECT_TRUE(user.stageClear);
  EXPECT_TRUE(user.ranking_reward);
  EXPECT_EQ(user.showInterAd, 5);
  EXPECT_EQ(user.showRewardAd, 10);
  EXPECT_EQ(user.unlockStageUsingDia, 1);
  EXPECT_EQ(user.mission_limit.size(), 51u);
  // The 51 limits have indices 0 to 50, and the last one equals the size of the score table
  // checked next.
  EXPECT_EQ(user.mission_limit.back(), 5000);
  EXPECT_EQ(user.stage_scores.size(), 5000u);
  // Slot 8 starts with a skill level of 10, but that alone does not make the character usable.
  EXPECT_EQ(user.characters[8].skill_levels[0], 10);
  EXPECT_EQ(user.characters[8].status(), CharInfo::kNotUsable);
}

// Writes through one world, closes it, and reads through a second one opened on the same file.
TEST(UserRecordRestart, KeysAndValuesSurviveARestartOfTheStore) {
  std::string dir_pattern = (std::filesystem::temp_directory_path() / "dorvana-record-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer and
  // not a constant.
  const std::filesystem::path dir = ::mkdtemp(dir_pattern.data());
  const auto file = dir / "prefs.db";
  engine::Log::SetEcho(false);
  // Both worlds get the same file and the same fixed time, so stored dates can be compared
  // exactly.
  auto open_world = [&] {
    engine::WorldOptions options;
    options.prefs = engine::Prefs::OpenFile(file);
    options.clock = std::make_unique<engine::ManualClock>(engine::DateTime::FromCivil(2026, 3, 1, 9));
    return std::make_unique<engine::World>(std::move(options));
  };
  {
    // The block destroys the first world before the second opens, so what is read later comes from
    // the file. The record reference ends with it and is fetched again below.
    auto world = open_world();
    UserManager& user = *Singleton<UserManager>::Instance();
    user.set_nick("Dana");
    user.set_gold(4321);
    user.set_optionMusic(false);
    user.SetProductId(7, 3);
    user.SetProductId(34, 2);
    user.SetItemId(4, 9);
    user.SetFavoriteItem(4, true);
    user.SetPet(1, 1);
    user.SetStageScore(0, 5, 3);
    user.SetStageScore(0, 123, 2);
    user.IncreaseTryCount(7);
    // The second argument is in minutes: 09:00 plus 30 is the 09:30 expected after the restart.
    // The call also sets the delivery flag.
    user.SetDeliveryTime(3, 30);
    user.set_free_item_time_end(engine::DateTime::FromCivil(2026, 3, 2, 10, 15, 30));
  }
  {
    auto world = open_world();
    engine::Prefs& prefs = engine::prefs();
    // These key names are what existing stores contain. Renaming one would make its saved value
    // read as the default.
    EXPECT_EQ(prefs.GetString("MURVnick"), "Dana");
    EXPECT_EQ(prefs.GetInt("MURVgold"), 4321);
    // With -1 as the fallback, 0 means that "off" was saved and not that the key is missing.
    EXPECT_EQ(prefs.GetInt("MURVmusic_enabled", -1), 0);
    EXPECT_EQ(prefs.GetInt("MURVproduct07"), 3);
    EXPECT_EQ(prefs.GetInt("MURVproduct34"), 2);
    EXPECT_EQ(prefs.GetInt("MURVitem04"), 9);
    EXPECT_EQ(prefs.GetInt("MURVfavorite_item_04"), 1);
    EXPECT_EQ(prefs.GetInt("MURVpet01"), 1);
    EXPECT_EQ(prefs.GetInt("0MURVsu_stage_scores_05"), 3);
    // Stage numbers are padded to two digits and longer ones are written in full: 05, but 123.
    EXPECT_EQ(prefs.GetInt("0MURVsu_stage_scores_123"), 2);
    // This key takes the number without padding, 7 and not 07. The same holds for deliver_id_3,
    // while the delivery flag uses 03.
    EXPECT_EQ(prefs.GetInt("MURVtry_stage_7"), 1);
    EXPECT_EQ(prefs.GetInt("MURVsu_delivery_product_id_03"), 1);
    EXPECT_TRUE(prefs.HasKey("MURVdeliver_id_3"));

    UserManager& user = *Singleton<UserManager>::Instance();
    EXPECT_EQ(user.nick(), "Dana");
    EXPECT_FALSE(user.optionMusic());
    EXPECT_TRUE(user.IsFavoriteItem(4));
    EXPECT_EQ(user.GetStageScore(0, 123), 2);
    // The moment of arrival is stored, not the minutes left, so a restart does not start the wait
    // again.
    EXPECT_EQ(user.GetDeliveryTime(3), engine::DateTime::FromCivil(2026, 3, 1, 9, 30));
    EXPECT_EQ(user.free_item_time_end(), engine::DateTime::FromCivil(2026, 3, 2, 10, 15, 30));
  }
  // The directory goes last, after both worlds that used the file are closed.
  std::filesystem::remove_all(dir);
}

TEST_F(UserRecordTest, CountersKeepTheirBounds) {
  user.set_lastPlayStage(12);
  user.set_stage_progress(7);
  // The cap is applied on reading: the getter returns the progress of 7 while the store still
  // holds 12.
  EXPECT_EQ(user.lastPlayStage(), 7);
  EXPECT_EQ(prefs.GetInt("MURVlast_play_stage"), 12);

  user.IncNewHeart();
  // Three is both the default and the ceiling, so adding one changes nothing. Below, taking one
  // from zero stays at zero.
  EXPECT_EQ(user.newHeart(), 3);
  user.set_newHeart(0);
  user.DecNewHeart();
  EXPECT_EQ(user.newHeart(), 0);
  user.IncNewHeart();
  EXPECT_EQ(user.newHeart(), 1);
  user.SetMaxNewHeart();
  EXPECT_EQ(user.newHeart(), 3);

  user.AddItemId(4, -1);
  // The change is added to the default when nothing is stored: 3 - 1 = 2, and the result is then
  // written.
  EXPECT_EQ(prefs.GetInt("MURVitem04"), 2);
  user.add_cash(-5);
  user.add_pcash(2);
  // diamond is the sum of both balances, -5 + 2 = -3, and is not held at zero.
  EXPECT_EQ(user.diamond(), -3);
}

// Level 0 needs 100, so 99 gives 99 and 150 is held at 100. Levels outside the table give 0
// whatever the exp.
TEST_F(UserRecordTest, ExperiencePercentage) {
  struct Case {
    int level, exp, expected;
  };
  const Case cases[] = {
      {90, 0, 0}, {120, 50, 0}, {-1, 50, 0},  // outside the level table
      {0, 100, 100}, {0, 150, 100},           // the level's need is met
      {1, 66, 33}, {0, 0, 0}, {0, 99, 99},
  };
  for (const Case& c : cases) {
    user.set_level(c.level);
    user.set_exp(c.exp);
    EXPECT_EQ(user.GetExpPercentage(), c.expected) << "level " << c.level << " exp " << c.exp;
  }
}

// Product 35, item -1 and pet 3 lie just outside their tables. A refused write leaves no key, and
// a refused read gives 0 or false.
TEST_F(UserRecordTest, SlotsOutsideTheirTablesAreRefused) {
  h.log().Clear();
  user.SetProductId(35, 4);
  user.SetItemId(-1, 4);
  user.SetPet(3, 1);
  EXPECT_FALSE(prefs.HasKey("MURVproduct35"));
  EXPECT_FALSE(prefs.HasKey("MURVitem-1"));
  EXPECT_FALSE(prefs.HasKey("MURVpet03"));
  EXPECT_EQ(user.GetProductId(40), 0);
  EXPECT_EQ(user.GetItemId(10), 0);
  EXPECT_FALSE(user.IsFavoriteItem(12));
  // Three refused writes and three refused reads make six warnings, so reads are reported too.
  EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 6u);
}

TEST_F(UserRecordTest, ValuesFromAnswersAreClampedWhereTheyIndex) {
  user.set_stage_progress(9000);
  user.set_mission_lock(77);
  user.gm_item_index = 12;
  // The progress may reach 5000, the size of the score table, so it serves as a count or end and
  // is not itself a valid index. The other two limits are last indices: 50 for the mission limits
  // and 9 for the items.
  EXPECT_EQ(user.ClampedStageProgress(), 5000);
  EXPECT_EQ(user.ClampedMissionLock(), 50);
  EXPECT_EQ(user.ClampedGmItemIndex(), 9);
  user.set_stage_progress(-4);
  user.set_mission_lock(-1);
  user.gm_item_index = -3;
  EXPECT_EQ(user.ClampedStageProgress(), 0);
  EXPECT_EQ(user.ClampedMissionLock(), 0);
  EXPECT_EQ(user.ClampedGmItemIndex(), 0);
  // The stored values stay as they came, for uploads and backups.
  EXPECT_EQ(user.stage_progress(), -4);
}

// Both groups are moved off their defaults before the reset, otherwise a value that was wrongly
// kept or wrongly cleared would look right.
TEST_F(UserRecordTest, ResetKeepsIdentityLanguageFavouritesScoresAndTries) {
  user.set_uid("abc123");
  user.set_language(2);
  user.set_nick("Dana");
  user.set_gold(5);
  user.set_stage_progress(40);
  user.set_stage_lock(80);
  user.set_optionSound(false);
  user.set_daily_free_item(2);
  user.set_newHeart(1);
  user.SetFavoriteItem(2, true);
  user.SetStageScore(0, 3, 3);
  user.IncreaseTryCount(3);
  user.SetPet(0, 1);
  // This stores the product value together with a pending delivery, so the reset has a value, a
  // flag and a date to remove.
  user.SetProductIdWithDeliveryTime(5, 2, 60);
  user.SetItemId(6, 0);
  user.FullHealth();

  user.ResetPrefs();

  // The reset writes a name of its own, unlike a fresh installation, where the nick is empty.
  EXPECT_EQ(user.nick(), "plonk");
  EXPECT_EQ(user.gold(), 1000);
  EXPECT_EQ(user.heart(), 5);
  // The key itself is removed, not set to zero, so later reads fall back to the default.
  EXPECT_FALSE(prefs.HasKey("MURVstage_progress"));
  EXPECT_EQ(user.stage_lock(), 60);
  EXPECT_TRUE(user.optionSound());
  EXPECT_FALSE(prefs.HasKey("MURVhealth_time_end"));
  EXPECT_EQ(user.GetPet(0), 0);
  EXPECT_EQ(user.GetProductId(5), 1);
  EXPECT_FALSE(user.IsDeliveryProductId(5));
  EXPECT_FALSE(prefs.HasKey("MURVdeliver_id_5"));
  EXPECT_EQ(user.GetItemId(6), 3);

  EXPECT_EQ(user.uid(), "abc123");
  EXPECT_EQ(user.language(), 2);
  // The daily item and the hearts survive as well, although the test's name does not list them.
  EXPECT_EQ(user.daily_free_item(), 2);
  EXPECT_EQ(user.newHeart(), 1);
  EXPECT_TRUE(user.IsFavoriteItem(2));
  EXPECT_EQ(user.GetStageScore(0, 3), 3);
  EXPECT_EQ(user.GetTryCount(3), 1);
}

TEST_F(UserRecordTest, ServerIdIsStoredButNeverLoggedAndControlCharactersAreRefused) {
  h.log().Clear();
  EXPECT_TRUE(user.SetId("5f1e-secret-id"));
  EXPECT_EQ(user.uid(), "5f1e-secret-id");
  // Setting the same id again must still pass the new token on, so SetId may not return early when
  // the id is unchanged. The headers are compared as a whole: exactly one, with the latest token.
  user.access_token = "token-2";
  EXPECT_TRUE(user.SetId("5f1e-secret-id"));
  auto& network = *Singleton<Brasswick::BWKNetwork>::Instance();
  EXPECT_EQ(network.uid, "5f1e-secret-id");
  EXPECT_EQ(network.customHeaders, (engine::net::Headers{{"X-bwk-access-token", "token-2"}}));

  EXPECT_FALSE(user.SetId("evil\r\nX-Injected: 1"));
  // The length is given because building from the bare literal would stop at the NUL and pass the
  // harmless "nul".
  EXPECT_FALSE(user.SetId(std::string("nul\0id", 6)));
  // A refused id changes neither the record nor the network object, so the two stay in step.
  EXPECT_EQ(user.uid(), "5f1e-secret-id");
  EXPECT_EQ(network.uid, "5f1e-secret-id");
  // Both the accepted id and its repeat contain "secret", so one search covers them. The two
  // warnings belong to the two refused ids.
  for (const auto& line : h.log().lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
  EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 2u);
}

// SetStageScore ignores a lower score, so 1 after 2 leaves 2. InitStageScore overwrites, even with
// 0.
TEST_F(UserRecordTest, StageScoresKeepTheBestAndTriesCount) {
  user.SetStageScore(0, 5, 2);
  user.SetStageScore(0, 5, 1);
  EXPECT_EQ(user.GetStageScore(0, 5), 2);
  user.InitStageScore(0, 5, 0);
  EXPECT_EQ(user.GetStageScore(0, 5), 0);
  EXPECT_EQ(user.GetStageScore(1, 5), 0);

  EXPECT_EQ(user.GetTryCount(10001), 0);
  // Tries are counted for stage numbers past the 5000 entries of the score table, so that bound
  // does not apply here.
  user.IncreaseTryCount(10001);
  user.IncreaseTryCount(10001);
  EXPECT_EQ(prefs.GetInt("MURVtry_stage_10001"), 2);
  user.ClearTryCount(10001);
  // Clearing removes the key, and the count then reads 0 as for a stage never tried.
  EXPECT_FALSE(prefs.HasKey("MURVtry_stage_10001"));
  EXPECT_EQ(user.GetTryCount(10001), 0);
}

TEST_F(UserRecordTest, DeliveryTimes) {
  user.SetDeliveryProductId(4, true);
  // A flag set without a time gives the default date, which reads as long past.
  EXPECT_EQ(user.GetDeliveryTime(4), engine::DateTime::FromCivil(2009, 1, 1));

  // Zero minutes still marks a delivery as pending, with an arrival time equal to now.
  user.SetDeliveryTime(6, 0);
  EXPECT_TRUE(user.IsDeliveryProductId(6));
  EXPECT_EQ(user.GetDeliveryTime(6), engine::clock().Now());

  // Passing false stores the new value and drops the pending flag in one call.
  user.SetProductIdWithDelivery(6, 3, false);
  EXPECT_EQ(user.GetProductId(6), 3);
  EXPECT_FALSE(user.IsDeliveryProductId(6));
}

// The bad text is planted through the store directly. Each read that falls back to the default
// date logs its own warning.
TEST_F(UserRecordTest, AStoredDateThatDoesNotParseReadsAsTheDefaultDate) {
  prefs.SetString("MURVfree_dia_time_end", "31/12/2030 25h");
  prefs.SetString("MURVdeliver_id_2", "garbage");
  h.log().Clear();
  EXPECT_EQ(user.free_dia_time_end(), engine::DateTime::FromCivil(2009, 1, 1));
  EXPECT_EQ(user.GetDeliveryTime(2), engine::DateTime::FromCivil(2009, 1, 1));
  EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 2u);
}

TEST_F(UserRecordTest, PublicProfileSummary) {
  user.set_level(7);
  user.set_stage_progress(12);
  // With no character equipped, C, L and S are left out instead of being sent empty. The
  // comparison is on exact text, so member order matters.
  EXPECT_EQ(user.MakeKakaoPublicData(), R"({"UL":7,"P":12})");
  user.characters[3].equip = 1;
  user.characters[3].level = 4;
  user.characters[3].skill_levels = {1, 2, 0, 0, 5};
  // Skill levels are written as strings, while the level and the other members are numbers.
  EXPECT_EQ(user.MakeKakaoPublicData(), R"({"UL":7,"P":12,"C":3,"L":4,"S":["1","2","0","0","5"]})");
}

}  // namespace
