// The dish and station upgrade popup (menu popup 22): slot rules, rows and detail area, purchases in
// both modes against the fake server, quick delivery, the video halving, the countdown and the advice
// badges.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/prefs.hpp"
#include "engine/services/ads_service.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/camera.hpp"
#include "engine/ui/ui_system.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/game_scenes.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/recording_prefs.hpp"
#include "frontend/upgrades/upgrade_food_cooking_popup.hpp"
#include "frontend/upgrades/upgrade_list_slot.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;
using Slot = UpgradeFoodSlotId;
using Popup = UpgradeFoodCookingPopup;
using FP = FoodPetStringData;

const std::string kPanel = "MenuScene/Popup/UpgradeFoodCookingPopup/Panel";
const std::string kMessageBox = "MenuScene/Popup/NotificationPanel/MessageBoxBlue";
// Product ids as the record keys them: 15 is "product_15" on the server and "deliver_id_15" in the
// preferences.
constexpr int kPpoki = 15, kFishcake = 16, kKimbap = 21, kChair = 2;

class FoodPopupTest : public ::testing::Test {
 protected:
  FoodPopupTest() : h(BatchNotingOptions(writes)) {}
  void SetUp() override {
    // The server has to run and its address has to be in the settings before the menu scene loads,
    // so that whatever the scene asks for goes to the fake.
    ASSERT_TRUE(server.Start());
    h.settings().Set("server_url", server.base_url());
    h.settings().Set("http_timeout", "5");
    RegisterGameScenes(h.world());
    GameManager::Instance()->passStartScene = true;
    // The player's id is the device's, the same one that id() hands to server.SetRecord, so
    // requests and test records meet in one place.
    user()->userId = h.world().device().Identifier();
    user()->last_login_datetime = h.clock().Now();
    h.LoadSceneNow("MenuScene");
    h.Step();
    menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
    ASSERT_NE(menu, nullptr);
    popup = menu->GetPopup<Popup>(MenuScene::kPopupUpgradeFoodCooking);
    ASSERT_NE(popup, nullptr);
  }
  // Opens the popup on a tab and row, the way the menu button does, and waits for its slide-in.
  void Open(int tab, int row) {
    // Each tab keeps its selected row in a field of its own. Tab and row are set before the popup
    // opens, since it builds its list from them.
    game().upgradePopupTab = tab;
    if (tab == 0) game().foodUpgradeSelectedIndex = row;
    else if (tab == 1) game().cookingSelectedIndex = row;
    else game().cookingUpgradeSelectedIndex = row;
    menu->ButtonUpgradeWindow();
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
    ASSERT_TRUE(menu->IsOnUpgradeFoodCookingPopup());
  }
  // Walks the grid anew at each call, because a rebuild replaces the row objects. A row pointer
  // kept from before a tab change or a rebuild must not be used afterwards.
  std::vector<UpgradeListSlot*> Rows() {
    std::vector<UpgradeListSlot*> rows;
    for (engine::SceneObject* o : h.world().FindPath(kPanel + "/ScrollView/Grid")->children())
      if (auto* slot = o->GetComponent<UpgradeListSlot>()) rows.push_back(slot);
    return rows;
  }
  // Looks a row up by its itemIndex, not by its place in the grid. An unknown index fails the test
  // and answers with the first row, so that the caller still has a row to work on.
  UpgradeListSlot& Row(int k) {
    for (UpgradeListSlot* r : Rows())
      if (r->itemIndex == k) return *r;
    ADD_FAILURE() << "no row " << k;
    return *Rows().front();
  }
  // Reads the child's own flag, so it tells what the row chose to show even if something above it
  // is hidden; Active below also asks the parents.
  bool RowShows(int k, const std::string& child) {
    return Row(k).gameObject().Find("Background/" + child)->activeSelf();
  }
  int StarsOn(int k) {
    int n = 0;
    for (int s = 1; s <= 5; ++s) n += RowShows(k, "Star" + std::to_string(s) + "_on") ? 1 : 0;
    return n;
  }
  // An object that does not exist counts as not active, so a false answer alone does not prove
  // that the path is right.
  bool Active(const std::string& path) {
    engine::SceneObject* o = h.world().FindPath(path);
    return o != nullptr && o->activeInHierarchy();
  }
  bool Shown(const std::string& part) { return Active(kPanel + "/" + part); }
  std::string Text(const std::string& part) {
    return h.world().FindPath(kPanel + "/" + part)->GetComponent<engine::ui::Label>()->text();
  }
  std::string Message() {
    return h.world().FindPath(kMessageBox + "/Message")->GetComponent<engine::ui::Label>()->text();
  }
  // Steps until no request is out, then one frame more, so that what is drawn per frame has caught
  // up with the answer. The 5 seconds are a lower wish only: StepUntilReal waits up to
  // kAnswerWaitSeconds.
  bool Drain() {
    const bool drained =
        StepUntilReal([&] { h.Step(); }, [] { return ServerManager::Instance()->requests_out() == 0; }, 5);
    h.Step();
    return drained;
  }
  // The due time of a product's delivery, in seconds from now.
  double DueIn(int product) { return (user()->GetDeliveryTime(product) - h.clock().Now()).TotalSeconds(); }
  // Writes the due time straight into the preferences, so that it can be set to the second, where
  // SetDeliveryTime counts in minutes. The product's level is not touched: a test sets it
  // separately.
  void SetDueIn(int product, double seconds) {
    user()->SetDeliveryProductId(product, true);
    engine::prefs().SetString(UserManager::Key("deliver_id_" + std::to_string(product)),
                              h.clock().Now().AddSeconds(seconds).ToString());
  }
  const std::string& id() { return h.world().device().Identifier(); }
  json Record(int cash, int gold) {
    json r = FakeGameServer::NewRecord(1);
    r["cash"] = cash;
    r["gold"] = gold;
    return r;
  }
  static UserManager* user() { return UserManager::Instance(); }
  static GameManager& game() { return *GameManager::Instance(); }

  // Declared before h, because members are initialised in the order of their declaration and the
  // harness options take a share of this log.
  std::shared_ptr<std::vector<NotedWrite>> writes = std::make_shared<std::vector<NotedWrite>>();
  Harness h;
  FakeGameServer server;
  MenuScene* menu = nullptr;
  Popup* popup = nullptr;
};

// The levels a new record begins with, which are not all 0: the first fryer, for one, starts at 1.
// The slot tests lay their own levels over these, so that a case names just what matters to it.
UpgradeLevels NewPlayer() {
  UpgradeLevels lv;
  for (int p = 0; p < UpgradeLevels::kProducts; ++p)
    lv.level[static_cast<std::size_t>(p)] = UserManager::product_value[static_cast<std::size_t>(p)];
  return lv;
}

// ---------------------------------------------------------------- slot rules, without a scene

