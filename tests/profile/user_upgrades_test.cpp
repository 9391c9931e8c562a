// Upgrade levels mirrored into the kitchen's equipment, and the store grants by product id.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/constants.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

// Members initialise in declaration order, so the harness is built before the two singletons are
// fetched; keep h first. The tests reach both singletons through these references.
class UserUpgradesTest : public ::testing::Test {
 protected:
  Harness h;
  UserManager& user = *Singleton<UserManager>::Instance();
  GameManager& game = *Singleton<GameManager>::Instance();
};

// One call to ProductIdSetting has to fill the mirrors from the starting levels. main_serve is set
// to 5 beforehand so that the 0 expected below shows the pass wrote it, and the log is cleared so
// that only lines from the pass are counted.
TEST_F(UserUpgradesTest, FreshInstallationAfterOneFullPass) {
  game.main_serve = 5;
  h.log().Clear();
  user.ProductIdSetting();
  EXPECT_EQ(user.upgradeFry, (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(user.upgradeBoil, (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(user.upgradeMixer, (std::array<int, 2>{1, 0}));
  EXPECT_EQ(user.upgradeChair, (std::array<int, 5>{1, 1, 0, 0, 0}));
  // Counts the chair places that hold at least one chair: {1, 1, 0, 0, 0} gives 2.
  EXPECT_EQ(user.upgradeChairCount, 2);
  for (int v : {user.upgradeBlender, user.upgradeBottomFoodSpace, user.upgradeKimSoonSpace, user.upgradeChef,
                user.upgradePpoki, user.upgradeFishCake, user.upgradeMagicSauce})
    EXPECT_EQ(v, 1);
  for (int v : {user.upgradeTree, user.upgradeSignboard, user.upgradeAlarm, user.upgradeFoodPpoki,
                user.upgradeFoodSoondae, user.upgradeFoodBoil_Food_1, game.main_serve})
    EXPECT_EQ(v, 0);
  EXPECT_TRUE(h.log().Contains("UpgradeEquipMappingFromProductId Error 34"));
  // Together with the line above, this pins the log to exactly one message, for product 34.
  // Another product id without a mapping would add a line and fail here.
  EXPECT_EQ(h.log().lines().size(), 1u);
}

// While a delivery is pending the mirror shows one level less than the stored one, so level 3 on
// its way reads as 2. Each step sets the level, maps that one product and then reads its mirror.
TEST_F(UserUpgradesTest, MirrorsShowTheLevelBeforeAPendingDelivery) {
  user.SetProductIdWithDelivery(Constants::UPGRADE_BLENDER, 3, true);
  user.UpgradeEquipMappingFromProductId(Constants::UPGRADE_BLENDER);
  EXPECT_EQ(user.upgradeBlender, 2);

  // Level 0 with a delivery pending would come to -1 by the same rule; the mirror has to stop at
  // 0.
  user.SetProductIdWithDelivery(Constants::UPGRADE_FRY_1, 0, true);
  user.UpgradeEquipMappingFromProductId(Constants::UPGRADE_FRY_1);
  EXPECT_EQ(user.upgradeFry[1], 0);

  // Seven chairs with one still on its way leave six to spread over five places: one each, and the
  // sixth goes to the first place.
  user.SetProductIdWithDeliveryTime(Constants::UPGRADE_CHAIR, 7, 30);
  user.UpgradeEquipMappingFromProductId(Constants::UPGRADE_CHAIR);
  EXPECT_EQ(user.upgradeChair, (std::array<int, 5>{2, 1, 1, 1, 1}));  // six chairs until delivered

  // Only the pending flag changes here, not the level. The mirror follows after the next mapping
  // call and shows all seven: one each, with the two left over on the first two places.
  user.SetDeliveryProductId(Constants::UPGRADE_CHAIR, false);
  user.UpgradeEquipMappingFromProductId(Constants::UPGRADE_CHAIR);
  EXPECT_EQ(user.upgradeChair, (std::array<int, 5>{2, 2, 1, 1, 1}));
  // Seven chairs still give 5, because the count is of places in use and there are five of them.
  EXPECT_EQ(user.upgradeChairCount, 5);
}

TEST_F(UserUpgradesTest, LevelsAreCappedInTheirMirrorsAndStoredAsTheyCame) {
  // The mirror is a function rather than a value because it has to be read after the mapping has
  // run for that case.
  struct Case {
    int product, level;
    std::function<int()> mirror;
    int expected;
  };
  // Each row gives a raw level and what its mirror should show, below zero as well as above the
  // cap. The chair rows read single places: 20 chairs over five places put 4 on the last, and a
  // huge level stops at 6 on the first. The clock's 40 row leaves 8 in main_serve, so the -2 row
  // after it has something to bring down to 0.
  const Case cases[] = {
      {Constants::UPGRADE_FRY, 9, [&] { return user.upgradeFry[0]; }, 7},
      {Constants::UPGRADE_BOIL_2, 12, [&] { return user.upgradeBoil[2]; }, 7},
      {Constants::UPGRADE_MIXER, 8, [&] { return user.upgradeMixer[0]; }, 6},
      {Constants::UPGRADE_MIXER_1, -4, [&] { return user.upgradeMixer[1]; }, 0},
      {Constants::UPGRADE_CHEF, 99, [&] { return user.upgradeChef; }, 6},
      {Constants::UPGRADE_BLENDER, 50, [&] { return user.upgradeBlender; }, 7},
      {Constants::UPGRADE_BOTTOM_SPACE, 9, [&] { return user.upgradeBottomFoodSpace; }, 4},
      {Constants::UPGRADE_PPOKI_SPEED, 1000, [&] { return user.upgradePpoki; }, 6},
      {Constants::UPGRADE_PPOKI, 5, [&] { return user.upgradeFoodPpoki; }, 3},
      {Constants::UPGRADE_BOIL_FOOD_1, 3, [&] { return user.upgradeFoodBoil_Food_1; }, 3},
      {Constants::UPGRADE_CLOCK, 40, [&] { return game.main_serve; }, 8},
      {Constants::UPGRADE_CLOCK, -2, [&] { return game.main_serve; }, 0},
      {Constants::UPGRADE_SIGNBOARD, 12, [&] { return user.upgradeSignboard; }, 12},
      {Constants::UPGRADE_CHAIR, 1000000, [&] { return user.upgradeChair[0]; }, 6},
      {Constants::UPGRADE_CHAIR, 0, [&] { return user.upgradeChairCount; }, 0},
      {Constants::UPGRADE_CHAIR, 20, [&] { return user.upgradeChair[4]; }, 4},
  };
  // The cases share one user and run in order without a reset; each writes its own product's level
  // before mapping it.
  for (const Case& c : cases) {
    user.SetProductId(c.product, c.level);
    user.UpgradeEquipMappingFromProductId(c.product);
    EXPECT_EQ(c.mirror(), c.expected) << "product " << c.product << " level " << c.level;
    // The cap applies to the mirror alone: a chef level of 99 shows as 6 but is still stored as
    // 99.
    EXPECT_EQ(user.GetProductId(c.product), c.level);
  }
}

// Names are matched with their case, and an unknown name gives 0, which is why "Character" fails
// where "character" gives 11.
TEST_F(UserUpgradesTest, ProductIdsByName) {
  EXPECT_EQ(UserManager::GetProductIdFromName("character"), 11);
  EXPECT_EQ(UserManager::GetProductIdFromName("magic_sauce"), 14);
  EXPECT_EQ(UserManager::GetProductIdFromName("kimsoon_space"), 4);
  EXPECT_EQ(UserManager::GetProductIdFromName("alarm"), 10);
  EXPECT_EQ(UserManager::GetProductIdFromName("Character"), 0);
  EXPECT_EQ(UserManager::GetProductIdFromName("pet"), 0);
}

struct Balance {
  int cash, pcash, gold, cards, first_order;
  std::array<int, 10> items;
};

// The braces fill Balance by position, so their order must follow its declaration; cards comes
// from upgrade_ticket. The items start at zero and are then read for ids 0 to 9.
Balance Read(const UserManager& u) {
  Balance b{u.cash(), u.pcash(), u.gold(), u.upgrade_ticket(), u.first_order(), {}};
  for (int i = 0; i < 10; ++i) b.items[i] = u.GetItemId(i);
  return b;
}

TEST_F(UserUpgradesTest, StoreGrantsByProductId) {
  struct Case {
    const char* sku;
    int cash, gold, cards, first_order;
    std::array<int, 10> items;  // added to 3 of each
  };
  // Amounts are what a purchase adds, not the resulting balance. The last four rows are ids that
  // must change nothing, among them an upper-case spelling and the empty string.
  const Case cases[] = {
      {"cooking.murv.diamond5", 5, 0, 0, 0, {}},
      {"cooking.murv.diamond15", 17, 0, 0, 0, {}},
      {"cooking.murv.diamond50", 30, 0, 0, 0, {}},
      {"cooking.murv.diamond150", 65, 0, 0, 0, {}},
      {"cooking.murv.diamond250", 150, 0, 0, 0, {}},
      {"cooking.murv.diamond500", 450, 0, 0, 0, {}},
      {"cooking.murv.diamond1000", 1000, 0, 0, 0, {}},
      {"cooking.murv.gold5", 0, 5000, 0, 0, {}},
      {"cooking.murv.gold15", 0, 16000, 0, 0, {}},
      {"cooking.murv.gold50", 0, 30000, 0, 0, {}},
      {"cooking.murv.gold150", 0, 70000, 0, 0, {}},
      {"cooking.murv.gold250", 0, 170000, 0, 0, {}},
      {"cooking.murv.gold500", 0, 470000, 0, 0, {}},
      {"cooking.murv.start", 70, 70000, 0, 1, {}},
      {"cooking.murv.ticket1", 0, 0, 20, 0, {}},
      {"cooking.murv.ticket2", 0, 0, 35, 0, {}},
      {"cooking.murv.ticket3", 0, 20000, 80, 0, {}},
      {"cooking.murv.ticket4", 0, 70000, 250, 0, {}},
      {"cooking.murv.ticket5", 0, 120000, 550, 0, {}},
      {"cooking.murv.ticket6", 0, 250000, 1200, 0, {}},
      {"cooking.murv.item1", 0, 0, 0, 0, {0, 0, 0, 10, 0, 10, 0, 0, 0, 0}},
      {"cooking.murv.item2", 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 30, 30, 0, 0}},
      {"cooking.murv.item3", 0, 0, 0, 0, {0, 0, 30, 40, 0, 0, 0, 0, 0, 0}},
      {"cooking.murv.item4", 0, 0, 0, 0, {30, 0, 20, 0, 0, 0, 0, 0, 0, 0}},
      {"cooking.murv.item5", 0, 0, 0, 0, {0, 20, 0, 0, 30, 0, 0, 0, 0, 0}},
      {"cooking.murv.item6", 0, 0, 0, 0, {30, 0, 30, 30, 0, 30, 30, 30, 0, 0}},
      {"cooking.murv.item7", 0, 0, 0, 0, {35, 35, 35, 35, 35, 35, 35, 35, 0, 0}},
      {"cooking.murv.item8", 0, 0, 0, 0, {100, 100, 100, 100, 100, 100, 100, 100, 0, 0}},
      {"cooking.murv.special", 0, 0, 0, 0, {}},
      {"cooking.murv.very.special", 0, 0, 0, 0, {}},
      {"COOKING.MURV.DIAMOND5", 0, 0, 0, 0, {}},
      {"", 0, 0, 0, 0, {}},
  };
  // Preferences are wiped before each purchase so that grants do not pile up. The checks then
  // count from the starting balance of 1000 gold, 3 of each item and 0 of the rest: the start pack
  // must read 71000 gold, and item3 must leave 33 of item 2 and 43 of item 3.
  for (const Case& c : cases) {
    engine::prefs().DeleteAll();
    user.userPurchase(c.sku);
    const Balance b = Read(user);
    EXPECT_EQ(b.cash, c.cash) << c.sku;
    EXPECT_EQ(b.pcash, 0) << c.sku;
    EXPECT_EQ(b.gold, 1000 + c.gold) << c.sku;
    EXPECT_EQ(b.cards, c.cards) << c.sku;
    EXPECT_EQ(b.first_order, c.first_order) << c.sku;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b.items[i], 3 + c.items[i]) << c.sku << " item " << i;
  }
}

// Without a wipe between purchases the amounts add up: 3 + 17 is 20 cash, then two start packs of
// 70 make 160, and 1000 gold plus twice 70000 makes 141000. first_order stays at 1 after the
// second pack, so it acts as a flag and not a counter.
TEST_F(UserUpgradesTest, GrantsAddToWhatIsThere) {
  user.set_cash(3);
  user.userPurchase("cooking.murv.diamond15");
  EXPECT_EQ(user.cash(), 20);

  user.userPurchase("cooking.murv.start");
  user.userPurchase("cooking.murv.start");
  EXPECT_EQ(user.cash(), 160);
  EXPECT_EQ(user.gold(), 141000);
  EXPECT_EQ(user.first_order(), 1);
}

}  // namespace
