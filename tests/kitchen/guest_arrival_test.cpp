#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/kitchen/guest_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::ColorType;
using ID = Brasswick::BWKGuest::ID;
using F = _Food_Type;

class GuestArrival : public GuestKitchen {
 protected:
  void SetUp() override {
    GuestKitchen::SetUp();
    MakeTables({"P", "G", "R", "Y"});
  }
};

TEST_F(GuestArrival, TheLineMovesOnlyForwardIntoAFreeRow) {
  AddWave(Guest(ID::m_univ), Guest(ID::w_univ));
  AddWave(Guest(ID::sports), Guest(ID::diet));
  AddWave(Guest(ID::police));
  ASSERT_TRUE(kitchen->NextGuest(0));
  EXPECT_EQ(Row(0, 0), 0);
  EXPECT_EQ(Row(0, 1), 1);
  EXPECT_EQ(Row(1, 0), -1);

  // Row 0 waits and row 1 is free: the pair moves to the front and the new pair takes row 0.
  ASSERT_TRUE(kitchen->NextGuest(0));
  EXPECT_EQ((std::array{Row(1, 0), Row(1, 1), Row(0, 0), Row(0, 1)}), (std::array{0, 1, 2, 3}));
  const Cell_Pos_Class& front = kitchen->Cell_Pos[EnumValue(_Cell_Type::IN_LINE_2)];
  EXPECT_FLOAT_EQ(Slot(0).pos.y, front.center_y);
  EXPECT_EQ(kitchen->maxInLine, 2);
  EXPECT_TRUE(harness.log().Contains("LINE 2 3 | 0 1"));

  // A full line takes no wave.
  EXPECT_FALSE(kitchen->NextGuest(0));
  EXPECT_EQ(kitchen->guestArrayIndex, 2);

  // The front row is seated: row 1 waits, row 0 is free, so the next guest simply takes row 0 and nobody
  // is walked on to the rows of the chairs.
  kitchen->DeleteInLine(0);
  kitchen->inLineGuest[1] = {2, 3};
  ASSERT_TRUE(kitchen->NextGuest(0));
  EXPECT_EQ((std::array{Row(1, 0), Row(1, 1), Row(0, 0), Row(0, 1), Row(2, 0)}), (std::array{2, 3, 4, -1, -1}));
}

TEST_F(GuestArrival, WavesWithoutAFirstGuest) {
  AddWave(Nobody(), Nobody());
  AddWave(Nobody(), Guest(ID::sports, ColorType::Y));
  // A wave that brings nobody is used up and takes no row.
  EXPECT_FALSE(kitchen->NextGuest(0));
  EXPECT_EQ(kitchen->guestArrayIndex, 1);
  EXPECT_EQ(kitchen->maxInLine, 0);
  EXPECT_EQ(Row(0, 0), -1);

  // A lone second guest stands in the front column and is seated like any single guest.
  ASSERT_TRUE(kitchen->NextGuest(0));
  EXPECT_EQ(Row(0, 0), 0);
  EXPECT_EQ(Row(0, 1), -1);
  EXPECT_EQ(Slot(0).guestId, ID::sports);
  GuestFrames(2.2);
  EXPECT_EQ(kitchen->maxInLine, 0);
  EXPECT_FALSE(kitchen->Table[3].empty);  // the yellow table
  EXPECT_EQ(kitchen->Table[3].guestObjectIndex, 0);
}

TEST_F(GuestArrival, AWaveWaitsForFreeGuestSlots) {
  AddWave(Guest(ID::m_univ), Guest(ID::w_univ));
  AddWave(Guest(ID::sports));
  for (int i = 0; i < 16; ++i) Slot(i).exist = true;
  EXPECT_FALSE(kitchen->NextGuest(0));
  EXPECT_EQ(kitchen->guestArrayIndex, 0);
  EXPECT_EQ(kitchen->maxInLine, 0);
  Slot(15).exist = false;
  EXPECT_TRUE(kitchen->NextGuest(0));
  EXPECT_EQ(Row(0, 0), 15);
  EXPECT_EQ(Row(0, 1), 16);
}

struct OrderCase {
  const char* what;
  std::vector<std::string> foods;
  _Stage_Level level;
  std::vector<F> loaded;
  ID kind;
  int cursor;  // game_random_index before the guest arrives
  std::array<F, 5> courses;
};