TEST(UpgradeSlotRulesTest, RowsAndLocksAtTheEdges) {
  // One situation and the answer expected for it: levels and pending deliveries laid over a new
  // player, then the product the slot sells, the row it shows and whether it is locked.
  struct Case {
    Slot slot;
    std::vector<std::pair<int, int>> levels;  // product, level
    std::vector<int> pending;
    int product, row;
    bool locked;
  };
  // A purchase raises the level at once, and the pending flag holds the row back until it is
  // delivered. Ppoki at level 1 is on row 0 while pending and on row 1 afterwards; the chair level
  // line at 20 is on row 2 while pending, then on row 3. Slots that sell several products change
  // the product as well: kAdd_Fry goes from 30 to 31, and to 0 on its last row when both are
  // owned.
  const Case cases[] = {
      // Dishes: row L - D, never locked; levels past the family stay on its max row.
      {Slot::kPpoki, {}, {}, kPpoki, 0, false},
      {Slot::kPpoki, {{kPpoki, 1}}, {kPpoki}, kPpoki, 0, false},
      {Slot::kPpoki, {{kPpoki, 1}}, {}, kPpoki, 1, false},
      {Slot::kPpoki, {{kPpoki, 3}}, {}, kPpoki, 3, false},
      {Slot::kPpoki, {{kPpoki, 9}}, {}, kPpoki, 3, false},
      {Slot::kPpoki, {{kPpoki, -3}}, {}, kPpoki, 0, false},
      // The second fryer's add-on: locked until the fryer is owned and delivered.
      {Slot::kAdd_Special_Fry_1, {{30, 0}}, {}, 30, 0, true},
      {Slot::kAdd_Special_Fry_1, {{30, 1}}, {30}, 30, 0, true},
      {Slot::kAdd_Special_Fry_1, {{30, 1}}, {}, 30, 0, false},
      {Slot::kAdd_Special_Fry_1, {{30, 2}}, {30}, 30, 0, false},
      {Slot::kAdd_Special_Fry_1, {{30, 2}}, {}, 30, 1, false},
      // The first fryer's add-on (rule A) and its speed line (rule C, base 2).
      {Slot::kAdd_Special_Fry_0, {{0, -3}}, {}, 0, 0, true},
      {Slot::kAdd_Special_Fry_0, {{0, 1}}, {}, 0, 0, false},
      {Slot::kAdd_Special_Fry_0, {{0, 2}}, {0}, 0, 0, false},
      {Slot::kFry_0, {{0, 1}}, {}, 0, 0, true},
      {Slot::kFry_0, {{0, 2}}, {0}, 0, 0, true},
      {Slot::kFry_0, {{0, 2}}, {}, 0, 0, false},
      {Slot::kFry_0, {{0, 3}}, {0}, 0, 0, false},
      {Slot::kFry_0, {{0, 4}}, {}, 0, 2, false},
      {Slot::kFry_0, {{0, 40}}, {}, 0, 5, false},
      {Slot::kFry_0, {{0, -3}}, {}, 0, 0, true},
      // The chair level line (rule D).
      {Slot::kChair, {{kChair, 4}}, {}, kChair, 0, true},
      {Slot::kChair, {{kChair, 5}}, {kChair}, kChair, 0, true},
      {Slot::kChair, {{kChair, 5}}, {}, kChair, 0, false},
      {Slot::kChair, {{kChair, 10}}, {kChair}, kChair, 0, false},
      {Slot::kChair, {{kChair, 10}}, {}, kChair, 1, false},
      {Slot::kChair, {{kChair, 15}}, {}, kChair, 2, false},
      {Slot::kChair, {{kChair, 20}}, {}, kChair, 3, false},
      {Slot::kChair, {{kChair, 20}}, {kChair}, kChair, 2, false},
      {Slot::kChair, {{kChair, 40}}, {}, kChair, 3, false},
      // The chairs of tab 1.
      {Slot::kAdd_Chair, {{kChair, 2}}, {}, kChair, 0, false},
      {Slot::kAdd_Chair, {{kChair, 3}}, {kChair}, kChair, 0, false},
      {Slot::kAdd_Chair, {{kChair, 4}}, {}, kChair, 2, false},
      {Slot::kAdd_Chair, {{kChair, 5}}, {kChair}, kChair, 2, false},
      {Slot::kAdd_Chair, {{kChair, 5}}, {}, kChair, 3, false},
      {Slot::kAdd_Chair, {{kChair, 10}}, {kChair}, kChair, 3, false},
      {Slot::kAdd_Chair, {{kChair, 40}}, {}, kChair, 3, false},
      // The second and third fryers (rule F).
      {Slot::kAdd_Fry, {}, {}, 30, 0, false},
      {Slot::kAdd_Fry, {{30, 1}}, {30}, 30, 0, false},
      {Slot::kAdd_Fry, {{30, 1}}, {}, 31, 1, false},
      {Slot::kAdd_Fry, {{30, 1}, {31, 1}}, {31}, 31, 1, false},
      {Slot::kAdd_Fry, {{30, 1}, {31, 1}}, {}, 0, 2, false},
      {Slot::kAdd_Boil, {{32, 2}, {33, 1}}, {}, 0, 2, false},
      // Mixers, the blender, plates and speed lines.
      {Slot::kAdd_Mixer, {}, {}, 29, 0, false},
      {Slot::kAdd_Mixer, {{29, 1}}, {29}, 29, 0, false},
      {Slot::kAdd_Mixer, {{29, 1}}, {}, 6, 1, false},
      {Slot::kMixer_1, {{29, 0}}, {}, 29, 0, true},
      {Slot::kMixer_1, {{29, 1}}, {29}, 29, 0, true},
      {Slot::kMixer_1, {{29, 3}}, {}, 29, 2, false},
      {Slot::kMixer_0, {{6, 0}}, {}, 6, 0, false},
      {Slot::kMixer_0, {{6, 3}}, {6}, 6, 1, false},
      {Slot::kAdd_Special_Blender, {{5, 1}}, {}, 5, 0, false},
      {Slot::kAdd_Special_Blender, {{5, 2}}, {5}, 5, 0, false},
      {Slot::kAdd_Special_Blender, {{5, 2}}, {}, 5, 1, false},
      {Slot::kBingsu, {{5, 1}}, {}, 5, 0, true},
      {Slot::kAdd_Ppoki_Plate, {{4, 2}}, {4}, 4, 0, false},
      {Slot::kAdd_Ppoki_Plate, {{4, 4}}, {}, 4, 3, false},
      {Slot::kAdd_Kimbap_Plate, {{3, 30}}, {}, 3, 3, false},
      {Slot::kPpoki_Speed, {{12, 6}}, {}, 12, 5, false},
      {Slot::kChef, {{9, 2}}, {9}, 9, 0, false},
  };
  for (const Case& c : cases) {
    // Begun afresh for each case, so that no level or flag is carried over from the one before.
    UpgradeLevels lv = NewPlayer();
    for (const auto& [p, L] : c.levels) lv.level[static_cast<std::size_t>(p)] = L;
    for (int p : c.pending) lv.pending[static_cast<std::size_t>(p)] = true;
    const UpgradeSlotView v = Popup::ResolveSlot(c.slot, lv);
    const std::string what = "slot " + std::to_string(static_cast<int>(c.slot)) + " with " +
                             (c.levels.empty() ? "new levels" : "level " + std::to_string(c.levels.back().second)) +
                             (c.pending.empty() ? "" : ", pending");
    EXPECT_EQ(v.product, c.product) << what;
    EXPECT_EQ(v.row, c.row) << what;
    EXPECT_EQ(v.locked, c.locked) << what;
    // Holds whatever the case expects: a row outside 0 to rows - 1 would read beyond the slot's
    // family.
    EXPECT_GE(v.row, 0) << what;
    EXPECT_LT(v.row, v.rows) << what;
  }
}

TEST(UpgradeSlotRulesTest, EverySlotStaysInsideItsFamilyForAnyLevel) {
  // Twelve levels, with and without a pending delivery, over 40 slots make 960 combinations. All
  // products get the same level, so slots that look at more than one product meet the extremes
  // together.
  for (int L : {-100, -3, -1, 0, 1, 2, 5, 9, 19, 20, 40, 1000}) {
    for (bool pending : {false, true}) {
      UpgradeLevels lv;
      lv.level.fill(L);
      lv.pending.fill(pending);
      for (int s = 0; s < 40; ++s) {
        const UpgradeSlotView v = Popup::ResolveSlot(static_cast<Slot>(s), lv);
        EXPECT_GE(v.row, 0) << s << " at " << L;
        EXPECT_LT(v.row, v.rows) << s << " at " << L;
        EXPECT_GE(v.product, 0);
        EXPECT_LT(v.product, UserManager::MAX_PRODUCT_ID);
      }
    }
  }
}

