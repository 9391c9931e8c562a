// The upgrade catalogue: rows where prices, stars and pictures turn, the empty records past a family's
// end, and descriptions in the language of the moment.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

class UpgradeCatalogueTest : public ::testing::Test {
 protected:
  // Members are set up in the order they are declared, so the harness h exists before the
  // singleton is fetched for gm. The body then fills the catalogue, so a test starts with it
  // built.
  UpgradeCatalogueTest() : gm(*Singleton<GameManager>::Instance()) { gm.BuildUpgradFood(); }
  Harness h;
  GameManager& gm;
};

TEST_F(UpgradeCatalogueTest, RowsWhereTheValuesTurn) {
  // Holds the family as a pointer to a member of GameManager, so the table can name an array
  // without having an instance.
  struct Case {
    GameManager::UpgradeFamily GameManager::*family;
    int row;
    const char* item;
    const char* upgrade_item;
    int dia, gold, minutes, stars, speed, bonus;
  };
  // Several families appear twice, once with a paid row and once with their closing row, where
  // both prices are zero. The first one asks 15 and 30000 at row 0, and nothing at row 3, which is
  // its last filled row.
  const Case cases[] = {
      {&GameManager::upgrade_ppoki, 0, "up_button_100", "up_table_100_up1", 15, 30000, 30, 3, 0, 8},
      {&GameManager::upgrade_ppoki, 3, "up_button_100_up3", "up_table_100_up3", 0, 0, 120, 3, 0, 28},
      {&GameManager::upgrade_redbean, 1, "up_button_RI_1_up1", "up_table_RI_1_up2", 50, 100000, 144, 3, 0, 20},
      {&GameManager::upgrade_fruit_1, 2, "up_button_J1_2_up2", "up_table_J1_2_up3", 30, 40000, 36, 3, 0, 22},
      {&GameManager::upgrade_add_kimbap_plate, 2, "up_SD_1_table_3", "up_table_SD_1_table_4", 10, 15000, 18, 3, 0, 0},
      {&GameManager::upgrade_add_fry, 2, "up_fry_maker_3", "up_table_fry_maker_3", 0, 0, 60, 2, 0, 0},
      {&GameManager::upgrade_add_special_boil, 0, "up_boil_maker_1", "up_table_boil_maker_1_1", 10, 20000, 12, 1, 1, 0},
      {&GameManager::upgrade_add_mixer, 0, "up_mixer_1", "up_table_mixer_2", 10, 10000, 1, 1, 0, 0},
      {&GameManager::upgrade_add_mixer, 1, "up_mixer_2", "up_table_mixer_2", 0, 0, 60, 1, 0, 0},
      {&GameManager::upgrade_mixer, 1, "up_mixer_1", "up_table_mixer_1", 10, 5000, 6, 5, 2, 0},
      {&GameManager::upgrade_fry, 4, "up_fry_maker_1_2", "up_table_fry_maker_1_2", 50, 50000, 72, 5, 6, 0},
      {&GameManager::upgrade_chair, 2, "up_chair_1_1_3", "up_table_chair_1_1_4", 100, 200000, 288, 3, 0, 0},
      {&GameManager::upgrade_chef, 0, "up_chef", "up_table_chef", 5, 10000, 6, 5, 1, 0},
      {&GameManager::upgrade_chef, 5, "up_chef", "up_table_chef", 0, 0, 60, 5, 5, 0},
      // The fish-cake maker's last row shows the plain maker as its picture.
      {&GameManager::upgrade_fishcake_speed, 4, "up_fish_cake_maker", "up_table_fish_cake_maker", 30, 50000, 36, 5, 5, 0},
      {&GameManager::upgrade_fishcake_speed, 5, "up_fish_cake_maker", "up_fish_cake_maker", 0, 0, 60, 5, 5, 0},
  };
  for (const Case& c : cases) {
    // Applies the member pointer to the live manager, then picks the row from that array.
    const UpgradeFood& r = (gm.*c.family)[c.row];
    // The loop shares one set of checks, so the item and row in the trace tell which case failed.
    SCOPED_TRACE(std::string(c.item) + " row " + std::to_string(c.row));
    EXPECT_EQ(r.item, c.item);
    EXPECT_EQ(r.upgrade_item, c.upgrade_item);
    EXPECT_EQ(r.need_dia, c.dia);
    EXPECT_EQ(r.need_gold, c.gold);
    EXPECT_EQ(r.delivery_time, c.minutes);
    EXPECT_EQ(r.max_star, c.stars);
    EXPECT_EQ(r.cooking_speed, c.speed);
    EXPECT_EQ(r.score_plus, c.bonus);
  }
}