TEST_F(GuestArrival, OrderRules) {
  // From cursor 1 the draws are: colour 0 (index 2), then the courses 1, 0, 0, 2, 1 (indexes 3 to 7).
  const OrderCase cases[] = {
      {"swap when drawn, else kept", {"PK_1", "PK_2", "PK_3", "PK_4", "PK_5"}, _Stage_Level::NORMAL, {F::FISH_CAKE},
       ID::m_univ, 1, {F::FISH_CAKE, F::PPOKI, F::PPOKI, F::FISH_CAKE, F::FISH_CAKE}},
      {"no swap without the other dish", {"PK_1", "PK_1", "PK_1", "PK_1", "PK_1"}, _Stage_Level::NORMAL, {}, ID::m_univ,
       1, {F::PPOKI, F::PPOKI, F::PPOKI, F::PPOKI, F::PPOKI}},
      {"a swap skips the old-food rule", {"S_1", "S_1", "S_1", "S_1", "S_1"}, _Stage_Level::NORMAL, {F::SPRITE},
       ID::m_univ, 1, {F::FRUIT_COM_2, F::FRUIT_COM_1, F::FRUIT_COM_1, F::FRUIT_COM_2, F::FRUIT_COM_2}},
      {"easy: old food, then the level", {"F3_2", "F2_1", "F1_1", "N1_1", ""}, _Stage_Level::EASY, {}, ID::m_univ, 1,
       {F::PPOKI, F::FISH_CAKE, F::PPOKI, F::NOODLE_COM_1, F::NONE_FOOD}},
      {"very easy noodles", {"N1_1", "N2_1", "N3_1", "R_1", "xx_1"}, _Stage_Level::VERY_EASY, {}, ID::m_univ, 1,
       {F::PPOKI, F::FISH_CAKE, F::PPOKI, F::PPOKI, F::NONE_FOOD}},
      {"drunken", {"KB_1", "", "PK_1", "", ""}, _Stage_Level::NORMAL, {}, ID::drunken_man, 1,
       {F::FISH_CAKE, F::NONE_FOOD, F::FISH_CAKE, F::NONE_FOOD, F::NONE_FOOD}},
      {"smelly", {"KB_1", "PK_1", "", "SD_1", ""}, _Stage_Level::NORMAL, {}, ID::m_rectal, 1,
       {F::KIMBOB, F::KIMBOB, F::NONE_FOOD, F::KIMBOB, F::NONE_FOOD}},
      {"smelly after a swap", {"KB_1", "PK_1", "", "SD_1", ""}, _Stage_Level::NORMAL, {F::SOONDAE}, ID::m_rectal, 1,
       {F::SOONDAE, F::SOONDAE, F::NONE_FOOD, F::SOONDAE, F::NONE_FOOD}},
      {"the cursor wraps at 100", {"PK_1", "PK_1", "PK_1", "PK_1", "PK_1"}, _Stage_Level::NORMAL, {F::FISH_CAKE},
       ID::m_univ, 97, {F::FISH_CAKE, F::FISH_CAKE, F::FISH_CAKE, F::PPOKI, F::FISH_CAKE}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& food : kitchen->Food_Sprite) food.food.reset();
    for (F f : c.loaded) Load(f);
    kitchen->gameStageLevel = c.level;
    game->stageData.guests.clear();
    kitchen->guestArrayIndex = 0;
    kitchen->maxInLine = 0;
    for (int i = 0; i < SpriteManager::MAX_GUEST; ++i) kitchen->CleanDestroyGuest(i);
    AddWave(Guest(c.kind, ColorType::P, c.foods));
    game->game_random_index = c.cursor;
    ASSERT_TRUE(kitchen->NextGuest(0));
    const GuestInfo& g = Slot(0);
    EXPECT_EQ(g.orderFoodArray, c.courses);
    EXPECT_EQ(g.orderFood, c.courses[0]);
    EXPECT_EQ(game->game_random_index, (c.cursor + 6) % 100);  // once for the colour, once per course
  }
  EXPECT_EQ(harness.log().CountOf("drunken FISH_CAKE"), 2u);
}