TEST(UpgradeSlotRulesTest, PricesHalvingAndTheIcon) {
  using engine::TimeSpan;
  // Quick delivery: the detail area's price and the per-frame price.
  EXPECT_EQ(Popup::DetailQuickPrice(TimeSpan::FromSeconds(30 * 60)), 3);
  // The checked prices fit one diamond for every ten minutes begun, and the two differ at the
  // exact multiple: 30:00 is 3 in the detail area but 4 in the per-frame price, while 29:59 is 3
  // in both.
  EXPECT_EQ(Popup::FrameQuickPrice(TimeSpan::FromSeconds(30 * 60)), 4);
  EXPECT_EQ(Popup::DetailQuickPrice(TimeSpan::FromSeconds(29 * 60 + 59)), 3);
  EXPECT_EQ(Popup::FrameQuickPrice(TimeSpan::FromSeconds(29 * 60 + 59)), 3);
  EXPECT_EQ(Popup::DetailQuickPrice(TimeSpan::FromSeconds(72 * 60)), 8);  // 1:12:00
  EXPECT_EQ(Popup::InstantExtra(30), 3);
  EXPECT_EQ(Popup::InstantExtra(72), 8);
  EXPECT_EQ(Popup::InstantExtra(1), 1);
  // The halving: 45:30 leaves 22 minutes; under ten minutes the delivery is due at once.
  EXPECT_EQ(Popup::HalvedMinutes(TimeSpan::FromSeconds(45 * 60 + 30)), 22);
  // Whole minutes are halved and rounded down, so 45 gives 22. Ten minutes is the edge: 10:00
  // still leaves 5, and one second less leaves nothing to wait for.
  EXPECT_EQ(Popup::HalvedMinutes(TimeSpan::FromSeconds(9 * 60 + 59)), 0);
  EXPECT_EQ(Popup::HalvedMinutes(TimeSpan::FromSeconds(10 * 60)), 5);
  // The icon travels from -150 to 130 and never divides by zero minutes.
  EXPECT_FLOAT_EQ(Popup::IconX(30 * 60, 30), -150.0f);
  // The track is 280 long, so half the time left puts the icon at -150 + 140 = -10. More time left
  // than the purchase takes keeps it at the start.
  EXPECT_FLOAT_EQ(Popup::IconX(15 * 60, 30), -10.0f);
  EXPECT_FLOAT_EQ(Popup::IconX(0.5, 0), 130.0f);
  EXPECT_FLOAT_EQ(Popup::IconX(99 * 60, 30), -150.0f);
  EXPECT_EQ(Popup::Clock(1, 12, 0), "1:12:00");
  // Chair levels: the upgrades of tab 2 step by 5 from 5 chairs on.
  EXPECT_EQ(Popup::LevelAfterPurchase(kChair, 4), 5);
  // The step is uneven: from 4 chairs the next level is 5, from 5 on it is five more each time.
  // Other products go up by one.
  EXPECT_EQ(Popup::LevelAfterPurchase(kChair, 5), 10);
  EXPECT_EQ(Popup::LevelAfterPurchase(kChair, 15), 20);
  EXPECT_EQ(Popup::LevelAfterPurchase(kPpoki, 2), 3);
  // The way back has to undo the same uneven step: 10 came from 5, but 5 came from 4.
  EXPECT_EQ(Popup::LevelBeforePurchase(kChair, 10), 5);
  EXPECT_EQ(Popup::LevelBeforePurchase(kChair, 5), 4);
}

TEST(UpgradeRecommendTest, RuleTableAndBadgeSteps) {
  Popup popup;
  // Pins the size of the rule table, so a rule added or dropped has to be entered here too. The
  // popup is made without a scene, which is enough to read the table.
  EXPECT_EQ(popup.recProd.size(), 123u);
  for (const recommendProd& r : popup.recProd) {
    EXPECT_NE(r.upgrade, Slot::kChair) << "the chair level line has no rule";
    EXPECT_GE(r.upgrade_step, 1);
  }
  // The rule reads as slot, stage progress and step: it recommends from progress 406 on, for as
  // long as the slot's step is below 1.
  const recommendProd rule(Slot::kPpoki, 406, 1);
  EXPECT_TRUE(rule.isRecommend(406, 0));
  EXPECT_FALSE(rule.isRecommend(405, 0));
  EXPECT_FALSE(rule.isRecommend(406, 1));
  EXPECT_EQ(rule.getRecId(), Slot::kPpoki);
  const UpgradeLevels lv = NewPlayer();
  // A badge step counts purchases within the slot's own line and not the product's level, so a new
  // player stands at 0 in each of these, although some of the products begin above level 0.
  EXPECT_EQ(Popup::BadgeStep(Slot::kAdd_Ppoki_Plate, lv), 0);
  EXPECT_EQ(Popup::BadgeStep(Slot::kFry_0, lv), 0) << "level 1 counts step 0";
  EXPECT_EQ(Popup::BadgeStep(Slot::kAdd_Fry, lv), 0);
  EXPECT_EQ(Popup::BadgeStep(Slot::kAdd_Special_Blender, lv), 0);
  EXPECT_EQ(Popup::BadgeStep(Slot::kAdd_Chair, lv), 0);
}

// ---------------------------------------------------------------- rows and detail area

TEST_F(FoodPopupTest, NewPlayerDishTabShowsTheFirstRowsAndTheirPrices) {
  GameConfigManager::SetDBMoved(1);
  // 10 diamonds fall short of the 15 asked while 50000 gold covers 30000, so one price label must
  // turn red and the other must not.
  user()->set_cash(10);
  user()->set_gold(50000);
  Open(0, 0);
  ASSERT_EQ(Rows().size(), 14u) << "the first late step's rebuild leaves one list";
  for (int k = 0; k < 14; ++k) {
    EXPECT_EQ(StarsOn(k), 0) << k;
    EXPECT_FALSE(RowShows(k, "Star4_off")) << "three stars per dish";
    EXPECT_TRUE(RowShows(k, "Star3_off"));
  }
  EXPECT_TRUE(RowShows(0, "Selected"));
  EXPECT_FALSE(RowShows(1, "Selected"));
  EXPECT_EQ(popup->product_id, kPpoki);
  EXPECT_TRUE(Shown("UpgradeButton"));
  EXPECT_TRUE(Shown("UpgradeNowButton"));
  EXPECT_FALSE(Shown("QuickDeliveryButton"));
  EXPECT_FALSE(Shown("MaxLevel"));
  EXPECT_TRUE(Shown("FoodPrice")) << "the bonus-gold bar";
  EXPECT_FALSE(Shown("CookingTime"));
  EXPECT_EQ(Text("DeliveryTime/Desc_Detail"), "0:30:00");
  EXPECT_EQ(Text("UpgradeButton/Dia"), "15");
  EXPECT_EQ(Text("UpgradeButton/Gold"), "30,000");
  // 15 diamonds for the upgrade plus 3 for skipping its 30 minutes.
  EXPECT_EQ(Text("UpgradeNowButton/Dia"), "18");
  // 10 diamonds do not cover 15: that price is red, the gold one is not.
  EXPECT_EQ(h.world().FindPath(kPanel + "/UpgradeButton/Dia")->GetComponent<engine::ui::Label>()->color().g, 0.0f);
  // The gold price keeps the label colour that the popup saved, which is how an affordable price
  // is told from a red one.
  EXPECT_EQ(h.world().FindPath(kPanel + "/UpgradeButton/Gold")->GetComponent<engine::ui::Label>()->color(),
            popup->saveColor);
  EXPECT_EQ(Row(0).label_message_->text(), GameManager::GetFoodPetString(FP::kString_Soba));
  // Tab sprites: the shown tab large, the others small, English names outside Korean.
  game().multiLang = GameManager::AMERICAN_LANG;
  // The language changed under the open popup, so the header has to be built again before its
  // sprites can show it.
  popup->SetTopAndSlotList();
  auto sprite = [&](const std::string& p) { return h.world().FindPath(kPanel + "/" + p)->GetComponent<engine::ui::Sprite>()->spriteName(); };
  EXPECT_EQ(sprite("TopFood/FoodUpgradeTab"), "title_food_en");
  EXPECT_EQ(sprite("TopFood/CookingTab"), "title_cook_sm_en");
  EXPECT_TRUE(Shown("TopFood"));
  EXPECT_FALSE(Shown("TopCooking"));
}

