/*
 * Loads the kitchen layout for chosen chairs, builds tables and stations on it, and compares their
 * positions, clips and serve points with numbers worked out by hand. Chairs are set before
 * LoadLayout, because the rows depend on how many there are, and tables or stations are made after
 * it, because they are placed from the cells it fills. Results are read straight from the
 * kitchen's arrays and from the harness log. Two tests use a bare SpriteManager world without a
 * layout, and the last two cover the choice of texture paths and animation clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/anim_item.hpp"
#include "tests/kitchen/kitchen_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::ColorType;

std::string ClipOf(const engine::Ref<engine::SceneObject>& o) {
  auto* item = o ? o->GetComponent<Anim_Item>() : nullptr;
  return item ? item->_saveClipName : std::string("<none>");
}

class KitchenLayoutTest : public KitchenFixture {};

// Row offsets and spacing of the chair and table rows for 1..6 chairs, from the anchors of the layout.
TEST_F(KitchenLayoutTest, ChairAndTableRowsFollowTheRowTableForOneToSixChairs) {
  // The offsets move the first place away from the start anchor, and factor stretches the step of
  // 1.1 in x and 4.0 in y between neighbours.
  struct Row {
    float offset_x, offset_y, factor;
  };
  // Each row is centred on the same point, 2.75 and 10 short of the anchor. Three chairs stand at
  // y offsets 2, 10 and 18, four at 1, 7, 13 and 19, six at 0, 4, 8, 12, 16 and 20. A changed
  // offset therefore needs a matching factor, or the row drifts off centre.
  const Row rows[] = {{2.75f, 10.0f, 1.0f}, {1.65f, 6.0f, 2.0f}, {0.55f, 2.0f, 2.0f},
                      {0.275f, 1.0f, 1.5f}, {0, 0, 1.25f},       {0, 0, 1.0f}};
  for (int n = 1; n <= 6; ++n) {
    // Only the number of entries matters for the positions, so one colour is repeated n times.
    SetChairs(std::vector<std::string>(static_cast<std::size_t>(n), "Y"));
    LoadLayout();
    const Row& r = rows[n - 1];
    for (int k = 0; k < n; ++k) {
      const auto& seat = kitchen->Cell_Pos[EnumValue(_Cell_Type::SEAT_1) + k];
      const auto& table = kitchen->Cell_Pos[EnumValue(_Cell_Type::TABLE_1) + k];
      const std::string what = std::to_string(n) + " chairs, #" + std::to_string(k);
      // The expected value is a chain of float products, so positions are compared with a
      // tolerance, while the fixed sizes below are compared as plain floats. For two chairs and k
      // = 1 the x distance from the anchor is 1.65 + 1.1 * 2 = 3.85.
      EXPECT_NEAR(seat.center_x, kitchen->CHAIR_START_X - r.offset_x - 1.1f * r.factor * k, 1e-4) << what;
      EXPECT_NEAR(seat.center_y, kitchen->CHAIR_START_Y - r.offset_y - 4.0f * r.factor * k, 1e-4) << what;
      EXPECT_FLOAT_EQ(seat.width, 3);
      EXPECT_NEAR(table.center_x, kitchen->TABLE_START_X - r.offset_x - 1.1f * r.factor * k, 1e-4) << what;
      EXPECT_NEAR(table.center_y, kitchen->TABLE_START_Y - r.offset_y - 4.0f * r.factor * k, 1e-4) << what;
      EXPECT_FLOAT_EQ(table.width, 4.5f);
      EXPECT_FLOAT_EQ(table.height, 4);
      // Every table of every row stays inside the view of the kitchen camera (x ±32, y ±18).
      EXPECT_GE(table.sy - 1, -18.0f) << what;
      // The 1 and the 5 are the margins that a table's touch rectangle adds around its cell, so
      // this bounds the touchable area and not just the drawn table.
      EXPECT_GE(table.sx - 5, -32.0f) << what;
    }
  }
  // The queue places do not depend on the chairs.
  const auto& q1 = kitchen->Cell_Pos[0];
  // Both queue cells are read once after the loop, so they come from the layout with six chairs,
  // the longest row.
  const auto& q2 = kitchen->Cell_Pos[1];
  EXPECT_FLOAT_EQ(q1.sx, -29);
  EXPECT_FLOAT_EQ(q1.sy, 3.8f);
  EXPECT_NEAR(q1.width, 7.9f, 1e-5);
  EXPECT_NEAR(q2.sy, -2.4f, 1e-5);
  EXPECT_NEAR(q2.width, 6.8f, 1e-5);
}

// Mixes two colours, a smelly chair and an unknown word, to show that a word that cannot be parsed
// still yields a usable table, with colour NONE.
TEST_F(KitchenLayoutTest, TablesTakeTouchRectangleServePointColourAndSprites) {
  SetChairs({"R", "G", "SMELL", "bogus"});
  LoadLayout();
  kitchen->LOW_SERVE_Y = -3.5f;  // above the last table's serve point, which is then raised
  kitchen->MakeTable();
  for (int t = 0; t < 4; ++t) {
    const auto& table = kitchen->Table[t];
    const auto& cell = kitchen->Cell_Pos[EnumValue(_Cell_Type::TABLE_1) + t];
    EXPECT_TRUE(table.exist && table.empty && table.trashEmpty);
    EXPECT_EQ(table.sameColorTimes, 1);
    // The touch rectangle is larger than the cell: the start moves back by 5 and the width grows
    // by 8, so the far side gains 3. In height it moves back by 1 and grows by 2, which is 1 at
    // either end.
    EXPECT_FLOAT_EQ(table.sx, cell.sx - 5);
    EXPECT_FLOAT_EQ(table.sy, cell.sy - 1);
    EXPECT_FLOAT_EQ(table.width, cell.width + 8);
    EXPECT_FLOAT_EQ(table.height, cell.height + 2);
    EXPECT_FLOAT_EQ(table.serve_x, cell.center_x + 5);
    // The serve point lies 3 below the cell's centre but not below LOW_SERVE_Y: a centre at -4
    // would give -7 and is raised to -3.5.
    EXPECT_FLOAT_EQ(table.serve_y, std::max(cell.center_y - 3, -3.5f));
    // Fatal on purpose, since the lines after it dereference the check object.
    ASSERT_TRUE(table.tableColor && table.chair && table.check);
    EXPECT_FALSE(table.check->activeSelf());
    // The check mark's depth follows the table's height, so a centre at y = 5 gives 18.95. The
    // fourth table is the exception with a fixed depth of -1.3.
    EXPECT_FLOAT_EQ(table.check->transform().position().z, t == 3 ? -1.3f : 18.9f + cell.center_y / 100);
  }
  EXPECT_EQ(kitchen->Table[0].color, ColorType::R);
  EXPECT_EQ(kitchen->Table[3].color, ColorType::NONE);
  // Four chairs make four tables; the next slot stays unused.
  EXPECT_FALSE(kitchen->Table[4].exist);
  // The max in the loop would also hold if no table came near the limit. This line proves that the
  // layout really drives the fourth table into it.
  EXPECT_FLOAT_EQ(kitchen->Table[3].serve_y, -3.5f);
  EXPECT_EQ(ClipOf(kitchen->Table[2].tableColor), "desk_smell");
  EXPECT_EQ(ClipOf(kitchen->Table[2].chair), "chair_smell");
  EXPECT_TRUE(kitchen->Table[2].chair->FindChild("dirty")->activeSelf());
  EXPECT_EQ(ClipOf(kitchen->Table[0].chair), "chair");
}

// Six tables share the five chair levels: the sixth has the plain chair, and nothing reads past the levels.
TEST_F(KitchenLayoutTest, SixthTableReadsChairLevelZero) {
  // Five levels for six tables: index 5 has no entry of its own, so the last table has to get its
  // level some other way.
  user->upgradeChair = {4, 3, 2, 1, 4};
  SetChairs({"P", "G", "R", "Y", "B", "SMELL"});
  LoadLayout();
  kitchen->MakeTable();
  // Level 1 has no digit in its clip name, so the fourth table shows "chair" while levels 2 to 4
  // show theirs. The smelly sixth has no digit either, unlike the level 3 table below, which
  // becomes "chair3_smell".
  const char* expected[] = {"chair4", "chair3", "chair2", "chair", "chair4", "chair_smell"};
  for (int t = 0; t < 6; ++t) EXPECT_EQ(ClipOf(kitchen->Table[t].chair), expected[t]) << t;

  // A smelly table cleaned again takes the plain skin of its level and hides the dirt.
  kitchen->SetTableColor(1, ColorType::SMELL);
  EXPECT_EQ(ClipOf(kitchen->Table[1].chair), "chair3_smell");
  EXPECT_TRUE(kitchen->Table[1].chair->FindChild("dirty")->activeSelf());
  kitchen->SetTableColor(1, ColorType::P);
  EXPECT_EQ(ClipOf(kitchen->Table[1].chair), "chair3");
  EXPECT_EQ(ClipOf(kitchen->Table[1].tableColor), "desk");
  EXPECT_FALSE(kitchen->Table[1].chair->FindChild("dirty")->activeSelf());
  kitchen->SetTableColor(2, ColorType::T);
  // This table has chair level 2, yet the expected clip carries no level.
  EXPECT_EQ(ClipOf(kitchen->Table[2].chair), "chair_empty");
  EXPECT_EQ(ClipOf(kitchen->Table[2].tableColor), "desk_telephone");
  kitchen->SetTableColor(2, ColorType::V);
  EXPECT_EQ(ClipOf(kitchen->Table[2].tableColor), "desk_vip");
}

TEST_F(KitchenLayoutTest, KitchenWideHelpAboveOneIsCappedAtPointNineAndLogged) {
  LoadLayout();
  // The base times are written before the stations are made, because MakeTouchObject works out a
  // station's time from them during the call.
  kitchen->Food_Sprite[EnumValue(_Food_Type::MAGIC_SAUCE)].makingTime = 10;
  kitchen->Food_Sprite[EnumValue(_Food_Type::PPOKI)].makingTime = 10;
  // The kitchen-wide help is a share of the making time, not seconds. At 1.5 a time of 10 would
  // become 10 * (1 - 1.5) = -5; capped at 0.9 it becomes 10 * (1 - 0.9) = 1.
  kitchen->helpMakingTime = 1.5f;
  kitchen->MakeTouchObject(_Cell_Type::MAGIC_SAUCE, _Food_Type::MAGIC_SAUCE, _Cooking_Type::NOTHING,
                           _Timer_Type::NORMAL_TYPE, 0, 0, 0);
  EXPECT_TRUE(harness.log().Contains(
      "helpMakingTime value is too high... under 1.0f  but you want to set value 1.5"));
  EXPECT_TRUE(harness.log().Contains("helpMakingTime value 1.5 -> 0.9f"));
  const auto& sauce = kitchen->Touch_Object[EnumValue(_Cell_Type::MAGIC_SAUCE)];
  EXPECT_NEAR(sauce.makingTime, 1.0f, 1e-5);
  EXPECT_TRUE(harness.log().ContainsSubstring(" HELP TIME 0.9"));
  // The cap is written back to the kitchen's field and is not just applied to this station, which
  // is why the next station finds 0.9 already in place.
  EXPECT_FLOAT_EQ(kitchen->helpMakingTime, 0.9f);

  // Cleared so that the count below covers the second station alone.
  harness.log().Clear();
  kitchen->MakeTouchObject(_Cell_Type::PPOKI_MAKER, _Food_Type::PPOKI, _Cooking_Type::PPOKI_FISH_MACHINE,
                           _Timer_Type::NORMAL_TYPE, 0, 0, 0);
  // A value of exactly 0.9 must pass without another capping message, while the reduction itself
  // still applies.
  EXPECT_EQ(harness.log().CountOf("helpMakingTime value 0.9 -> 0.9f"), 0u);
  EXPECT_NEAR(kitchen->Touch_Object[EnumValue(_Cell_Type::PPOKI_MAKER)].makingTime, 1.0f, 1e-5);
}

TEST_F(KitchenLayoutTest, StationUpgradeTakesSecondsOffAndEachStationIsMadeOnce) {
  LoadLayout();
  // A station's own help is in seconds, unlike the kitchen-wide share: 14 - 3 = 11.
  kitchen->Food_Sprite[EnumValue(_Food_Type::FRY_1)].makingTime = 14;
  kitchen->MakeTouchObject(_Cell_Type::RIGHTSIDE_COOK_LEFT, _Food_Type::FRY_1, _Cooking_Type::FRY,
                           _Timer_Type::SPECIAL_TYPE, 3, 1.5f, 3);
  // Held by reference, so the checks after the second MakeTouchObject call see the station as that
  // call left it.
  const auto& fryer = kitchen->Touch_Object[EnumValue(_Cell_Type::RIGHTSIDE_COOK_LEFT)];
  ASSERT_TRUE(fryer.exist);
  EXPECT_FLOAT_EQ(fryer.helpMakingTime, 3);
  EXPECT_FLOAT_EQ(fryer.makingTime, 11);
  EXPECT_EQ(fryer.maxUpgrade, 3);
  EXPECT_EQ(kitchen->Touch_Prefab[EnumValue(_Cell_Type::RIGHTSIDE_COOK_LEFT)].path(), "Store_Data/System/fry_maker_s");
  // Kept for comparing identity: the same pointer afterwards means that the sprite was not built a
  // second time.
  const engine::SceneObject* sprite = fryer.touchSprite.get();
  // Asks for the same place with another food and timer. The first call wins, so both the sprite
  // and FRY_1 stay.
  kitchen->MakeTouchObject(_Cell_Type::RIGHTSIDE_COOK_LEFT, _Food_Type::FRY_2, _Cooking_Type::FRY,
                           _Timer_Type::NORMAL_TYPE, 0, 0, 0);
  EXPECT_EQ(fryer.touchSprite.get(), sprite);
  EXPECT_EQ(fryer.makeFood, _Food_Type::FRY_1);

  // A place without a station template is skipped.
  kitchen->MakeTouchObject(_Cell_Type::ALARM, _Food_Type::NONE_FOOD, _Cooking_Type::NONE,
                           _Timer_Type::NORMAL_TYPE, 0, 0, 0);
  EXPECT_FALSE(kitchen->Touch_Object[EnumValue(_Cell_Type::ALARM)].exist);
}

TEST_F(KitchenLayoutTest, StationsTakeTheirServePointsAndSideEffects) {
  // Set before the stations are made, because the trash bin reads the mission when it decides
  // whether to show its sign.
  game->stageData.mission = Brasswick::MISSION_DONOT_DROP;
  LoadLayout();
  // The deduced return type is a value, so every call hands back a copy of the station as it was
  // just after being made. The copy's touchSprite still refers to the object in the scene.
  auto make = [&](_Cell_Type cell) {
    kitchen->MakeTouchObject(cell, _Food_Type::NONE_FOOD, _Cooking_Type::NOTHING, _Timer_Type::NORMAL_TYPE, 0, 0, 0);
    return kitchen->Touch_Object[EnumValue(cell)];
  };
  const auto bingsu = make(_Cell_Type::CENTER_FOOD_BINGSU);
  EXPECT_FLOAT_EQ(bingsu.serve_x, bingsu.center_x);
  EXPECT_FLOAT_EQ(bingsu.serve_y, kitchen->HIGH_SERVE_Y);
  const auto shelf = make(_Cell_Type::CENTER_FOOD_READY_3);
  EXPECT_FLOAT_EQ(shelf.serve_x, kitchen->HIGH_SERVE_X);
  // Making a shelf also tells the serving character how far the shelves go: place 3 sets the index
  // to 3, and the bottom shelf below sets its own index to 2.
  EXPECT_EQ(kitchen->Serve_Sprite.grandmaMaxPutTableIndex, 3);
  make(_Cell_Type::BOTTOM_FOOD_READY_2);
  EXPECT_EQ(kitchen->Serve_Sprite.bottomMaxPutTableIndex, 2);
  const auto mixer = make(_Cell_Type::MIXER_2);
  EXPECT_FLOAT_EQ(mixer.serve_x, kitchen->LOW_SERVE_X);
  EXPECT_FLOAT_EQ(mixer.serve_y, kitchen->HIGHEST_SERVE_Y);
  const auto fry_panel = make(_Cell_Type::LEFTSIDE_FOOD_TABLE_1);
  EXPECT_FLOAT_EQ(fry_panel.serve_x, kitchen->HIGH_SERVE_X);
  // The serve point keeps level with the station's centre until that would pass HIGH_SERVE_Y,
  // which is its upper limit.
  EXPECT_FLOAT_EQ(fry_panel.serve_y, std::min(fry_panel.center_y, kitchen->HIGH_SERVE_Y));

  // The three sauce places stand at one layout place.
  const auto red = make(_Cell_Type::RED_BEANS);
  const auto sauce = make(_Cell_Type::RED_SAUCE);
  const auto blue = make(_Cell_Type::BLUE_SAUCE);
  // Compared exactly and without a tolerance, because the three positions must come from one
  // layout entry and not from three similar ones.
  EXPECT_EQ(red.touchSprite->transform().position(), sauce.touchSprite->transform().position());
  EXPECT_EQ(red.touchSprite->transform().position(), blue.touchSprite->transform().position());
  EXPECT_FLOAT_EQ(red.serve_y, kitchen->CENTER_SERVE_Y);

  const auto service = make(_Cell_Type::SERVICE_FOOD_MAKER);
  engine::SceneObject* steam = service.touchSprite->FindChild("food_steam");
  ASSERT_NE(steam, nullptr);
  // The small negative z gives the steam a depth different from that of the station it hangs on,
  // so the two do not share one plane.
  EXPECT_EQ(steam->transform().localPosition(), (engine::Vec3{0, 1, -0.001f}));
  EXPECT_EQ(steam->GetComponent<Anim_Item>()->_clipName, "steam_small");

  const auto bin = make(_Cell_Type::TRASHBIN);
  EXPECT_EQ(kitchen->trashBinObjNum, 58);
  EXPECT_FLOAT_EQ(bin.serve_x, kitchen->HIGH_SERVE_X);
  EXPECT_FLOAT_EQ(bin.serve_y, kitchen->LOW_SERVE_Y);
  engine::SceneObject* nofood = bin.touchSprite->FindChild("nofood");
  EXPECT_TRUE(nofood->activeSelf());
  // One running tween shows that the sign is animated; a count of 2 would mean that the animation
  // had been started twice.
  EXPECT_EQ(engine::tween::Count(*nofood), 1u);
  ASSERT_TRUE(bin.check);
  EXPECT_FALSE(bin.check->activeSelf());
  EXPECT_FLOAT_EQ(bin.check->transform().position().z, -1);
}

// The counterpart of the no-drop mission above: the sign object exists under the bin in either
// case, and the mission decides whether it is active.
TEST_F(KitchenLayoutTest, TrashBinSignStaysHiddenOutsideNoWasteStages) {
  LoadLayout();
  kitchen->MakeTouchObject(_Cell_Type::TRASHBIN, _Food_Type::NONE_FOOD, _Cooking_Type::NOTHING,
                           _Timer_Type::NORMAL_TYPE, 0, 0, 0);
  const auto& bin = kitchen->Touch_Object[EnumValue(_Cell_Type::TRASHBIN)];
  EXPECT_FALSE(bin.touchSprite->FindChild("nofood")->activeSelf());
}

TEST_F(KitchenLayoutTest, StorePositionsAddTheFloorDepthAndRefusePlacesWithoutOne) {
  LoadLayout();
  const engine::Vec3 p = kitchen->GetStorePos(_Cell_Type::TRASHBIN);
  // Depth grows with height, so a place at y = 10 has z = 19.1.
  EXPECT_FLOAT_EQ(p.z, p.y / 100 + 19);
  // A refused place gives the zero vector and a log entry with its name. A real place at y = 0
  // would still have z = 19, so the two cannot be confused. TABLE_2 is refused too, although it
  // has a cell in the layout.
  EXPECT_EQ(kitchen->GetStorePos(_Cell_Type::CHEER_UP_DJ), (engine::Vec3{}));
  EXPECT_TRUE(harness.log().Contains("undefinded var Error CHEER_UP_DJ"));
  EXPECT_EQ(kitchen->GetStorePos(_Cell_Type::TABLE_2), (engine::Vec3{}));
  EXPECT_TRUE(harness.log().Contains("undefinded var Error TABLE_2"));
}

// Runs without the fixture and without LoadLayout, so the values are the ones the component has
// right after it is added.
TEST(SpriteManagerRecords, InitialValues) {
  Harness harness;
  SpriteManager& m = harness.world().CreateObject("k").AddComponent<SpriteManager>();
  // Typed out from the guest-arrival table; the kitchen's copy must match it entry for entry.
  const int expected[100] = {
      1, 1, 0, 1, 0, 0, 2, 1, 0, 1, 1, 2, 0, 1, 0, 2, 0, 1, 0, 1,
      1, 1, 0, 1, 0, 0, 2, 1, 0, 1, 1, 2, 0, 1, 2, 3, 0, 1, 0, 1,
      1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1,
      1, 4, 3, 1, 0, 3, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1,
      1, 1, 0, 1, 0, 0, 2, 1, 0, 1, 1, 1, 0, 2, 0, 0, 0, 1, 0, 1};
  ASSERT_EQ(m.randomIndex.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(m.randomIndex[i], expected[i]) << i;
  // In the guest records -1 means that no guest is entered; 0 cannot serve for that, since it is a
  // valid index.
  for (int v : m.treasureGuestArray) EXPECT_EQ(v, -1);
  for (const auto& row : m.inLineGuest) EXPECT_EQ(row, (std::array<int, 2>{-1, -1}));
  EXPECT_EQ(m.currentArrowIndex, -1);
  EXPECT_EQ(m.MAX_HANDS, 2);
  EXPECT_EQ(m.MAX_IN_LINE, 2);
  EXPECT_EQ(m.addServiceFoodHelp, 10);
  EXPECT_TRUE(m.availGameContinue && m.lastEscape && m.randomMenuOn);
  EXPECT_EQ(m.gameStageLevel, SpriteManager::_Stage_Level::NORMAL);
  EXPECT_EQ(m.lastAction, SpriteManager::_Serve_State::IDLE);
  EXPECT_EQ(m.nextGuestTime, m.nextGuestTime_0_99);
  EXPECT_EQ(m.nextGuestTime_100_1000[2], 7);
  EXPECT_EQ(m.Pet_Start_Pos[2], (engine::Vec3{14.2f, 11.5f, 0}));
  EXPECT_EQ(m.Table_Pos[3][0], 0.275f);
  // Lower case is accepted, but the name has to match as a whole: a mere beginning such as
  // "HOTDOG_" gives NONE_FOOD.
  EXPECT_EQ(SpriteManager::ParseFoodType("hotdog_com"), _Food_Type::HOTDOG_COM);
  EXPECT_EQ(SpriteManager::ParseFoodType("HOTDOG_"), _Food_Type::NONE_FOOD);
}

TEST(SpriteManagerRecords, LoadingSpinnerReadsAsNoneOnceItsSceneObjectIsGone) {
  Harness harness;
  engine::SceneObject& spinner = harness.world().CreateObject("_Loading");
  // The member is static and so outlives a scene. It holds a reference that has to turn false when
  // the object goes, or the next scene would work with a dead spinner.
  SpriteManager::loading = spinner.ref();
  EXPECT_TRUE(SpriteManager::loading);
  harness.world().Destroy(spinner);
  harness.Step();
  EXPECT_FALSE(SpriteManager::loading);
}

// ---- the store texture loader

TEST_F(KitchenLayoutTest, StoreTexturePathsFollowPlaceTimerAndUpgradeLevel) {
  using Cell = _Cell_Type;
  EXPECT_EQ(Load_Store_Texture::TexturePath(Cell::BACK), "Store_Data/Store_0/back_0");
  EXPECT_EQ(Load_Store_Texture::TexturePath(Cell::IN_LINE_1), "Game/chef_grandma");
  EXPECT_EQ(Load_Store_Texture::TexturePath(Cell::TABLE_3), "");
  // The special timer adds "_s" to the station's path; the normal one adds nothing.
  EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::RIGHTSIDE_COOK_EXTRA, _Timer_Type::SPECIAL_TYPE),
            "Store_Data/System/fry_maker_3_s");
  EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::LEFTSIDE_COOK_LEFT, _Timer_Type::NORMAL_TYPE),
            "Store_Data/System/boil_maker");
  // The blue sauce uses the picture of the red beans, in line with the layout place they share.
  EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::BLUE_SAUCE, _Timer_Type::NORMAL_TYPE),
            "Food_Data/System/red_beans");
  EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::ALARM, _Timer_Type::NORMAL_TYPE), "");
  EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::BOTTOM_FOOD_READY_3, _Timer_Type::NORMAL_TYPE),
            "Store_Data/System/bottom_table_ready_3");

  // Indexed by upgrade level: 0 has no suffix, 1 to 3 add theirs, and 4 falls back to the plain
  // panel because it is past the last picture.
  const char* hotdog[] = {"Food_Data/Hotdog/hotdog_panel_0", "Food_Data/Hotdog/hotdog_panel_0_up1",
                          "Food_Data/Hotdog/hotdog_panel_0_up2", "Food_Data/Hotdog/hotdog_panel_0_up3",
                          "Food_Data/Hotdog/hotdog_panel_0"};
  for (int level = 0; level <= 4; ++level) {
    user->SetProductId(Constants::UPGRADE_HOTDOG, level);
    EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::HOTDOG_MAKER, _Timer_Type::NORMAL_TYPE), hotdog[level]);
  }
  user->SetProductId(Constants::UPGRADE_SOONDAE, 4);
  EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::CENTER_FOOD_LEFT, _Timer_Type::NORMAL_TYPE),
            "Food_Data/Soondae/soondae_panel");
  user->upgradeBlender = 2;
  EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::CENTER_FOOD_BINGSU, _Timer_Type::NORMAL_TYPE),
            "Food_Data/System/Bingsu/center_food_bingsu_2");
  // The blender's suffix starts at level 2; level 1 still shows the plain machine.
  user->upgradeBlender = 1;
  EXPECT_EQ(Load_Store_Texture::TouchTexturePath(Cell::CENTER_FOOD_BINGSU, _Timer_Type::NORMAL_TYPE),
            "Food_Data/System/Bingsu/center_food_bingsu");
}

TEST_F(KitchenLayoutTest, StoreClipsForPlatesStationsAndGrandma) {
  LoadLayout();
  kitchen->MakeTouchObject(_Cell_Type::LEFTSIDE_COOK_LEFT, _Food_Type::NOODLE_1, _Cooking_Type::BOIL,
                           _Timer_Type::NORMAL_TYPE, 0, 0, 0);
  engine::SceneObject& boiler = *kitchen->Touch_Object[EnumValue(_Cell_Type::LEFTSIDE_COOK_LEFT)].touchSprite;
  Load_Store_Texture::SetCookingAni(boiler, Brasswick::CookAni::DONE_2);
  EXPECT_EQ(boiler.GetComponent<Anim_Item>()->_saveClipName, "done_2");
  // The boiler keeps "done_2" here, so this state leaves the running clip alone instead of
  // clearing it.
  Load_Store_Texture::SetCookingAni(boiler, Brasswick::CookAni::BURNT_3);
  EXPECT_EQ(boiler.GetComponent<Anim_Item>()->_saveClipName, "done_2");

  struct Plate {
    int ani, upgrade;
    const char* clip;
  };
  engine::SceneObject& plate = world().CreateObject("plate");
  auto& item = plate.AddComponent<Anim_Item>();
  // The order matters, since the rows run on one plate. The last row asks for state 5, which
  // changes nothing, so it expects the clip left by the row before it. Upgrade 0 adds no suffix,
  // and state 4 with upgrade 3 becomes "end_up3".
  const Plate plates[] = {{1, 0, "mid_1"}, {4, 3, "end_up3"}, {0, 2, "mid_0_up2"}, {5, 1, "mid_0_up2"}};
  for (const Plate& p : plates) {
    Load_Store_Texture::SetFoodAni(plate, p.ani, p.upgrade);
    EXPECT_EQ(item._saveClipName, p.clip) << p.ani << "/" << p.upgrade;
  }
}

}  // namespace
}  // namespace dorvana::testing