TEST_F(GuestArrival, ColoursDrawFromTheTableUnlessFixed) {
  game->stageData.fixed_color = false;
  AddWave(Guest(ID::m_univ, ColorType::B), Guest(ID::w_univ, ColorType::Y));
  game->game_random_index = 5;  // colour draws at indexes 6 (2) and 12 (0)
  ASSERT_TRUE(kitchen->NextGuest(0));
  EXPECT_EQ(Slot(0).color, ColorType::G);  // (4 + 2) mod 5
  EXPECT_EQ(Slot(1).color, ColorType::Y);
  EXPECT_EQ(game->game_random_index, 17);

  game->stageData.fixed_color = true;
  AddWave(Guest(ID::m_univ, ColorType::B));
  kitchen->DeleteInLine(1);
  kitchen->DeleteInLine(0);
  game->game_random_index = 5;
  ASSERT_TRUE(kitchen->NextGuest(0));
  EXPECT_EQ(Slot(2).color, ColorType::B);
  EXPECT_EQ(game->game_random_index, 11);  // the cursor still moves
}

TEST_F(GuestArrival, GuestRecordSetUp) {
  kitchen->bonusEnergy = 5;
  AddWave(Guest(ID::fellow, ColorType::P, {"PK_1"}, 2));
  ASSERT_TRUE(kitchen->NextGuest(0));
  const GuestInfo& g = Slot(0);
  EXPECT_TRUE(g.exist);
  EXPECT_EQ(g.state, Brasswick::BWKGuest::IN_LINE);
  EXPECT_FLOAT_EQ(g.max_health, 45);  // fellow, great boss: 40, plus the bonus
  EXPECT_FLOAT_EQ(g.health, 45);
  EXPECT_TRUE(g.makeQuestion);
  EXPECT_TRUE(g.makeQuestionOnlyTwo);
  ASSERT_NE(g.gameObject.get(), nullptr);
  ASSERT_NE(g.gameObjectHp.get(), nullptr);
  EXPECT_EQ(g.gameObjectHp->parent(), g.gameObject.get());
  EXPECT_FLOAT_EQ(g.gameObjectHp->GetComponent<Hp_control>()->max_energy, 45);
  ASSERT_NE(g.gameObjectLifeUp.get(), nullptr);
  EXPECT_FALSE(g.gameObjectLifeUp->activeSelf());
  EXPECT_TRUE(harness.log().Contains("Boss [0] = 2"));

  // A kind that indexes no template makes a guest without a figure, with a warning.
  kitchen->setSpriteAttr(30, Slot(5), 0);
  EXPECT_EQ(Slot(5).gameObject.get(), nullptr);
  EXPECT_TRUE(harness.log().Contains("guest kind 30 has no template"));
}

TEST_F(GuestArrival, MakeRandomFoodFindsAnotherLoadedDishOrGivesUp) {
  Load(F::PPOKI);
  // The only orderable dish on the menu: the search ends and the food stays.
  EXPECT_EQ(kitchen->makeRandomFood(EnumValue(F::PPOKI)), F::PPOKI);
  Load(F::KIMBOB);
  EXPECT_EQ(kitchen->makeRandomFood(EnumValue(F::PPOKI)), F::KIMBOB);
  EXPECT_EQ(kitchen->makeRandomFood(EnumValue(F::KIMBOB)), F::PPOKI);
  // What it finds goes through the level and old-food rules.
  Load(F::RICE);
  for (auto* f : {&kitchen->Food_Sprite[EnumValue(F::KIMBOB)]}) f->food.reset();
  EXPECT_EQ(kitchen->makeRandomFood(EnumValue(F::PPOKI)), F::PPOKI);  // RICE, made PPOKI by the old-food rule
}

TEST(GuestOrderNames, ParseFoodDetailType) {
  EXPECT_EQ(SpriteManager::ParseFoodDetailType("pk_3"), 202);
  EXPECT_EQ(SpriteManager::ParseFoodDetailType("RI_1"), 240);
  EXPECT_EQ(SpriteManager::ParseFoodDetailType(""), -1);
  EXPECT_EQ(SpriteManager::ParseFoodDetailType("PK_11"), -1);
  EXPECT_EQ(SpriteManager::DeleteOldFood(F::COKE), F::COKE);
  EXPECT_EQ(SpriteManager::DeleteOldFood(F::RICE), F::PPOKI);
}

}  // namespace
}  // namespace dorvana::testing