TEST_F(FoodPopupTest, DishRowsFollowLevelAndDeliveryAndTheMaxRow) {
  GameConfigManager::SetDBMoved(1);
  // Two dishes at the ends of the rule: one bought and still on its way, which counts as not yet
  // owned, and one at level 3 with nothing pending, which is its last row.
  user()->SetProductId(kPpoki, 1);
  user()->SetDeliveryTime(kPpoki, 30);
  user()->SetProductId(kFishcake, 3);
  Open(0, 0);
  EXPECT_EQ(StarsOn(0), 0) << "the purchase being delivered";
  EXPECT_TRUE(Shown("QuickDeliveryButton"));
  EXPECT_FALSE(Shown("UpgradeButton"));
  EXPECT_EQ(StarsOn(1), 3);
  // The max row: no price, MaxLevel, the bar at the row's bonus over 30.
  Row(1).OnClick();
  EXPECT_TRUE(Shown("MaxLevel"));
  EXPECT_FALSE(Shown("UpgradeButton"));
  EXPECT_FALSE(Shown("QuickDeliveryButton"));
  EXPECT_FLOAT_EQ(h.world().FindPath(kPanel + "/FoodPrice/Bar/BarCurrent")->GetComponent<engine::ui::Sprite>()->fillAmount(),
                  28.0f / 30.0f);
  EXPECT_EQ(game().foodUpgradeSelectedIndex, 1);
  EXPECT_EQ(popup->product_id, kFishcake);
  // After the delivery, row 1 and one star.
  menu->DeliveryCompleted(kPpoki);
  // No call to redraw is needed: the completed delivery refreshes the open popup by itself.
  EXPECT_EQ(StarsOn(0), 1);
  // Touching the tab that is shown changes nothing; another tab rebuilds with its own remembered row.
  UpgradeListSlot* first = &Row(0);
  // The address of the row is the evidence: the same object afterwards means that the list was not
  // built again.
  popup->FoodUpgardeTap();
  EXPECT_EQ(&Row(0), first);
  popup->CookingUpgradeTap();
  EXPECT_EQ(game().upgradePopupTab, 2);
  EXPECT_EQ(Rows().size(), 13u);
  EXPECT_TRUE(Shown("TopCookingUpgrade"));
}

TEST_F(FoodPopupTest, LockedRowsAndStarsBeyondFive) {
  GameConfigManager::SetDBMoved(1);
  Open(2, 4);  // kFry_0, the first fryer at level 1: locked
  EXPECT_EQ(popup->product_id, 0);
  // A locked row offers no purchase but is not at its end either, so both the button and MaxLevel
  // stay hidden.
  EXPECT_FALSE(Shown("UpgradeButton"));
  EXPECT_FALSE(Shown("MaxLevel"));
  EXPECT_EQ(Row(4).locked, true);
  EXPECT_EQ(Row(4).gameObject().Find("Background")->GetComponent<engine::ui::Sprite>()->spriteName(),
            "upgrade_button_container_off");
  // A family of more than 5 stars shows 5 at most; a full row shows no empty star.
  UpgradeListSlot& row = Row(0);
  // Init is called directly on a live row, since star counts like these need not belong to a real
  // dish. Seven stars earned light the five there are, and no empty one may remain behind them.
  row.Init("t", 0, 12, "i", "d", "x", 7, 5, 3, 1, 0, 1, 5, 5000, false, UpgradeListSlot::kPlain);
  EXPECT_EQ(StarsOn(0), 5);
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(RowShows(0, "Star" + std::to_string(n) + "_off"));
  row.Init("t", 0, 12, "i", "d", "x", 7, 2, 3, 1, 0, 1, 5, 5000, false, UpgradeListSlot::kDelivery);
  EXPECT_EQ(StarsOn(0), 2);
  EXPECT_TRUE(RowShows(0, "Star5_off"));
  EXPECT_TRUE(RowShows(0, "Delivery"));
}

TEST_F(FoodPopupTest, LevelsFromAnAnswerStayInsideTheirFamilies) {
  GameConfigManager::SetDBMoved(0);
  // An answer's levels are stored as they come, as the check on 9 shows, so it is the slot rules
  // that have to bring them into range whenever a row is drawn.
  user()->ParsingUserData(std::string_view(R"({"status": 0, "product_15": 9, "product_0": -3, "product_2": 40})"));
  ASSERT_EQ(user()->GetProductId(kPpoki), 9);
  Open(0, 0);
  EXPECT_EQ(StarsOn(0), 3);
  EXPECT_TRUE(Shown("MaxLevel"));
  popup->CookingTap();
  h.Step();
  EXPECT_EQ(StarsOn(0), 3) << "kAdd_Chair at 40 chairs: its max row";
  // A negative level must lock the add-on and not choose a row before the first.
  EXPECT_TRUE(Row(6).locked) << "the first fryer's add-on at level -3";
  popup->CookingUpgradeTap();
  h.Step();
  EXPECT_EQ(StarsOn(11), 3) << "kChair at 40: its max row";
  EXPECT_TRUE(Row(4).locked);
  // A pending delivery at a level past the family still has an icon within its track.
  user()->SetDeliveryTime(kPpoki, 30);
  popup->FoodUpgardeTap();
  h.Step(2);
  const float x = h.world().FindPath(kPanel + "/DeliveryTime/Icon")->transform().localPosition().x;
  EXPECT_GE(x, -150.0f);
  EXPECT_LE(x, 130.0f);
}

TEST_F(FoodPopupTest, ListRebuiltInOneFrameHasOnlyTheNewRows) {
  GameConfigManager::SetDBMoved(1);
  Open(1, 0);
  // Two rebuilds without a frame between them: rows that lingered until the end of the frame would
  // make 39 of the 13, the opened list and both new ones together.
  popup->SetTopAndSlotList();
  popup->SetTopAndSlotList();
  EXPECT_EQ(Rows().size(), 13u);
  // Counted again a frame later, so that a late removal or a late second list would show as well.
  h.Step();
  EXPECT_EQ(Rows().size(), 13u);
  // A remembered row outside the list selects nothing.
  game().cookingSelectedIndex = 40;
  popup->SetTopAndSlotList();
  for (UpgradeListSlot* r : Rows()) EXPECT_FALSE(r->gameObject().Find("Background/Selected")->activeSelf());
}

// ---------------------------------------------------------------- local purchases

TEST_F(FoodPopupTest, LocalBuyRaisesTheLevelAndStartsTheDelivery) {
  GameConfigManager::SetDBMoved(1);
  user()->set_cash(40);
  user()->set_gold(100000);
  Open(0, 0);
  popup->UpgradeFoodButton();
  // 40 - 15 diamonds and 100000 - 30000 gold, the prices of the first row.
  EXPECT_EQ(user()->cash(), 25);
  EXPECT_EQ(user()->gold(), 70000);
  // The level goes up at the purchase and not at the delivery. Until then the pending flag is what
  // keeps the dish from counting as owned, so level and flag must be read together.
  EXPECT_EQ(user()->GetProductId(kPpoki), 1);
  EXPECT_TRUE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_NEAR(DueIn(kPpoki), 30 * 60, 1);
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_TRUE(Shown("QuickDeliveryButton"));
  // The reward popup belongs to the delivery, so an ordinary purchase does not open it.
  EXPECT_FALSE(menu->IsOnGambleResultPopup());
  // A pending row cannot be bought again.
  popup->UpgradeFoodButton();
  EXPECT_EQ(user()->GetProductId(kPpoki), 1);
  EXPECT_EQ(user()->cash(), 25);
  // Short of gold: the message, nothing spent.
  user()->set_gold(100);
  // The click selects the fish cake row, which is not pending, so the refusal that follows can
  // only be about the gold.
  Row(1).OnClick();
  popup->UpgradeFoodButton();
  h.Step();
  EXPECT_TRUE(menu->MessageBoxShown());
  EXPECT_EQ(user()->GetProductId(kFishcake), 0);
  EXPECT_EQ(user()->cash(), 25);
}

