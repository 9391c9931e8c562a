// The built-in data tables, checked against the design's own rows where the values turn.
#include <gtest/gtest.h>

#include <string_view>

#include "core/character_data.hpp"
#include "core/constants.hpp"
#include "core/decoration_data.hpp"
#include "core/game_info.hpp"
#include "core/item_data.hpp"
#include "core/user_level_data.hpp"

namespace {

// Compares the built-in level, character, decoration, item and constant tables with literal
// values. Each test reads the tables directly, with no fixture and no state shared between tests,
// so the order of the tests does not matter. Table sizes are checked mostly at compile time, which
// keeps the fixed row indexes used afterwards in range. The values are then compared at run time
// on chosen rows rather than on whole tables.
TEST(UserLevelDataTest, RowsWhereExperienceAndRewardsTurn) {
  struct Case {
    int row;
    int exp;
    std::string_view type;
    int value, quantity;
  };
  const Case cases[] = {
      {0, 100, "item", 0, 1},
      {1, 200, "item", 1, 1},
      {9, 3500, "gold", 1000, 1},
      {14, 8000, "magic_capsule", 2, 1},
      {29, 43000, "gold", 1500, 1},
      {39, 90000, "gold", 2000, 1},
      {49, 180000, "gold", 3000, 1},
      {54, 230000, "magic_capsule", 5, 1},
      {62, 350000, "heart", 5, 1},
      {77, 1000000, "cash", 3, 1},
      {78, 1000000, "magic_capsule", 5, 1},
      {81, 1000000, "cash_gamble_ticket", 1, 2},
      {85, 1000000, "item", 7, 3},
      {89, 1000000, "cash", 5, 1},
  };
  // A wrong row count stops the build, so the largest row used in the cases, 89, is the last one
  // in the table.
  static_assert(UserLevelData::Count == 90 && UserLevelData::data.size() == 90);
  for (const Case& c : cases) {
    const stUserLevelData& row = UserLevelData::data[c.row];
    // The row number is added to each failure message because all the cases share these four
    // checks.
    EXPECT_EQ(row.exp, c.exp) << c.row;
    EXPECT_EQ(row.reward_type, c.type) << c.row;
    EXPECT_EQ(row.reward_value, c.value) << c.row;
    EXPECT_EQ(row.reward_quantity, c.quantity) << c.row;
  }
  // Experience never falls from one level to the next.
  for (int i = 1; i < UserLevelData::Count; ++i) EXPECT_GE(UserLevelData::data[i].exp, UserLevelData::data[i - 1].exp);
}

TEST(CharacterDataTest, NineCharactersAndTheRepeatedRows) {
  static_assert(CharacterData::Count == 9 && CharacterData::data.size() == 9);
  const stCharacterData& first = CharacterData::data[0];
  EXPECT_EQ(first.name, "알바녀");
  EXPECT_EQ(first.max_level, 15);
  EXPECT_EQ(first.moving_speed, 30);
  EXPECT_EQ(first.cooking_speed_lv_offset, 1);
  EXPECT_TRUE(first.isGold);

  const stCharacterData& snowman = CharacterData::data[8];
  EXPECT_EQ(snowman.name, "달인 눈사람");
  EXPECT_EQ(snowman.moving_speed, 57);
  EXPECT_EQ(snowman.magic_sause_chance, 10);
  EXPECT_EQ(snowman.bonus_gold, 10);
  EXPECT_EQ(snowman.energy_freeze_chance, 10);
  EXPECT_EQ(snowman.costs, 12);
  EXPECT_FALSE(snowman.isGold);

  EXPECT_EQ(CharacterData::data[5].moving_speed, 55);
  EXPECT_TRUE(CharacterData::data[5].isGold);

  // Rows 6 and 7 are rows 3 and 4 under other names.
  for (auto [copy, original] : {std::pair{6, 3}, std::pair{7, 4}}) {
    // A copy is needed because the name is overwritten before the two rows are compared. For the
    // pair 6 and 3, row 6 takes the name of row 3 and must then equal it.
    stCharacterData renamed = CharacterData::data[copy];
    // Checked before the overwrite, which would otherwise hide two rows that already had the same
    // name.
    EXPECT_NE(renamed.name, CharacterData::data[original].name);
    renamed.name = CharacterData::data[original].name;
    EXPECT_EQ(renamed, CharacterData::data[original]) << copy;
  }
}

TEST(GameDataTablesTest, DecorationsItemsAndTuning) {
  static_assert(DecorationData::Count == 4);
  EXPECT_EQ(DecorationData::data[0].name, "Christmas Tree");
  EXPECT_EQ(DecorationData::data[3].name, "3 Stars");
  EXPECT_EQ(ItemData::Count, 18);

  EXPECT_EQ(Game_Info::MAX_GAME_STAGE, 600);
  EXPECT_EQ(Game_Info::MAX_GAME_RANDOM_INDEX, 100);
  struct Case {
    int stage;
    float interval;
  };
  // The stages sit on both sides of each step: 59 and 60 for 4.2 to 3.8, 89 and 90 for 3.8 to 3.4,
  // 119 and 120 for 3.4 to 3.0. Stage 599 is one below MAX_GAME_STAGE and still reads 3.0.
  for (const Case& c : {Case{0, 4.2f}, Case{59, 4.2f}, Case{60, 3.8f}, Case{89, 3.8f}, Case{90, 3.4f},
                        Case{119, 3.4f}, Case{120, 3.0f}, Case{599, 3.0f}})
    EXPECT_FLOAT_EQ(Game_Info::ChangeMindInterval(c.stage), c.interval) << c.stage;
}

TEST(ConstantsTest, ProductIdsAndStoreIds) {
  EXPECT_EQ(Constants::UPGRADE_FRY, 0);
  EXPECT_EQ(Constants::UPGRADE_FISHCAKE_SPEED, 13);
  EXPECT_EQ(Constants::UPGRADE_PPOKI, 15);  // 14 is the magic sauce, which has no constant
  EXPECT_EQ(Constants::UPGRADE_BOIL_2, 33);
  EXPECT_EQ(Constants::LANG_KOREAN, 0);
  EXPECT_EQ(Constants::LANG_HI, 15);
  EXPECT_EQ(Constants::SCENE_MAP, "MenuScene");
  EXPECT_EQ(Constants::kStore, "google");

  // Fixes index 29 as the last entry. The checks that follow tie texts to positions, so moving a
  // sampled entry fails even when the list still holds the same 30 texts.
  static_assert(Constants::skus.size() == 30);
  EXPECT_EQ(Constants::skus[0], "cooking.murv.diamond5");
  EXPECT_EQ(Constants::skus[13], "cooking.murv.start");
  EXPECT_EQ(Constants::skus[19], "cooking.murv.ticket6");
  EXPECT_EQ(Constants::skus[27], "cooking.murv.item8");
  EXPECT_EQ(Constants::skus[29], "cooking.murv.special");
}

}  // namespace
