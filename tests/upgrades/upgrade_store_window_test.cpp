// Upgrade deliveries completed by the menu and the upgrade store window that shows them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/prefs.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/panel.hpp"
#include "engine/world.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/game_scenes.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"
#include "frontend/upgrades/upgrade_store_manager.hpp"

namespace dorvana::testing {
namespace {

// The chair's product id, which is also its index in upgrade_effect.
constexpr int kChair = 2;

// Loading is kept out of SetUp so that a test can first store products, deliveries or event
// settings, which the menu then meets while it loads. menu and store are null until Load has run.
class StoreWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes(h.world());
    GameManager::Instance()->passStartScene = true;
    user()->last_login_datetime = h.clock().Now();
  }
  void Load() {
    h.LoadSceneNow("MenuScene");
    h.Step();
    menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
    ASSERT_NE(menu, nullptr);
    store = h.world().FindPath("MenuScene/UpgradeStoreWindow")->GetComponent<UpgradeStoreManager>();
    ASSERT_NE(store, nullptr);
  }
  static UserManager* user() { return UserManager::Instance(); }
  bool RewardShown() { return menu->IsOnGambleResultPopup(); }
  // Both must hold, since opening the window raises the flag and also hides the map's interface.
  bool OnMap() {
    return !menu->upgradeWindowFlag && h.world().FindPath("MenuScene/UserInterface")->activeSelf();
  }
  // Any running tween on the object counts as a pulse. An empty reference counts as not pulsing,
  // so places without an object can be asked about too.
  static bool Pulses(const engine::Ref<engine::SceneObject>& o) {
    return o.get() != nullptr && engine::tween::Count(*o.get()) > 0;
  }

  Harness h;
  MenuScene* menu = nullptr;
  UpgradeStoreManager* store = nullptr;
};