TEST_F(FoodPopupTest, LocalChairUpgradesStepByFive) {
  GameConfigManager::SetDBMoved(1);
  user()->set_cash(1000);
  user()->set_gold(1000000);
  // With 4 chairs the next purchase is the fifth, sold on tab 1; the chair level line of tab 2
  // stays locked until that one has been delivered.
  user()->SetProductId(kChair, 4);
  Open(1, 0);  // kAdd_Chair, the 5th chair
  popup->UpgradeFoodButton();
  EXPECT_EQ(user()->GetProductId(kChair), 5);
  // Without this the level would be 5 but pending, and the chair line on tab 2 would refuse the
  // next purchase.
  menu->DeliveryCompleted(kChair);
  h.StepSeconds(2);
  // The delivery's reward popup is put away before the test goes on with the popup beneath it.
  menu->ClosePopup(MenuScene::kPopupGambleResult, false);
  popup->CookingUpgradeTap();
  Row(11).OnClick();  // kChair
  popup->UpgradeFoodButton();
  // The same product goes from 5 to 10 in one purchase, and this step takes 72 minutes to arrive.
  EXPECT_EQ(user()->GetProductId(kChair), 10);
  EXPECT_TRUE(user()->IsDeliveryProductId(kChair));
  EXPECT_NEAR(DueIn(kChair), 72 * 60, 2);
}

// The instant purchase in the local mode: the price plus the quick charge worked out when the row was
// shown, the delivered upgrade at once, and the level with its flag written together.
TEST_F(FoodPopupTest, LocalInstantPurchaseChargesAndDeliversAtOnce) {
  GameConfigManager::SetDBMoved(1);
  engine::device().SetInternetReachable(false);  // the local mode needs none
  user()->set_cash(20);
  user()->set_gold(40000);
  Open(0, 0);
  // Forgets the writes of the set-up, so that the counts below begin with the purchase itself.
  writes->clear();
  popup->UpgradeFoodNowButton();
  EXPECT_EQ(user()->cash(), 2) << "15 + 3 diamonds";
  EXPECT_EQ(user()->gold(), 10000);
  EXPECT_EQ(user()->GetProductId(kPpoki), 1);
  EXPECT_FALSE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_TRUE(menu->IsOnGambleResultPopup());
  EXPECT_TRUE(menu->upgradeWindowFlag) << "the store window shows the delivery";
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  const std::string level_key = UserManager::SlotKey("product", kPpoki);
  const std::string flag_key = UserManager::SlotKey("su_delivery_product_id_", kPpoki);
  const std::string time_key = UserManager::Key("deliver_id_15");
  // The batch of the nth write to a key, counted from 0. A write outside any batch gives 0 and a
  // missing one gives -1, so a result above 0 proves both that it happened and that it was
  // batched.
  auto batch_of = [&](const std::string& key, int nth) {
    int seen = 0;
    for (const NotedWrite& w : *writes)
      if (w.key == key && seen++ == nth) return w.batch;
    return -1;
  };
  // The payment, the purchase (level, due time, flag), its delivery (level, cleared flag) and the
  // unsent-changes mark: one batch.
  const int bought = batch_of(level_key, 0);
  EXPECT_GT(bought, 0);
  // The level and the flag appear twice, once for the purchase and once for its delivery. All of
  // these have to share one batch: otherwise a stop in between could keep the payment without the
  // goods, or a level without its flag.
  for (const auto& [key, nth] : std::vector<std::pair<std::string, int>>{{UserManager::Key("cash"), 0},
                                                                         {UserManager::Key("gold"), 0},
                                                                         {time_key, 0},
                                                                         {flag_key, 0},
                                                                         {level_key, 1},
                                                                         {flag_key, 1},
                                                                         {"MURVDBDataChanged", 0}})
    EXPECT_EQ(batch_of(key, nth), bought) << key << " #" << nth;
  EXPECT_EQ(engine::prefs().GetInt(level_key), 1);
  // The default of 1 makes a missing key fail, so 0 proves that the cleared flag was really
  // stored.
  EXPECT_EQ(engine::prefs().GetInt(flag_key, 1), 0);
}

// "Buy now" tapped twice at the button: the first purchase holds the popup until its reward popup has
// closed, so the second tap does not sell the next level, whether 0.1 s or 2 to 150 frames later.
TEST_F(FoodPopupTest, BuyNowTappedTwiceSellsOneLevel) {
  GameConfigManager::SetDBMoved(1);
  Open(0, 0);
  const engine::Camera& camera = *h.world().FindPath("MenuScene/Popup/PopupCamera")->GetComponent<engine::Camera>();
  engine::SceneObject* now = h.world().FindPath(kPanel + "/UpgradeNowButton");
  // Taps by screen position through the popup's own camera, so that hit testing and the touch
  // locks take part. Calling the button's method would go past them.
  const engine::Vec2 at = camera.WorldToScreenPoint(now->transform().position());
  for (const int gap : {2, 6, 30, 90, 150}) {
    SCOPED_TRACE(std::to_string(gap) + " frames apart");
    // Each round starts from level 0 with nothing pending and full balances; the list is then
    // rebuilt so that the button offers the first level again.
    user()->SetProductIdWithDelivery(kPpoki, 0, false);
    user()->set_cash(100);
    user()->set_gold(200000);
    popup->SetTopAndSlotList();
    h.Step();
    ASSERT_EQ(engine::ui::Ui().HitTest(at), now) << "the tap lands on the button";
    h.Tap(at);
    // The gap decides what the second tap meets: the purchase just made, the reward popup on its
    // way in, or the popup fully open.
    h.Step(gap);
    h.Tap(at);
    h.Step(2);
    // Level 1 and a single price of 18 diamonds and 30000 gold; a second sale would show in all
    // three checks.
    EXPECT_EQ(user()->GetProductId(kPpoki), 1);
    EXPECT_EQ(user()->cash(), 100 - 18);
    EXPECT_EQ(user()->gold(), 200000 - 30000);
    ASSERT_TRUE(menu->IsOnGambleResultPopup());
    EXPECT_TRUE(popup->purchase_locked());
    // The reward popup closed, the popup takes touches again.
    auto* reward = menu->GetPopup<GambleResultPopup>(MenuScene::kPopupGambleResult);
    // Waits out the reward popup's opening delay and slide before closing it.
    h.StepSeconds(GambleResultPopup::kOpenDelay + GambleResultPopup::kSlideIn + 0.1);
    reward->ButtonClose();
    ASSERT_TRUE(h.StepUntil([&] { return !menu->IsOnGambleResultPopup(); }, 120));
    // The lock is looked at a frame after the reward popup has gone; the next round could buy
    // nothing if it stayed.
    h.Step();
    EXPECT_FALSE(popup->purchase_locked());
    EXPECT_TRUE(popup->IsTouchable());
  }
}

TEST_F(FoodPopupTest, LocalQuickDeliveryWithoutInternet) {
  GameConfigManager::SetDBMoved(1);
  engine::device().SetInternetReachable(false);
  user()->set_cash(10);
  user()->SetProductId(kPpoki, 1);
  // 25 minutes left cost 3 diamonds, the third ten minutes having begun, so 10 become 7.
  SetDueIn(kPpoki, 25 * 60);
  Open(0, 0);
  ASSERT_TRUE(Shown("QuickDeliveryButton"));
  EXPECT_EQ(Text("QuickDeliveryButton/Dia"), "3");
  popup->QuickDeliveryFoodButton();
  EXPECT_EQ(user()->cash(), 7);
  EXPECT_FALSE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_TRUE(menu->IsOnGambleResultPopup());
}

// ---------------------------------------------------------------- the countdown

