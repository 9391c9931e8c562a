// The game state: its starting values, the server-corrected clock, the server address and the pet formulas.
#include <gtest/gtest.h>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/world.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

// Tests the GameManager singleton through a fixture whose Harness supplies the clock and the
// settings. GoogleTest builds a new fixture object for each test, so h is set up before the test
// body runs and torn down after it, and gm() fetches the singleton only when a test asks for it.
// Tests change the inputs through the harness, the GameConfigManager singleton or the stored
// preferences, then read the results back from the game state.
class GameManagerTest : public ::testing::Test {
 protected:
  GameManager& gm() { return *Singleton<GameManager>::Instance(); }
  Harness h;
};

TEST_F(GameManagerTest, AFreshStateHoldsTheStartingValues) {
  GameManager& g = gm();
  EXPECT_EQ(g.free_stage, -1);
  EXPECT_EQ(g.rankingLoadedStage, -1);
  EXPECT_EQ(g.continue_count, 1);
  EXPECT_EQ(g.sub_serve, 1);
  EXPECT_EQ(g.upgradePopupTab, 1);
  EXPECT_TRUE(g.AdmobOn);
  EXPECT_TRUE(g.is_friend_human);
  EXPECT_TRUE(g.AppOpenPage.empty());
  EXPECT_EQ(GameManager::MAX_STAGES, 5000);
  EXPECT_EQ(g.preset_item.size(), 5u);
  EXPECT_EQ(g.rankingListNick.size(), 11u);
  EXPECT_EQ(g.rankingListScore.size(), 11u);
  EXPECT_EQ(g.score2.size(), 600u);
  EXPECT_EQ(g.stageType, Brasswick::kNormal);
  EXPECT_EQ(g.storeType, StoreType::kPPoki);
  EXPECT_EQ(g.mission_failed_type, _Mission_Failed_Type::SHORTFALL_SCORE);
  EXPECT_EQ(g.multiLang, GameManager::AMERICAN_LANG);
  EXPECT_LT(g.event_bonus_cash_end, engine::DateTime());  // the smallest date, before the stored default
  // The year narrows the check above, which would also hold for other dates before the default
  // one.
  EXPECT_EQ(g.event_bonus_cash_end.Year(), 1);
  EXPECT_EQ(g.UpgradeFamilies().size(), 31u);
  for (GameManager::UpgradeFamily* family : g.UpgradeFamilies()) EXPECT_EQ(family->size(), 7u);
  EXPECT_EQ(g.stage_gamble_items.size(), 8u);
  // The eight slots exist from the start while slot 0 holds no reward, so the size does not tell
  // whether a roulette has been filled.
  EXPECT_FALSE(g.stage_gamble_items[0].has_value());
}

TEST_F(GameManagerTest, NowFollowsTheConfiguredServerOffset) {
  // Taken once and compared for exact equality later, so the harness clock must not move between
  // the calls.
  const engine::DateTime device_now = h.clock().Now();
  EXPECT_EQ(gm().Now(), device_now);
  // Set after Now() has already been called once, which shows that a changed offset takes effect
  // on the next call. 3600 seconds moves both the local and the UTC time by one hour.
  Singleton<GameConfigManager>::Instance()->serverTimeDiff = engine::TimeSpan::FromSeconds(3600);
  EXPECT_EQ(gm().Now(), device_now.AddHours(1));
  EXPECT_EQ(gm().UtcNow(), h.clock().UtcNow().AddHours(1));
}

TEST_F(GameManagerTest, ServerAddressComesFromTheSetting) {
  h.settings().Set("server_url", "http://127.0.0.1:9000/MURV/");
  EXPECT_EQ(GameManager::kServerUrl(), "http://127.0.0.1:9000/MURV/");
  // The same address without its closing slash must give the same result, ending in a single
  // slash. The second Set also shows that a changed setting is picked up by the next call.
  h.settings().Set("server_url", "http://127.0.0.1:9000/MURV");
  EXPECT_EQ(GameManager::kServerUrl(), "http://127.0.0.1:9000/MURV/");
}

TEST_F(GameManagerTest, PetFormulasByLevelClampedToTheTable) {
  struct Case {
    int level;
    float ice, eating, alarm, charging;
    int gold;
  };
  // Levels 0 to 4 are listed one by one because the values step at different levels: charging time
  // drops at 1 and again at 4, the three skill times change at 2, and gold rises at 3.
  const Case cases[] = {
      {0, 5.0f, 0.5f, 2.0f, 60.0f, 1},     {1, 5.0f, 0.5f, 2.0f, 59.0f, 1},
      {2, 5.5f, 0.48f, 2.5f, 59.0f, 1},    {3, 5.5f, 0.48f, 2.5f, 59.0f, 2},
      {4, 5.5f, 0.48f, 2.5f, 58.0f, 2},    {48, 13.0f, 0.18f, 10.0f, 44.0f, 17},
      // Stored levels come from outside: beyond the table they read as its ends.
      {-3, 5.0f, 0.5f, 2.0f, 60.0f, 1},    {500, 13.0f, 0.18f, 10.0f, 44.0f, 17},
  };
  const GameManager& g = gm();
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(g.PetIceTimeAt(c.level), c.ice) << c.level;
    EXPECT_FLOAT_EQ(g.PetEatingSpeedUpTimeAt(c.level), c.eating) << c.level;
    EXPECT_FLOAT_EQ(g.PetAlarmTimeAt(c.level), c.alarm) << c.level;
    EXPECT_FLOAT_EQ(GameManager::ChargingTimeAt(c.level), c.charging) << c.level;
    EXPECT_EQ(GameManager::PetGoldAt(c.level), c.gold) << c.level;
  }
  // Reads the table itself. Index 47 holds 16, while level 48 gives an ice time of 13 above, so
  // the level is not simply an index into this table plus one.
  EXPECT_FLOAT_EQ(g.ice_skill[47], 16.0f);
  EXPECT_FLOAT_EQ(g.ice_skill[46], 15.0f);
}

TEST_F(GameManagerTest, EachSkillReadsItsOwnPetsLevel) {
  // Pet levels are kept by the player record; pet 0 ice, pet 1 eating, pet 2 alarm.
  engine::prefs().SetInt("MURVupgradePet00", 2);
  // Level 48 is far from the levels of the other two pets: eating time read from either of them
  // would be 0.48 instead of 0.18.
  engine::prefs().SetInt("MURVupgradePet01", 48);
  engine::prefs().SetInt("MURVupgradePet02", 4);
  const GameManager& g = gm();
  EXPECT_FLOAT_EQ(g.GetPetIceTime(), 5.5f);
  EXPECT_FLOAT_EQ(g.GetPetEatingSpeedUpTime(), 0.18f);
  EXPECT_FLOAT_EQ(g.GetPetAlarmTime(), 2.5f);
  // The argument is a pet number, not a level. Pet 1 stands at level 48, which gives 44, and pet 2
  // at level 4, which gives 2 gold.
  EXPECT_FLOAT_EQ(g.GetChargingTime(1), 44.0f);
  EXPECT_EQ(g.GetPetGold(2), 2);
  EXPECT_EQ(g.GetPetGold(7), 1);  // no such pet: level 0
}

}  // namespace