TEST(DeliveryPictureTest, PictureByProductAndLevel) {
  struct Case {
    int id, level;
    std::string picture;
  };
  // The number at the end of a picture is not simply the level: chairs go from _1_4 at level 4 to
  // _1_1_2 at level 10, and the center shelf has picture 4 at level 9. Products can also share a
  // picture, as 0 and 30 do at level 2.
  const Case cases[] = {
      {0, 2, "up_table_fry_maker_1_2"},         {2, 3, "up_table_chair_1_3"},
      {2, 4, "up_table_chair_1_4"},             {2, 10, "up_table_chair_1_1_2"},
      {2, 12, "up_table_chair_1_1_3"},          {2, 16, "up_table_chair_1_1_4"},
      {3, 2, "up_table_SD_1_table_2"},          {3, 3, "up_table_SD_1_table_3"},
      {4, 3, "up_table_center_food_ready_table_3"}, {4, 9, "up_table_center_food_ready_table_4"},
      {7, 1, ""},                                {14, 1, ""},
      {15, 1, "up_table_100_up1"},              {15, 2, "up_table_100_up2"},
      {16, 3, "up_table_FC_2_1_up3"},           {28, 0, "up_table_N2_1_up3"},
      {30, 1, "up_table_fry_maker_2"},          {30, 2, "up_table_fry_maker_1_2"},
      {33, 1, "up_table_boil_maker_3"},         {34, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MenuScene::DeliveryPicture(c.id, c.level), c.picture) << c.id << " at " << c.level;
}

TEST(StoreWindowSizingTest, CameraByAspect) {
  // Size times aspect is 32 in both cases, 24 x 4/3 and 18 x 16/9, so a wider screen gets a
  // smaller size and not a wider view.
  EXPECT_EQ(UpgradeStoreManager::CameraSizing(4.0f / 3.0f), std::make_pair(24.0f, 864));
  EXPECT_EQ(UpgradeStoreManager::CameraSizing(16.0f / 9.0f), std::make_pair(18.0f, 720));
}

// Two deliveries fell due while the game was closed; one of them has a due time that no longer reads.
TEST_F(StoreWindowTest, DueDeliveriesCompleteOneAtATimeBehindTheRewardPopup) {
  // The first is 10 overdue. The second is set 30 ahead and then has its stored time overwritten,
  // so the overwriting must follow the setter. Both must be in place before Load, because the
  // first frame already completes one.
  user()->SetProductIdWithDeliveryTime(0, 2, -10);
  user()->SetProductIdWithDeliveryTime(16, 3, 30);
  engine::prefs().SetString(UserManager::Key("deliver_id_16"), "garbage");
  Load();

  // The first completes on the first frame; the window stays up rather than the map.
  EXPECT_TRUE(RewardShown());
  EXPECT_FALSE(user()->IsDeliveryProductId(0));
  EXPECT_EQ(engine::prefs().GetInt(UserManager::SlotKey("product", 0)), 2);
  // The default of 1 is there on purpose: the check passes only if a 0 was really written, not if
  // the key is absent.
  EXPECT_EQ(engine::prefs().GetInt(UserManager::SlotKey("su_delivery_product_id_", 0), 1), 0);
  EXPECT_TRUE(menu->upgradeWindowFlag);
  EXPECT_FALSE(h.world().FindPath("MenuScene/UserInterface")->activeSelf());
  EXPECT_EQ(h.world().FindPath("MenuScene/MapScrollView")->GetComponent<engine::ui::Panel>()->alpha(), 0.0f);
  EXPECT_EQ(user()->upgrade_effect[0], 1);

  h.StepSeconds(1.0);
  EXPECT_TRUE(user()->IsDeliveryProductId(16)) << "held back while the reward popup is up";
  // Closing the reward popup is what lets the next delivery through. That takes some frames, so
  // the test steps until it happens, within a limit.
  menu->ClosePopup(MenuScene::kPopupGambleResult, false);
  ASSERT_TRUE(h.StepUntil([&] { return !user()->IsDeliveryProductId(16); }, 120));
  EXPECT_EQ(user()->GetProductId(16), 3);
  EXPECT_EQ(user()->upgrade_effect[16], 1);
  // The first delivery's mark outlives the second delivery. It is cleared on the way back to the
  // map, as the next test shows.
  EXPECT_EQ(user()->upgrade_effect[0], 1);
  EXPECT_TRUE(RewardShown());
}

TEST_F(StoreWindowTest, ExitButtonAndBackKeyLeadBackToTheMap) {
  Load();
  EXPECT_TRUE(OnMap());
  EXPECT_FALSE(store->windowActive);
  // This delivery falls due with the menu already running, so it is noticed during play and not
  // only at loading.
  user()->SetProductIdWithDeliveryTime(5, 2, -1);
  ASSERT_TRUE(h.StepUntil([&] { return RewardShown(); }, 30));
  EXPECT_FALSE(OnMap());
  // The back key goes to the reward popup over the window, not to the window.
  h.Back();
  h.Step(3);
  EXPECT_TRUE(menu->upgradeWindowFlag);
  ASSERT_TRUE(h.StepUntil([&] { return !RewardShown(); }, 120));
  // The window becomes active only after the reward popup has gone. The next press waits for that,
  // or it would not be meant for the window.
  ASSERT_TRUE(h.StepUntil([&] { return store->windowActive; }, 30));
  EXPECT_TRUE(h.world().FindPath("MenuScene/UpgradeStoreWindow/Ui/ItemShop")->activeSelf());
  EXPECT_EQ(user()->upgrade_effect[5], 1);
  // Leaving the window also uses up the delivery's mark, so the effect drops from 1 to 0 and the
  // product does not pulse again on a later visit.
  h.Back();
  h.Step(3);
  EXPECT_TRUE(OnMap());
  EXPECT_FALSE(store->windowActive);
  EXPECT_EQ(user()->upgrade_effect[5], 0);
  // Hidden, the exit button's back key does nothing.
  h.Back();
  h.Step(3);
  EXPECT_FALSE(menu->upgradeWindowFlag);
}

// The window, with the shop pieces made from the kitchen's templates, and the popups are drawn and touched
// through their own cameras: the map's camera sees neither, so nothing of them is drawn twice or answers a
// touch through the map, and the window's camera sees every piece.
TEST_F(StoreWindowTest, TheWindowAndThePopupsAreSeenOnlyByTheirOwnCameras) {
  user()->SetProductId(kChair, 3);
  Load();
  // The shop pieces are made here, so the call has to come before the walk for their layers to be
  // checked as well.
  store->UpdateStoreWindow();
  h.Step();
  auto* map_camera = h.world().FindPath("MenuScene/Camera")->GetComponent<engine::Camera>();
  struct Case {
    std::string root, camera, layer;
  };
  const Case cases[] = {{"MenuScene/UpgradeStoreWindow", "MenuScene/UpgradeStoreWindow/Camera", "StoreWindow"},
                        {"MenuScene/Popup", "MenuScene/Popup/PopupCamera", "Popup"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    auto* own_camera = h.world().FindPath(c.camera)->GetComponent<engine::Camera>();
    const int layer = *engine::LayerFromName(c.layer);
    int objects = 0;
    // A std::function, because the lambda calls itself for the children. The path is carried along
    // only to name the object in a failure.
    std::function<void(engine::SceneObject&, const std::string&)> visit = [&](engine::SceneObject& o,
                                                                             const std::string& path) {
      ++objects;
      EXPECT_EQ(o.layer(), layer) << path;
      for (engine::SceneObject* child : o.children()) visit(*child, path + "/" + child->name());
    };
    visit(*h.world().FindPath(c.root), c.root);
    // Guards against a walk that finds next to nothing and would therefore pass without checking
    // much.
    EXPECT_GT(objects, 20);
    EXPECT_TRUE(own_camera->Sees(layer));
    EXPECT_FALSE(map_camera->Sees(layer));
  }
  // The counter-check: the map's camera does see the default layer, so the refusals above do not
  // come from a camera that sees nothing.
  EXPECT_TRUE(map_camera->Sees(*engine::LayerFromName("Default")));
}

TEST_F(StoreWindowTest, ChairDeliveryPulsesTheChairsItAdded) {
  user()->SetProductId(kChair, 3);
  Load();
  store->UpdateStoreWindow();
  const int n = user()->upgradeChairCount;
  ASSERT_GE(n, 2);
  // Level 3: only the chair of the third place (index 2) pulses.
  user()->upgrade_effect[kChair] = 3;
  // Each call reads upgrade_effect afresh and must also end the pulses of the call before it: one
  // chair, then all, then none, within a single load.
  store->UpdateStoreWindow();
  for (int j = 0; j < n; ++j) EXPECT_EQ(Pulses(store->Table[j].chair), j == 2) << j;
  // A new chair quality pulses every chair.
  user()->upgrade_effect[kChair] = 10;
  store->UpdateStoreWindow();
  for (int j = 0; j < n; ++j) EXPECT_TRUE(Pulses(store->Table[j].chair)) << j;
  // No delivery: nothing pulses.
  user()->upgrade_effect.fill(0);
  store->UpdateStoreWindow();
  for (int j = 0; j < n; ++j) EXPECT_FALSE(Pulses(store->Table[j].chair)) << j;
}

TEST_F(StoreWindowTest, TableRowsFollowTheChairCount) {
  Load();
  user()->upgradeChair = {1, 1, 0, 0, 0};
  store->setCellVar();
  // Two chairs lay out three places with the third row: offsets (0.55, 2), spacing 2.0.
  user()->upgradeChairCount = 2;
  store->setCellVar();
  const auto& t2 = store->Cell_Pos[static_cast<int>(_Cell_Type::TABLE_1) + 2];
  // Place i lies 1.1 x spacing x i to the left and 4 x spacing x i down. For i = 2 at spacing 2.0
  // that is 4.4 and 16, so sx ends 7.2 below TABLE_START_X and sy 20 below TABLE_START_Y. The 2.25
  // is the distance from sx to the center.
  EXPECT_FLOAT_EQ(t2.sx, store->TABLE_START_X - 0.55f - 1.1f * 2.0f * 2 - 2.25f);
  EXPECT_FLOAT_EQ(t2.sy, store->TABLE_START_Y - 2.0f - 4 * 2.0f * 2 - 2);
  EXPECT_FLOAT_EQ(t2.center_x, t2.sx + 2.25f);
  const auto& s1 = store->Cell_Pos[static_cast<int>(_Cell_Type::SEAT_1) + 1];
  // The seats follow the same offset and spacing but with 1.5 in place of 2.25: 0.55 + 2.2 + 1.5
  // puts the second one 4.25 from CHAIR_START_X.
  EXPECT_FLOAT_EQ(s1.sx, store->CHAIR_START_X - 0.55f - 1.1f * 2.0f - 1.5f);
  // Four chairs and more use the five-place row: no offset, spacing 1.25.
  user()->upgradeChairCount = 5;
  store->setCellVar();
  const auto& t4 = store->Cell_Pos[static_cast<int>(_Cell_Type::TABLE_1) + 4];
  // At spacing 1.25 each place lies 5 further down instead of 8, so the fifth is 4 x 5 + 2 = 22
  // below the start.
  EXPECT_FLOAT_EQ(t4.sy, store->TABLE_START_Y - 4 * 1.25f * 4 - 2);
}

TEST_F(StoreWindowTest, ShelfAndStationPulsesFollowTheirProducts) {
  Load();
  user()->SetProductId(3, 2);  // a second counter shelf
  user()->SetProductId(30, 2);  // the extra fryer
  // As with the chairs, the value picks the place: 2 means the second shelf, so the first one and
  // the bottom shelf must stay still.
  user()->upgrade_effect[3] = 2;
  user()->upgrade_effect[30] = 1;
  store->UpdateStoreWindow();
  using C = _Cell_Type;
  auto station = [&](C c) { return store->Touch_Object[static_cast<int>(c)]; };
  // The second shelf exists only if the product raised this count, so the station checks below
  // would mean little without it.
  ASSERT_GE(user()->upgradeBottomFoodSpace, 2);
  EXPECT_TRUE(station(C::CENTER_FOOD_READY_2).exist);
  EXPECT_TRUE(Pulses(station(C::CENTER_FOOD_READY_2).touchSprite));
  EXPECT_FALSE(Pulses(station(C::CENTER_FOOD_READY).touchSprite));
  EXPECT_FALSE(Pulses(station(C::BOTTOM_FOOD_READY).touchSprite));
  EXPECT_GE(store->Serve_Sprite.grandmaMaxPutTableIndex, 2);
  // The fryer's station is checked only when upgradeFry[1] is set.
  if (user()->upgradeFry[1] > 0) {
    EXPECT_TRUE(Pulses(station(C::RIGHTSIDE_COOK_RIGHT).touchSprite));
  }
}

TEST_F(StoreWindowTest, SeasonalDecorationsOnlyOnAnEventsDayByProgress) {
  GameConfigManager::Instance()->eventsDay = 0;
  // Progress alone must not bring decorations: with eventsDay at 0 all three stay off.
  user()->set_events_stage_progress(100);
  Load();
  EXPECT_FALSE(user()->decorations[1] || user()->decorations[2] || user()->decorations[3]);
}

TEST_F(StoreWindowTest, SeasonalDecorationsByEventsProgress) {
  auto* config = GameConfigManager::Instance();
  config->eventsDay = 1;
  // Progress exactly at the second stage already counts as reached. Stages add up, so decoration 1
  // stays on beside 2, while 3 is still to come.
  user()->set_events_stage_progress(config->eventsSecondStage);
  Load();
  EXPECT_TRUE(user()->decorations[2]);
  EXPECT_TRUE(user()->decorations[1]);
  EXPECT_FALSE(user()->decorations[3]);
  // The config is reached through Instance() and is not part of the fixture, so the event day is
  // put back for whatever runs next.
  config->eventsDay = 0;
}

TEST_F(StoreWindowTest, DeliveryOfAnUnknownProductDoesNothing) {
  Load();
  // One past 34, the highest id in the picture cases above, and then a negative id: neither may
  // open the reward popup or the window.
  menu->DeliveryCompleted(35);
  menu->DeliveryCompleted(-1);
  h.Step();
  EXPECT_FALSE(RewardShown());
  EXPECT_FALSE(menu->upgradeWindowFlag);
}

}  // namespace
}  // namespace dorvana::testing