TEST_F(FoodPopupTest, CountdownPricesLabelsAndIcon) {
  GameConfigManager::SetDBMoved(1);
  user()->SetProductId(kPpoki, 1);
  Open(0, 0);
  // Exactly 30:00 left: the detail area reads 3, the next frame 4.
  h.clock().SetLocal(h.clock().Now());
  // Set on the exact ten-minute multiple, the one place where the two prices differ.
  user()->SetDeliveryTime(kPpoki, 30);
  popup->SetTopAndSlotList();
  EXPECT_EQ(Text("QuickDeliveryButton/Dia"), "3");
  EXPECT_EQ(Text("DeliveryTime/Desc_Detail"), "0:30:00");
  h.Step();
  EXPECT_EQ(Text("QuickDeliveryButton/Dia"), "4");
  // The field follows the per-frame price as the label does, so what the player reads and what a
  // quick delivery charges are the same number.
  EXPECT_EQ(popup->delivery_need_dia, 4);
  const float x = h.world().FindPath(kPanel + "/DeliveryTime/Icon")->transform().localPosition().x;
  EXPECT_FLOAT_EQ(x, -150.0f);
  // The video button's caption by the time left.
  SetDueIn(kPpoki, 601);
  // The caption changes at ten minutes: 601 seconds still offers double speed, 600 already offers
  // the delivery for free.
  h.Step();
  EXPECT_EQ(Text("DoubleDeliveryButton/Label"), GameManager::GetFoodPetString(FP::kString_DoubleTheSpeed));
  SetDueIn(kPpoki, 600.5);
  h.clock().SetLocal(h.clock().Now());
  SetDueIn(kPpoki, 600);
  h.Step();
  EXPECT_EQ(Text("DoubleDeliveryButton/Label"), GameManager::GetFoodPetString(FP::kString_GetForFree));
  // Halfway through the 30 minutes of the purchase, the icon is halfway along.
  SetDueIn(kPpoki, 15 * 60);
  h.Step();
  EXPECT_NEAR(h.world().FindPath(kPanel + "/DeliveryTime/Icon")->transform().localPosition().x, -10.0f, 0.5f);
}

// A row whose product is pending though its row has no delivery time of its own: the icon takes the
// pending purchase's minutes and never divides by zero.
TEST_F(FoodPopupTest, CountdownIconOfAMaxRowWithAPendingProduct) {
  GameConfigManager::SetDBMoved(1);
  // Owning both 30 and 31 takes kAdd_Fry to its last row, which has no purchase left and points at
  // product 0. That product has a delivery of its own pending, from another slot.
  user()->SetProductId(30, 1);
  user()->SetProductId(31, 1);
  user()->SetProductId(0, 2);
  SetDueIn(0, 6 * 60);  // the first fryer's add-on, a 12-minute purchase, half delivered
  Open(1, 5);           // kAdd_Fry at its max row, whose product is the first fryer
  ASSERT_EQ(popup->product_id, 0);
  h.Step();
  // 6 of that purchase's 12 minutes are left, so the icon stands halfway, at -10. The row's own
  // minutes would have nothing to divide by.
  EXPECT_NEAR(h.world().FindPath(kPanel + "/DeliveryTime/Icon")->transform().localPosition().x, -10.0f, 1.0f);
}

// ---------------------------------------------------------------- the video halving

TEST_F(FoodPopupTest, HalvingGoesToTheProductWhoseVideoWasStarted) {
  // Run with a video that takes no time and with one of a second, so that the reward comes both
  // close behind the button and well after the selection has moved.
  for (double video_seconds : {0.0, 1.0}) {
    SCOPED_TRACE(video_seconds);
    GameConfigManager::SetDBMoved(1);
    engine::services::ads().SetTimings(0.2, video_seconds, 0.5);
    user()->SetProductId(kPpoki, 1);
    user()->SetProductId(kFishcake, 1);
    SetDueIn(kFishcake, 50 * 60);
    Open(0, 0);
    SetDueIn(kPpoki, 45 * 60 + 30);
    // Remembered before the video starts, as the fish cake's due time may only shrink by the time
    // that passes.
    const double fishcake_due = DueIn(kFishcake);
    h.Step();
    ASSERT_TRUE(popup->adSpinButtonOn) << "a video is ready";
    ASSERT_TRUE(Shown("DoubleDeliveryButton"));
    // Set again right before the button, so that the halving starts from 45:30 whatever the frames
    // above took.
    SetDueIn(kPpoki, 45 * 60 + 30);
    popup->DoubleDeliveryFoodButton();
    EXPECT_FALSE(Shown("DoubleDeliveryButton"));
    Row(1).OnClick();  // the fish cake row, before the reward arrives
    ASSERT_EQ(popup->product_id, kFishcake);
    // video_product() names the product that the running video is for and goes back to -1 when it
    // is settled. It is kept apart from product_id, which follows the clicked row.
    ASSERT_TRUE(h.StepUntil([&] { return popup->video_product() == -1; }, 180));
    // The tolerance grows with the length of the video, since the clock runs on while it plays.
    EXPECT_NEAR(DueIn(kPpoki), 22 * 60, 2 + video_seconds) << "45:30 becomes 22 minutes";
    EXPECT_NEAR(DueIn(kFishcake), fishcake_due, 3 + video_seconds) << "the selected row's delivery is untouched";
    EXPECT_TRUE(Shown("GambleButton"));
    popup->ButtonClose();
    h.StepSeconds(1);
    // The next popup takes no touch while the spinner of the video's view count is up.
    ASSERT_TRUE(Drain());
  }
}

TEST_F(FoodPopupTest, HalvingUnderTenMinutesIsDueAtOnceAndTheButtonNeedsInternet) {
  GameConfigManager::SetDBMoved(1);
  engine::services::ads().SetTimings(0.2, 0.0, 0.5);
  user()->SetProductId(kPpoki, 1);
  SetDueIn(kPpoki, 9 * 60 + 59);
  Open(0, 0);
  // Without internet the button has to stop before it starts a video: the message shows and no
  // product is noted as waiting for a reward.
  engine::device().SetInternetReachable(false);
  popup->DoubleDeliveryFoodButton();
  h.Step();
  EXPECT_TRUE(menu->MessageBoxShown());
  EXPECT_EQ(popup->video_product(), -1);
  menu->ButtonCloseMessageBox();
  h.StepSeconds(1);
  engine::device().SetInternetReachable(true);
  popup->DoubleDeliveryFoodButton();
  // With the connection back, the same button notes ppoki as the product to halve. 9:59 halves to
  // 0 minutes, so the delivery falls due straight away.
  ASSERT_EQ(popup->video_product(), kPpoki);
  // The reward makes it due; the menu's next check completes it.
  ASSERT_TRUE(h.StepUntil([&] { return !user()->IsDeliveryProductId(kPpoki); }, 60));
  EXPECT_TRUE(menu->IsOnGambleResultPopup());
}

// ---------------------------------------------------------------- server purchases

// The answer is late and the selection was moved meanwhile: the purchase sent is the one applied.
TEST_F(FoodPopupTest, ServerPurchaseRaisesTheProductItWasSentFor) {
  GameConfigManager::SetDBMoved(0);
  server.SetRecord(id(), Record(100, 200000));
  // The usual answer, only half a second late, so that the test can act while the request is out.
  server.Script("sushiUpgradeProductRequest_new.php", [](EndpointContext& c) {
    return DefaultEndpoint("sushiUpgradeProductRequest_new.php")(c).Delayed(0.5);
  });
  user()->set_cash(100);
  user()->set_gold(200000);
  Open(0, 0);
  popup->UpgradeFoodButton();
  ASSERT_TRUE(popup->request_out());
  // Rows and tabs are refused while the request is out...
  Row(6).OnClick();
  // Tab and row both have to stay put: the checks below read the remembered row, the tab and the
  // product.
  popup->CookingTap();
  EXPECT_EQ(game().foodUpgradeSelectedIndex, 0);
  EXPECT_EQ(game().upgradePopupTab, 0);
  EXPECT_EQ(popup->product_id, kPpoki);
  // ...and had the selection moved anyway, the answer would still go to the product that was sent.
  popup->product_id = kKimbap;
  // Forces the popup's fields to kimbap and 72 minutes. If the answer were applied from these
  // fields, kimbap would go up and be due in 72 minutes; the checks want ppoki, due in 30.
  popup->delivery_need_minutes = 72;
  ASSERT_TRUE(Drain());
  EXPECT_FALSE(popup->request_out());
  EXPECT_EQ(user()->GetProductId(kPpoki), 1) << "the answer's level 0, raised by the device";
  EXPECT_TRUE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_NEAR(DueIn(kPpoki), 30 * 60, 3);
  EXPECT_EQ(user()->GetProductId(kKimbap), 0);
  EXPECT_FALSE(user()->IsDeliveryProductId(kKimbap));
  // 100 - 15 diamonds and 200000 - 30000 gold, reckoned by the server and taken over by the
  // device.
  EXPECT_EQ(user()->cash(), 85) << "balances from the answer";
  EXPECT_EQ(user()->gold(), 170000);
  EXPECT_EQ(server.Record(id())->value("product_15", -1), 1) << "the server keeps its own copy";
  const auto sent = server.RequestsTo("sushiUpgradeProductRequest_new.php");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("product_id"), "15");
}

