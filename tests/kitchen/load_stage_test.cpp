/*
 * Feeds small comma-separated food tables to the loader and reads the stored times and prices back
 * through its getters. A line holds a name, the eating and making times, the price and its three
 * upgrades; the captured log shows why a name or line was refused.
 */
#include "kitchen/load_stage.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace {

using F = _Food_Type;

TEST(LoadStage, FoodNamesMatchExactly) {
  engine::LogCapture log;
  EXPECT_EQ(load_stage::GetFoodType("PPOKI"), EnumValue(F::PPOKI));
  EXPECT_EQ(load_stage::GetFoodType("FRY_COM_2_TABLE"), 47);
  EXPECT_EQ(load_stage::GetFoodType(""), 0);
  // Case matters: an unknown name gives -1 and is logged, unlike the empty name, which gives 0.
  EXPECT_EQ(load_stage::GetFoodType("ppoki"), -1);
  EXPECT_EQ(load_stage::GetFoodType("MAX_FOOD_TYPE"), -1);
  EXPECT_TRUE(log.Contains("food BUG ppoki"));
}

TEST(LoadStage, ReadsEveryLineInOrder) {
  load_stage foods;
  // Covers both line endings, an eighth field that is ignored, and a final newline that does not
  // count as an empty line.
  ASSERT_TRUE(foods.loadSystemFoodText("PPOKI,6,9,10,12,14,17\r\n"
                                       "KIMBOB, 7 ,13,12,14,17,20,extra\n"
                                       ",1,2,3,4,5,6\n"
                                       "PPOKI,5,8,11,13,15,18\n"));
  EXPECT_EQ(foods.GetFoodEatingTime(F::PPOKI), 5);  // a later line overwrites
  EXPECT_EQ(foods.GetFoodMakingTime(F::PPOKI), 8);
  EXPECT_EQ(foods.GetFoodPriceUp3(F::PPOKI), 18);
  EXPECT_EQ(foods.GetFoodEatingTime(F::KIMBOB), 7);  // white space around numbers is harmless
  EXPECT_EQ(foods.GetFoodPriceUp2(F::KIMBOB), 17);
  EXPECT_EQ(foods.GetFoodPriceUp1(F::NONE_FOOD), 4);  // an empty name is index 0
  EXPECT_EQ(foods.GetFoodMakingTime(F::SOONDAE), 0);  // foods without a line stay 0
  EXPECT_EQ(foods.GetFoodPrice(F::SOONDAE), 0);
  EXPECT_EQ(foods.GetFoodPrice(static_cast<F>(60)), 0);
}

TEST(LoadStage, BadLinesStopTheLoadAndKeepWhatCameBefore) {
  struct Case {
    const char* text;
    const char* log;
  };
  // Lines are numbered from 1 but fields from 0, the name being field 0, so "two" is in field 2.
  const Case cases[] = {
      {"PPOKI,6,9,10,12,14,17\nkimbob,1,2,3,4,5,6\nSOONDAE,1,2,3,4,5,6\n", "food BUG kimbob"},
      {"PPOKI,6,9,10,12,14,17\n\nSOONDAE,1,2,3,4,5,6\n", "System_Food line 2 refused: needs 7 fields"},
      {"PPOKI,6,9,10,12,14,17\n\n", "System_Food line 2 refused: needs 7 fields"},
      {"PPOKI,6,9,10,12,14,17\nSOONDAE,1,2,3\n", "System_Food line 2 refused: needs 7 fields"},
      {"PPOKI,6,9,10,12,14,17\nSOONDAE,1,two,3,4,5,6\n", "System_Food line 2 refused: field 2 is not an integer"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    load_stage foods;
    EXPECT_FALSE(foods.loadSystemFoodText(c.text)) << c.text;
    EXPECT_TRUE(log.Contains(c.log)) << c.text;
    EXPECT_EQ(foods.GetFoodMakingTime(F::PPOKI), 9) << c.text;
    // Still 0 although some cases hold a good SOONDAE line after the bad one, and a line cut short
    // at three numbers stores none of them.
    EXPECT_EQ(foods.GetFoodMakingTime(F::SOONDAE), 0) << c.text;
  }
}

}  // namespace