TEST_F(UpgradeCatalogueTest, FamiliesFillTheirOwnRowsOnlyAndRebuildInPlace) {
  // Unused rows must equal a default record. This family fills rows 0 to 3, so row 4 is the first
  // empty one; the special fry family fills two rows and the chef family six.
  EXPECT_EQ(gm.upgrade_ppoki[4], UpgradeFood{});
  EXPECT_NE(gm.upgrade_add_special_fry[1], UpgradeFood{});
  EXPECT_EQ(gm.upgrade_add_special_fry[2], UpgradeFood{});
  EXPECT_EQ(gm.upgrade_chef[6], UpgradeFood{});

  // Counts the records that differ from a default one across the families that UpgradeFamilies
  // returns. Adding or dropping a row anywhere in them changes the total, so 128 has to move along
  // with the catalogue.
  int filled = 0;
  for (GameManager::UpgradeFamily* family : gm.UpgradeFamilies())
    for (const UpgradeFood& record : *family) filled += record == UpgradeFood{} ? 0 : 1;
  EXPECT_EQ(filled, 128);

  // Has to be a copy: a reference would compare the rebuilt array with itself. A second build that
  // appended rows or added to values would show up as a difference here.
  const GameManager::UpgradeFamily before = gm.upgrade_boil;
  gm.BuildUpgradFood();
  EXPECT_EQ(gm.upgrade_boil, before);
}

TEST_F(UpgradeCatalogueTest, DescriptionsFollowTheLanguageOfTheMoment) {
  struct Case {
    int multiLang;
    const char* first_dish;
    const char* chef_max;
  };
  // Codes 3 and 6 have no texts of their own here and are expected to give the English ones.
  const Case cases[] = {
      {GameManager::KOREAN_LANG, "모밀소바 업그레이드 1", "최고레벨"},
      {GameManager::AMERICAN_LANG, "Soba Upgrade 1", "Max Level"},
      {GameManager::JAPANESE_LANG, "そば アップグレード 1", "最大レベル"},
      {3, "Soba Upgrade 1", "Max Level"},
      {6, "Soba Upgrade 1", "Max Level"},
  };
  for (const Case& c : cases) {
    gm.multiLang = c.multiLang;
    // Descriptions are written into the records during the build, so a change of multiLang shows
    // only after building again.
    gm.BuildUpgradFood();
    EXPECT_EQ(gm.upgrade_ppoki[0].upgrade_detail, c.first_dish) << c.multiLang;
    // Row 5 is the chef's closing row, which carries the top-level text instead of a numbered
    // upgrade.
    EXPECT_EQ(gm.upgrade_chef[5].upgrade_detail, c.chef_max) << c.multiLang;
  }
  // The loop left multiLang at 6. Setting English by its own code keeps the checks below from
  // resting on the fallback.
  gm.multiLang = GameManager::AMERICAN_LANG;
  gm.BuildUpgradFood();
  EXPECT_EQ(gm.upgrade_add_chair[1].upgrade_detail, "[Chair] Add 1");
  EXPECT_EQ(gm.upgrade_mixer[0].upgrade_detail, "[Upgrade] Cooking time reduced.");
  EXPECT_EQ(gm.upgrade_chair[0].upgrade_detail,
            "[Luxury chair] The patience of the customer will increase a little.");
}

}  // namespace