TEST_F(FoodPopupTest, ServerBuyTappedTwiceSendsOneRequest) {
  GameConfigManager::SetDBMoved(0);
  server.SetRecord(id(), Record(100, 200000));
  user()->set_cash(100);
  user()->set_gold(200000);
  Open(0, 0);
  popup->UpgradeFoodButton();
  // The first press marks the request as out before it returns, so neither a second press nor "buy
  // now" may send another while the answer is awaited.
  popup->UpgradeFoodButton();
  popup->UpgradeFoodNowButton();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("sushiUpgradeProductRequest_new.php"), 1u);
  EXPECT_EQ(user()->GetProductId(kPpoki), 1);
  EXPECT_EQ(server.Record(id())->value("cash", 0), 85);
}

TEST_F(FoodPopupTest, ServerRefusesShortBalancesAndTheLastRow) {
  GameConfigManager::SetDBMoved(0);
  // The server holds 10 diamonds against a price of 15, while the device's copy says 100. The
  // device's own check therefore passes and it is the server that refuses.
  server.SetRecord(id(), Record(10, 200000));
  user()->set_cash(100);  // the device believes it can pay
  user()->set_gold(200000);
  Open(0, 0);
  popup->UpgradeFoodButton();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user()->GetProductId(kPpoki), 0) << "a refusal applies nothing";
  EXPECT_FALSE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_TRUE(menu->MessageBoxShown());
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringErrorUnknown));
  menu->ButtonCloseMessageBox();
  h.StepSeconds(1);
  // The server's product is at its last row while the device still shows a price.
  json record = Record(1000, 1000000);
  // Level 3 is the dish's last row on the server, but the device still has 2 and offers the next
  // one. The server must take nothing, however much there is to pay with.
  record["product_16"] = 3;
  server.SetRecord(id(), record);
  user()->SetProductId(kFishcake, 2);
  popup->SetTopAndSlotList();
  Row(1).OnClick();
  popup->UpgradeFoodButton();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user()->GetProductId(kFishcake), 2);
  EXPECT_EQ(server.Record(id())->value("cash", 0), 1000);
  // A transport failure shows nothing and changes nothing.
  menu->ButtonCloseMessageBox();
  h.StepSeconds(1);
  // A single failing answer; the requests after it get the usual one again.
  server.Script("sushiUpgradeProductRequest_new.php", Answer::HttpError(500), 1);
  user()->SetProductId(kFishcake, 0);
  popup->SetTopAndSlotList();
  Row(1).OnClick();
  popup->UpgradeFoodButton();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user()->GetProductId(kFishcake), 0);
  // Unlike a refusal, a lost request stays silent, but it must still free the popup, as the next
  // check confirms.
  EXPECT_FALSE(menu->MessageBoxShown());
  EXPECT_FALSE(popup->request_out());
}

TEST_F(FoodPopupTest, ServerChairUpgradeChargesTheRowOfTheStoredLevel) {
  GameConfigManager::SetDBMoved(0);
  json record = Record(100, 100000);
  // Both sides hold level 5, so the server has to pick the row from its own stored level: 30
  // diamonds and 50000 gold, and from there to level 10, not 6.
  record["product_2"] = 5;
  server.SetRecord(id(), record);
  user()->SetProductId(kChair, 5);
  user()->set_cash(100);
  user()->set_gold(100000);
  Open(2, 11);
  ASSERT_EQ(popup->product_id, kChair);
  popup->UpgradeFoodButton();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.Record(id())->value("cash", 0), 70);
  EXPECT_EQ(server.Record(id())->value("gold", 0), 50000);
  EXPECT_EQ(server.Record(id())->value("product_2", 0), 10);
  EXPECT_EQ(user()->GetProductId(kChair), 10);
}

// ---------------------------------------------------------------- server quick delivery

TEST_F(FoodPopupTest, RefusedQuickDeliveryDeliversNothing) {
  GameConfigManager::SetDBMoved(0);
  // The server raised its copy of the level when it sold the upgrade.
  auto record = [&](int cash) {
    // One diamond to begin with, less than the quick delivery costs, so that the server refuses
    // what the device believes it can pay.
    json r = Record(cash, 0);
    r["product_15"] = 1;
    return r;
  };
  server.SetRecord(id(), record(1));
  user()->set_cash(100);
  user()->SetProductId(kPpoki, 1);
  user()->SetDeliveryTime(kPpoki, 30);
  Open(0, 0);
  ASSERT_TRUE(Shown("QuickDeliveryButton"));
  popup->QuickDeliveryFoodButton();
  // Pressed twice before any answer; the count of one below shows that the second press was
  // dropped.
  popup->QuickDeliveryFoodButton();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("itemRequest.php"), 1u);
  // The delivery stays pending and no reward shows: the device may complete it only after the
  // server has accepted the charge.
  EXPECT_TRUE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_FALSE(menu->IsOnGambleResultPopup());
  EXPECT_FALSE(menu->upgradeWindowFlag);
  EXPECT_TRUE(menu->MessageBoxShown());
  menu->ButtonCloseMessageBox();
  h.StepSeconds(1);
  // Accepted: charged by the fake, delivered on the device.
  server.SetRecord(id(), record(100));
  // Read just before the request goes out, because the price falls as the countdown runs.
  const int price = popup->delivery_need_dia;
  popup->QuickDeliveryFoodButton();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.Record(id())->value("cash", 0), 100 - price);
  EXPECT_EQ(user()->cash(), 100 - price);
  EXPECT_FALSE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_EQ(user()->GetProductId(kPpoki), 1);
  EXPECT_TRUE(menu->IsOnGambleResultPopup());
  EXPECT_TRUE(menu->upgradeWindowFlag);
}

TEST_F(FoodPopupTest, ServerInstantPurchaseBuysThenDelivers) {
  GameConfigManager::SetDBMoved(0);
  server.SetRecord(id(), Record(100, 100000));
  user()->set_cash(100);
  user()->set_gold(100000);
  Open(0, 0);
  popup->UpgradeFoodNowButton();
  // The instant purchase sends two requests, one after the other. Drain alone could stop in the
  // gap between them, when none is out, so the second is awaited first.
  ASSERT_TRUE(StepUntilReal([&] { h.Step(); }, [&] { return server.CountOf("itemRequest.php") == 1; }, 5));
  ASSERT_TRUE(Drain());
  // Each request charges its own part: 15 for the upgrade and 3 for the quick delivery, which
  // leaves 82.
  EXPECT_EQ(server.Record(id())->value("cash", 0), 100 - 15 - 3);
  EXPECT_EQ(user()->GetProductId(kPpoki), 1);
  EXPECT_FALSE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_TRUE(menu->IsOnGambleResultPopup());
  EXPECT_EQ(server.RequestsTo("itemRequest.php")[0].Field("dia"), "3");
}

// A quick delivery lost in transport: the retry box, whose OK sends it again for the same product.
TEST_F(FoodPopupTest, QuickDeliveryLostInTransportIsRetriedFromTheBox) {
  GameConfigManager::SetDBMoved(0);
  json record = Record(100, 0);
  record["product_15"] = 1;
  server.SetRecord(id(), record);
  // Fails the first attempt only, so the retry from the box meets a working server.
  server.Script("itemRequest.php", Answer::HttpError(500), 1);
  user()->set_cash(100);
  user()->SetProductId(kPpoki, 1);
  user()->SetDeliveryTime(kPpoki, 30);
  Open(0, 0);
  popup->QuickDeliveryFoodButton();
  ASSERT_TRUE(Drain());
  // A lost request is no delivery: the flag stays until an answer accepts it.
  EXPECT_TRUE(user()->IsDeliveryProductId(kPpoki));
  ASSERT_TRUE(menu->ConfirmBoxShown());
  // Gives the box time to open before its button is tapped.
  h.StepSeconds(0.6);
  // The selection moves meanwhile: the retried request still completes the ppoki delivery.
  Row(1).OnClick();
  ASSERT_EQ(popup->product_id, kFishcake);
  h.TapObject("MenuScene/Popup/NotificationPanel/MessageBoxBrown/OK");
  h.Step();
  ASSERT_TRUE(Drain());
  // The first attempt and the retry. The retry carries the product it began with, so ppoki
  // completes although the fish cake row is selected by now.
  EXPECT_EQ(server.CountOf("itemRequest.php"), 2u);
  EXPECT_FALSE(user()->IsDeliveryProductId(kPpoki));
  EXPECT_TRUE(menu->IsOnGambleResultPopup());
}

TEST_F(FoodPopupTest, ServerPurchaseWithoutInternetSendsNothing) {
  GameConfigManager::SetDBMoved(0);
  // In the server mode the connection is asked for before anything is sent, whereas the local
  // purchases above go through without one.
  engine::device().SetInternetReachable(false);
  user()->set_cash(100);
  user()->set_gold(100000);
  Open(0, 0);
  popup->UpgradeFoodButton();
  h.Step();
  EXPECT_TRUE(menu->MessageBoxShown());
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringNetworkError));
  EXPECT_FALSE(popup->request_out());
  EXPECT_EQ(user()->GetProductId(kPpoki), 0);
  EXPECT_EQ(server.CountOf("sushiUpgradeProductRequest_new.php"), 0u);
}

// ---------------------------------------------------------------- badges

TEST_F(FoodPopupTest, RecommendationBadges) {
  GameConfigManager::SetDBMoved(1);
  const std::string menu_badge = "MenuScene/UserInterface/BottomLeft/ItemShop/New";
  // At progress 1 no rule has been reached yet, so neither the menu button nor the popup
  // recommends anything.
  user()->set_stage_progress(1);
  menu->SetUpgradeFoodPopupNew();
  EXPECT_FALSE(Active(menu_badge));
  EXPECT_FALSE(popup->GetRecommendUpgradeFood());
  // Progress 2: the second plate space (level 1, step 0 < 1) lights tab 1 and the menu button, also
  // while the popup is closed.
  user()->set_stage_progress(2);
  menu->SetUpgradeFoodPopupNew();
  EXPECT_TRUE(Active(menu_badge));
  EXPECT_TRUE(popup->recommendTab(1));
  EXPECT_FALSE(popup->recommendTab(0));
  EXPECT_FALSE(popup->recommendTab(2));
  Open(1, 0);
  EXPECT_TRUE(Shown("TopCooking/CookingTab/New"));
  EXPECT_FALSE(Shown("TopCooking/FoodUpgradeTab/New"));
  EXPECT_TRUE(RowShows(1, "Recommend")) << "kAdd_Ppoki_Plate";
  EXPECT_FALSE(RowShows(0, "Recommend"));
  // Progress 406: the ppoki row keeps its badge while its level 1 is delivered, but no longer counts for
  // the dishes tab.
  user()->set_stage_progress(406);
  user()->set_cash(1000);
  user()->set_gold(1000000);
  // With the fish cake already at level 1, ppoki alone decides whether the dishes tab is lit at
  // this progress.
  user()->SetProductId(kFishcake, 1);
  popup->FoodUpgardeTap();
  EXPECT_TRUE(RowShows(0, "Recommend"));
  EXPECT_TRUE(Shown("TopFood/FoodUpgradeTab/New"));
  popup->UpgradeFoodButton();
  EXPECT_TRUE(user()->IsDeliveryProductId(kPpoki));
  // Row and tab use different measures: the row's badge goes by the row on show, still 0 during
  // the delivery, and the tab's by the level bought, already 1.
  EXPECT_TRUE(RowShows(0, "Recommend")) << "row 0 shown while delivering";
  EXPECT_FALSE(Shown("TopFood/FoodUpgradeTab/New"));
  EXPECT_FALSE(popup->recommendTab(0));
  // The chair level line never shows a badge.
  user()->set_stage_progress(5000);
  user()->SetProductId(kChair, 5);
  popup->CookingUpgradeTap();
  EXPECT_FALSE(RowShows(11, "Recommend"));
  EXPECT_TRUE(RowShows(12, "Recommend")) << "the chef";
}

TEST_F(FoodPopupTest, SpeedBadgeGoesOffAtPurchase) {
  GameConfigManager::SetDBMoved(1);
  // At this progress two speed lines on tab 2 are recommended, so the tab must stay lit until both
  // have been bought.
  user()->set_stage_progress(20);
  user()->set_cash(1000);
  user()->set_gold(1000000);
  EXPECT_TRUE(popup->recommendTab(2));
  Open(2, 0);
  popup->UpgradeFoodButton();
  EXPECT_TRUE(popup->recommendTab(2)) << "the fish-cake maker is still at level 1";
  Row(1).OnClick();
  popup->UpgradeFoodButton();
  // Product 12 is still on its way, yet its badge is gone: the tab counts the level, which went up
  // at the purchase.
  EXPECT_TRUE(user()->IsDeliveryProductId(12));
  EXPECT_FALSE(popup->recommendTab(2)) << "both at level 2, before the deliveries complete";
}

// ---------------------------------------------------------------- back key and the store window seam

TEST_F(FoodPopupTest, BackKeyClosesButNotWhileARequestIsOut) {
  GameConfigManager::SetDBMoved(0);
  server.SetRecord(id(), Record(100, 200000));
  // Holds the answer back for half a second, so that the back key is certain to come while the
  // request is out.
  server.Script("sushiUpgradeProductRequest_new.php", [](EndpointContext& c) {
    return DefaultEndpoint("sushiUpgradeProductRequest_new.php")(c).Delayed(0.5);
  });
  user()->set_cash(100);
  user()->set_gold(200000);
  Open(0, 0);
  popup->UpgradeFoodButton();
  h.Back();
  h.Step(3);
  // Closing now would take the popup away from under an answer that it still has to apply, so the
  // key is ignored.
  EXPECT_TRUE(menu->IsOnUpgradeFoodCookingPopup());
  ASSERT_TRUE(Drain());
  // The same key works once the answer is in; the second that follows covers the slide-out.
  h.Back();
  h.StepSeconds(1);
  EXPECT_FALSE(menu->IsOnUpgradeFoodCookingPopup());
}

TEST_F(FoodPopupTest, StoreWindowOpensThePopupAfterAStage) {
  // Set on the record before the menu loads, since the new scene reads it as it starts and opens
  // the popup without a button.
  user()->set_upgradeScreenOn(true);
  h.LoadSceneNow("MenuScene");
  h.StepSeconds(BasePopup::kOpenDuration + 0.2);
  // Loading the scene made a new menu, so the pointers from SetUp are stale. The fixture's popup
  // is one of them, and the checks below go through the new menu instead.
  menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
  EXPECT_TRUE(menu->IsOnUpgradeFoodCookingPopup());
  // SendMessage finds the method by its name, so true here means that the popup's object answers
  // to that name; renaming the method would break such calls without a compile error.
  EXPECT_EQ(menu->GetPopupGameObject(MenuScene::kPopupUpgradeFoodCooking)->SendMessage("SetTopAndSlotList"), true);
}

}  // namespace
}  // namespace dorvana::testing
