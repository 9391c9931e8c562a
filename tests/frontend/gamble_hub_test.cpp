// The pre-stage hub: its roulette table and price ladder, spins armed only by an accepted answer,
// purchases and refills that spend once, and Start with its new-heart rule and its wait for the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/game_config_manager.hpp"
#include "engine/device.hpp"
#include "engine/services/ads_service.hpp"
#include "engine/ui/label.hpp"
#include "frontend/gamble_popup.hpp"
#include "tests/frontend/menu_server_test_fixture.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/fake_game_server_stages.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

// kHubPanel is built from kHub, so the two must stay in this order: constants at namespace scope
// are initialized from top to bottom within a file.
const std::string kHub = "MenuScene/Popup/GambleCashPopup";
const std::string kHubPanel = kHub + "/Panel";

// Drives the hub through the menu against the fake server. The fixture starts in the local mode,
// where spins and purchases are settled without a request; a test that needs the server's answer
// switches with SetDBMoved(0) before it opens the hub.
class HubTest : public MenuServerTest {
 protected:
  void SetUp() override {
    MenuServerTest::SetUp();
    GameConfigManager::SetDBMoved(1);
  }
  // Opens the hub for a stage as the map does, and waits for its slide-in and for the answers to what the
  // opening asked (a stage download): the hub refuses Start while a request is out.
  GamblePopup* OpenHub(int stage) {
    // Nothing here opens the popup directly: the stage id and the flag must both be set before the
    // Step, during which the menu acts on them.
    UserManager::Instance()->saveStageId = stage;
    UserManager::Instance()->showSpinMenu = true;
    h.Step();
    // The extra tenth of a second puts the slide-in behind us before a test taps anything.
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // returns a pointer.
    EXPECT_TRUE(RunUntil([] { return ServerManager::Instance()->requests_out() == 0; }));
    return menu->GetPopup<GamblePopup>(MenuScene::kPopupGambleCash);
  }
  // The server's record of this player, with a field changed.
  void ServerRecord(const char* key, int value) {
    // Works on a copy that is written back whole, so the other fields keep their values; a player
    // without a record starts from an empty object.
    json record = server.Record(id()).value_or(json::object());
    record[key] = value;
    server.SetRecord(id(), record);
  }
  // Calls the handler directly instead of tapping the slot, so it reaches the hub even when
  // something covers the board. The popup is not checked for null, so OpenHub has to come first.
  void TapBuy(int slot) {
    GamblePopup* hub = menu->GetPopup<GamblePopup>(MenuScene::kPopupGambleCash);
    hub->ButtonGetUseDia(slot);
  }
  void TapConfirmOk() { TapNextFrame(kConfirmBox + "/OK"); }

};

// ---------------------------------------------------------------- tables

TEST(GambleTables, SpinPriceLadder) {
  // Steps are probed from both sides where two neighbouring stages are listed: 44 still costs 500
  // and 45 costs 1000, 359 costs 2000 and 360 costs 4000. The last price holds from 30000 upwards.
  const std::pair<int, int> cases[] = {{0, 500},       {44, 500},      {45, 1000},     {104, 1000},
                                       {105, 1500},    {194, 1500},    {195, 2000},    {359, 2000},
                                       {360, 4000},    {450, 5000},    {540, 6000},    {629, 6000},
                                       {630, 7000},    {9999, 7000},   {10000, 8000},  {19999, 8000},
                                       {20000, 12000}, {29999, 12000}, {30000, 15000}, {100000, 15000}};
  for (const auto& [stage, gold] : cases) EXPECT_EQ(GamblePopup::SpinCost(stage), gold) << "stage " << stage;
}

// Slot 4 depends on stage and mission, slot 0 on the ggang flag. BoosterId must agree with the
// booster inside Slot for the same arguments, since the hub's won gift is compared through
// BoosterId further down.
TEST(GambleTables, StageDependentSlots) {
  using Brasswick::MissionType;
  struct Case {
    int slot, stage;
    MissionType mission;
    bool ggang;
    std::string_view type;
    int tier, booster;
  };
  // Rows are meant to be read in pairs that differ in one input. With the fixed-chair mission,
  // stage 5 gives ulaf_item and stage 4 gives coffee; on stage 3, changing only the mission turns
  // coffee into moreTime.
  const Case cases[] = {
      {4, 2, Brasswick::MISSION_NONE, false, "ulaf_item", 3, 10},
      {4, 5, Brasswick::MISSION_FIXED_CHAIR, false, "ulaf_item", 3, 10},
      {4, 1002, Brasswick::MISSION_NONE, false, "ulaf_item", 3, 10},
      {4, 3, Brasswick::MISSION_DONOT_DROP, false, "coffee", 1, 3},
      {4, 4, Brasswick::MISSION_FIXED_CHAIR, false, "coffee", 1, 3},
      {4, 3, Brasswick::MISSION_TIME, false, "moreTime", 1, 4},
      {0, 3, Brasswick::MISSION_NONE, true, "item07", 2, 9},
      {0, 3, Brasswick::MISSION_NONE, false, "score100", 1, 0},
      {6, 3, Brasswick::MISSION_NONE, false, "flyingDish", 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " on stage " + std::to_string(c.stage));
    const auto reward = GamblePopup::Slot(c.slot, c.stage, c.mission, c.ggang);
    EXPECT_EQ(reward.type, c.type);
    EXPECT_EQ(reward.tier, c.tier);
    EXPECT_EQ(reward.booster, c.booster);
    EXPECT_EQ(GamblePopup::BoosterId(c.slot, c.stage, c.mission, c.ggang), c.booster);
  }
  EXPECT_EQ(GamblePopup::BoosterId(20, 0, Brasswick::MISSION_NONE, false), 13) << "outside 0..12: text 13";
}

// ---------------------------------------------------------------- roulette

TEST_F(HubTest, GoldSpinInTheLocalModeWinsABoosterAndMarksItsPreset) {
  auto* user = UserManager::Instance();
  // Stage 3 lies on the 500 step of the ladder, so one spin must leave 5000 - 500 = 4500.
  user->set_gold(5000);
  GamblePopup* hub = OpenHub(3);
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(Active(kHubPanel + "/GetButtonUseGold"));
  EXPECT_EQ(Text(kHubPanel + "/GetButtonUseGold/GoldAmount"), "-500");
  TapNextFrame(kHubPanel + "/GetButtonUseGold");
  // One more frame gives the hub another Update after the payment, before the armed button is
  // looked for.
  h.Step();
  EXPECT_EQ(user->gold(), 4500);
  EXPECT_TRUE(Active(kHubPanel + "/GambleButton")) << "armed";
  EXPECT_FALSE(Active(kHubPanel + "/StartButton"));
  TapNextFrame(kHubPanel + "/GambleButton");
  EXPECT_FALSE(hub->IsTouchable()) << "spinning";
  // Long enough for the board to stop; until then the hub takes no touches and the result must not
  // be read.
  h.StepSeconds(3.2);
  // The index is -1 while nothing is won. The assertion is fatal because the slot number goes into
  // an object path and an angle below.
  ASSERT_GE(hub->spinGiftIndex, 0);
  const int slot = hub->spinGiftIndex;
  // randomGift holds a booster id, not a slot number. The id has to be worked out with the hub's
  // own mission and flag, since the same slot can give different boosters.
  EXPECT_EQ(user->randomGift, GamblePopup::BoosterId(slot, 3, hub->mission, hub->ggang));
  // A won spin leaves 1 here; Start later puts it back to -1, as the start table checks.
  EXPECT_EQ(GameManager::Instance()->free_stage, 1);
  EXPECT_TRUE(Active(kHubPanel + "/GameBoard/Slot" + std::to_string(slot) + "/Check"));
  EXPECT_TRUE(Active(kHubPanel + "/StartButton"));
  // Booster -> preset button it makes free.
  const std::map<int, int> free_button = {{1, 0}, {2, 2}, {5, 4}, {6, 1}, {7, 3}, {9, 5}};
  // The winning slot is not fixed, so this check runs only for boosters that have a preset button.
  // Booster 9 must turn Item5 to FREE, while booster 10 has no entry and is skipped.
  if (auto it = free_button.find(user->randomGift); it != free_button.end()) {
    EXPECT_EQ(Text(kHubPanel + "/Items/Item" + std::to_string(it->second) + "/unit"), "FREE");
  }
  // Board at rest inside the won slot's sector.
  const float z = Find(kHubPanel + "/GambleBoard")->transform().localEulerAngles().z;
  // fmod keeps the sign of its argument, so a board turned backwards needs the second step: -90
  // stays -90, becomes 270 after adding 360, and remains 270.
  const float in_turn = std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f);
  // Eight sectors of 45 degrees, with 4 degrees kept free at either edge so the pointer does not
  // rest on a border. Slot 2 must stop between 94 and 131.
  EXPECT_GE(in_turn, 45.0f * slot + 4.0f);
  EXPECT_LE(in_turn, 45.0f * slot + 41.0f);

  // Opening again resets the board.
  hub->ButtonClose();
  // Lets the slide-out finish, so that the next opening starts from a closed popup.
  h.StepSeconds(0.6);
  // The popup object is reused between openings, which is why the hub pointer taken earlier still
  // serves for the checks below.
  OpenHub(3);
  EXPECT_EQ(user->randomGift, -1);
  EXPECT_EQ(hub->spinGiftIndex, -1);
  EXPECT_FALSE(Active(kHubPanel + "/GambleButton"));
}

TEST_F(HubTest, RefusedSpinArmsNothingAndChargesNothing) {
  // Leaves the local mode, so the spin goes to the fake server and its answer decides.
  GameConfigManager::SetDBMoved(0);
  auto* user = UserManager::Instance();
  const std::string unknown = GameManager::GetString(StringData::kStringErrorUnknown);
  struct Case {
    const char* what;
    std::optional<Answer> scripted;  // none: the fake charges the ladder price from its own record
    int server_gold;
  };
  // The first row carries a gold of 1 next to its bad status: were the record of a refused answer
  // applied, the player would drop from 5000 to 1.
  const Case cases[] = {
      {"refused by status", Answer::Json({{"status", -1}, {"gold", 1}}), 5000},
      {"not JSON", Answer::Text("<html>busy</html>", "text/html"), 5000},
      {"short on the server", std::nullopt, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Scripts outlive a row. Without this the third row would get the second row's HTML instead of
    // the fake's own price check.
    server.ClearScripts();
    if (c.scripted) server.Script("spinRequest.php", *c.scripted);
    ServerRecord("gold", c.server_gold);
    // The client holds 5000 in each row, so its own check lets the request go out. In the third
    // row only the server, with 300 against a price of 500, can refuse.
    user->set_gold(5000);
    GamblePopup* hub = OpenHub(3);
    TapNextFrame(kHubPanel + "/GetButtonUseGold");
    ASSERT_TRUE(Drain());
    h.Step();
    EXPECT_FALSE(Active(kHubPanel + "/GambleButton")) << "not armed";
    EXPECT_FALSE(user->rewardSpin);
    EXPECT_EQ(user->gold(), 5000);
    EXPECT_EQ(ServerInt("gold"), c.server_gold);
    ASSERT_TRUE(Active(kMessageBox));
    EXPECT_EQ(Text(kMessageBox + "/Message"), unknown);
    // Puts the menu back for the next row: message closed, hub hidden without its slide-out, fade
    // lifted.
    menu->OnCloseMessageBox();
    hub->gameObject().SetActive(false);
    menu->PopupFade(false);
  }
  // Accepted: the fake charges the ladder price of the form's stage and the hub arms.
  server.ClearScripts();
  ServerRecord("gold", 5000);
  // Stage 105 is the first on the 1500 step, so 5000 becomes 3500. A price taken from a wrong
  // stage would show in the sum.
  OpenHub(105);
  TapNextFrame(kHubPanel + "/GetButtonUseGold");
  ASSERT_TRUE(Drain());
  h.Step();
  EXPECT_EQ(ServerInt("gold"), 3500);
  EXPECT_EQ(user->gold(), 3500) << "the answer's record is applied";
  EXPECT_TRUE(Active(kHubPanel + "/GambleButton"));
  ASSERT_EQ(server.RequestsTo("spinRequest.php").back().Field("stage"), "105");
}

// With 400 against a price of 500 the client stops on its own: the hub gives way to the gold shop
// in the same tap.
TEST_F(HubTest, NotEnoughGoldForASpinOpensTheGoldShopAndSpendsNothing) {
  UserManager::Instance()->set_gold(400);
  GamblePopup* hub = OpenHub(3);
  TapNextFrame(kHubPanel + "/GetButtonUseGold");
  EXPECT_EQ(UserManager::Instance()->gold(), 400);
  EXPECT_FALSE(hub->gameObject().activeSelf()) << "deactivated without its slide-out";
  EXPECT_TRUE(PopupActive(MenuScene::kPopupGold));
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringNotEnoughGold));
}

TEST_F(HubTest, VideoFlagIsClearedBeforeTheVideoShows) {
  auto* user = UserManager::Instance();
  GamblePopup* hub = OpenHub(3);
  // A flag left raised by another screen arms nothing: only the hub's own video or payment does.
  user->rewardSpin = true;
  hub->Update();
  ASSERT_FALSE(Active(kHubPanel + "/GambleButton"));
  // The video button is hidden until a video is ready, so the test waits for it before using the
  // handler.
  ASSERT_TRUE(RunUntil([&] { return Active(kHubPanel + "/GetButton"); })) << "a video becomes ready";
  // Raised again on purpose: if the handler left it standing, a cancelled video would look like a
  // watched one.
  user->rewardSpin = true;
  // The outcome has to be chosen before ButtonGet starts the video.
  engine::services::ads().SetOutcome(engine::services::AdOutcome::Cancelled);
  hub->ButtonGet();
  EXPECT_FALSE(user->rewardSpin) << "cleared before the video";
  // Thirty frames leave time for the cancelled result to come back and be handled.
  h.Step(30);
  EXPECT_FALSE(Active(kHubPanel + "/GambleButton")) << "a cancelled video arms nothing";
}

// ---------------------------------------------------------------- purchase and refill

TEST_F(HubTest, HeartsOrDiamondsPayBoostersOnce) {
  auto* user = UserManager::Instance();
  struct Case {
    int hearts, cash, slot;
    int hearts_after, cash_after;
  };
  // Seven hearts or more pay in hearts, 3 for tier 1 and 7 for tier 2; with fewer, the hearts stay
  // untouched and diamonds equal to the tier are taken, so 10 becomes 8 for tier 2.
  const Case cases[] = {
      {7, 10, 3, 4, 10},  // tier 1: 3 hearts
      {7, 10, 1, 0, 10},  // tier 2: 7 hearts
      {6, 10, 1, 6, 8},   // 6 hearts: diamonds, tier 2
      {6, 2, 1, 6, 0},    // cash exactly the tier
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hearts) + " hearts, slot " + std::to_string(c.slot));
    user->set_heart(c.hearts);
    user->set_cash(c.cash);
    GamblePopup* hub = OpenHub(3);
    // Slot 0 is not bought in these rows, yet its price icon must follow the same seven-heart
    // limit.
    EXPECT_EQ(Active(kHubPanel + "/GameBoard/Slot0/Heart"), c.hearts >= 7);
    EXPECT_EQ(Active(kHubPanel + "/GameBoard/Slot0/Dia"), c.hearts < 7);
    TapBuy(c.slot);
    h.Step();
    // The OK pressed in two frames running.
    TapConfirmOk();
    // The second press must find nothing left to confirm. If it paid again, the third row would
    // end at 10 - 2 - 2 = 6 diamonds instead of 8.
    TapConfirmOk();
    EXPECT_EQ(user->heart(), c.hearts_after);
    EXPECT_EQ(user->cash(), c.cash_after);
    EXPECT_EQ(user->buyPrevItem, c.slot);
    EXPECT_TRUE(Active(kHubPanel + "/GameBoard/Slot" + std::to_string(c.slot) + "/Check"));
    // Waits out the closing confirm box; otherwise the old box could be taken for a new offer
    // below.
    h.StepSeconds(0.6);
    // Picks another slot and stays within 0..7, so the refusal comes from the earlier purchase and
    // not from a repeated slot.
    TapBuy((c.slot + 1) % 8);
    h.Step();
    EXPECT_FALSE(Active(kConfirmBox)) << "one purchase per opening";
    hub->gameObject().SetActive(false);
    menu->PopupFade(false);
  }
  // The local mode settles purchases without the server, whichever currency paid.
  EXPECT_EQ(server.CountOf("itemRequest.php") + server.CountOf("itemUseHeartRequest.php"), 0u);
}

// Slot 1 is tier 2 and needs two diamonds. With no hearts and one diamond, the shortage leads to
// the shop once OK is pressed, and buyPrevItem keeps its -1 for no purchase.
TEST_F(HubTest, OneDiamondShortOpensTheDiamondShop) {
  auto* user = UserManager::Instance();
  user->set_heart(0);
  user->set_cash(1);
  GamblePopup* hub = OpenHub(3);
  TapBuy(1);
  h.Step();
  TapConfirmOk();
  EXPECT_EQ(user->cash(), 1);
  EXPECT_EQ(user->buyPrevItem, -1);
  EXPECT_FALSE(hub->gameObject().activeSelf());
  EXPECT_TRUE(PopupActive(MenuScene::kPopupDiamond));
}

TEST_F(HubTest, PurchaseOutRefusesEveryOtherSpendAndStart) {
  GameConfigManager::SetDBMoved(0);
  auto* user = UserManager::Instance();
  user->set_heart(0);
  user->set_cash(10);
  ServerRecord("cash", 10);
  // The handler takes 2 from the server's own record, then answers with a copy to which the status
  // is added, so the status is not stored with the player. The one-second delay keeps the purchase
  // out while the test tries other spends.
  server.Script("itemRequest.php", [](EndpointContext& context) {
    json* record = &context.server.RecordFor(*context.request.UserId());
    (*record)["cash"] = record->value("cash", 0) - 2;
    json answer = *record;
    answer["status"] = 0;
    return Answer::Json(answer).Delayed(1.0);
  });
  GamblePopup* hub = OpenHub(3);
  TapBuy(1);
  h.Step();
  TapConfirmOk();
  ASSERT_TRUE(hub->Busy());
  // The spinner may be hidden by another box; the hub still refuses.
  menu->ShowLoading(false);
  TapBuy(2);
  h.Step();
  // The first purchase's box may still be active while it leaves, so a box counts as offered only
  // when its OK is active and it rests at y 0.
  EXPECT_FALSE(Active(kConfirmBox + "/OK") && Find(kConfirmBox)->transform().localPosition().y == 0);
  // Both handlers are called directly, so the refusal must come from the hub's busy state and not
  // from a spinner swallowing the touch.
  hub->ButtonStart();
  hub->ButtonGetUseGold();
  h.Step(3);
  EXPECT_EQ(h.world().activeSceneName(), "MenuScene");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("itemRequest.php"), 1u);
  EXPECT_EQ(server.CountOf("spinRequest.php"), 0u);
  EXPECT_EQ(user->buyPrevItem, 1);
  // One charge of 2 from 10, taken over from the delayed answer.
  EXPECT_EQ(user->cash(), 8);
  h.StepSeconds(0.6);
  // The same call that was refused above must work once the answer is in, so the busy state does
  // not stick.
  hub->ButtonStart();
  EXPECT_TRUE(RunUntil([&] { return h.world().activeSceneName() == "LoadingScene"; }));
}

TEST_F(HubTest, RefusedPurchaseAndRefillChangeNothing) {
  GameConfigManager::SetDBMoved(0);
  auto* user = UserManager::Instance();
  user->set_heart(0);
  user->set_cash(10);
  // The client's 10 diamonds pass its own check; the server's single one does not cover the price.
  ServerRecord("cash", 1);  // the fake refuses a tier-2 spend
  GamblePopup* hub = OpenHub(3);
  TapBuy(1);
  h.Step();
  TapConfirmOk();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user->buyPrevItem, -1);
  EXPECT_EQ(user->cash(), 10);
  EXPECT_FALSE(Active(kHubPanel + "/GameBoard/Slot1/Check"));
  EXPECT_TRUE(Active(kHubPanel + "/GameBoard/Slot1/Dia")) << "can be bought again";
  menu->OnCloseMessageBox();

  // Health at 50: the fake's gold is below the refill price.
  user->set_health_time_end(h.clock().Now().AddMinutes(50.5));
  user->set_gold(100000);
  ServerRecord("gold", 1);
  h.StepSeconds(0.6);
  hub->ChargeFullButton(false);
  ASSERT_TRUE(Active(kConfirmBox));
  h.Step();
  TapConfirmOk();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user->GetHealth(), 50);
  EXPECT_EQ(user->gold(), 100000);
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringErrorUnknown));
  // A refused refill is asked for once and not repeated.
  EXPECT_EQ(server.CountOf("chargeRequest.php"), 1u);
}

// ---------------------------------------------------------------- start

TEST_F(HubTest, StartRuleTable) {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  struct Case {
    int new_heart;
    bool won_spin;
    int new_heart_after;
    bool free_game;
  };
  // A start uses up one new heart if there is one. The game is free when none was left, as in the
  // second row, or after a won spin, as in the third, where 3 still drops to 2.
  const Case cases[] = {{2, false, 1, false}, {0, false, 0, true}, {3, true, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.new_heart) + (c.won_spin ? " after a won spin" : ""));
    user->set_newHeart(c.new_heart);
    user->set_upgradeScreenOn(false);
    GamblePopup* hub = OpenHub(4);
    if (c.won_spin) {
      // Stands in for a real spin: the index is set by hand and the completion handler then runs
      // without the board turning.
      hub->spinGiftIndex = 2;
      hub->OnSpinComplete();
    }
    // Read just before Start, because the count keeps growing from row to row on the same stage.
    const int tries = user->GetTryCount(4);
    hub->ButtonStart();
    EXPECT_EQ(user->newHeart(), c.new_heart_after);
    EXPECT_EQ(game->free_game_on, c.free_game);
    EXPECT_EQ(game->free_stage, -1);
    EXPECT_EQ(user->GetTryCount(4), tries + 1);
    EXPECT_TRUE(user->upgradeScreenOn());
    EXPECT_EQ(game->game_stage, 4);
    ASSERT_TRUE(RunUntil([&] { return h.world().activeSceneName() == "LoadingScene"; }));
    h.LoadSceneNow("MenuScene");
    h.Step();
    // Loading the scene anew replaces its objects, so the fixture's pointer must be fetched again
    // before the next OpenHub uses it.
    menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
  }
}

TEST_F(HubTest, LowHealthOffersTheRefillInsteadOfStarting) {
  auto* user = UserManager::Instance();
  user->set_gold(100000);
  // The two end times lie one minute apart on either side of the limit. The refused one has to
  // come first, because the other leaves the menu.
  for (const auto& [minutes, starts] : {std::pair{91.5, false}, std::pair{90.5, true}}) {
    user->set_health_time_end(h.clock().Now().AddMinutes(minutes));
    GamblePopup* hub = OpenHub(0);
    menu->OnCloseMessageBox();  // the low-health warning of the opening
    const int tries = user->GetTryCount(0);
    hub->ButtonStart();
    EXPECT_EQ(user->GetTryCount(0), tries + (starts ? 1 : 0)) << minutes;
    if (!starts) {
      ASSERT_TRUE(Active(kConfirmBox));
      // rfind with position 0 can match only at the start, so a result of 0 means the message
      // begins with this text; what follows is left open.
      EXPECT_EQ(Text(kConfirmBox + "/Message").rfind(
                    GameManager::GetString(StringData::kStringFullChargeRequestWithNoticeMessage), 0),
                0u);
      menu->OnCloseConfirmBox();
      hub->gameObject().SetActive(false);
      menu->PopupFade(false);
    }
  }
  EXPECT_TRUE(RunUntil([&] { return h.world().activeSceneName() == "LoadingScene"; }));
}

TEST_F(HubTest, StartWaitsForADownloadingStageAndStaysWhenItFails) {
  auto* game = GameManager::Instance();
  game->StageDownloadSystem = true;
  const auto compact = CompactStageData(0, server.resources_root());
  // Fatal, because the data is dereferenced for the scripted answer further down.
  ASSERT_TRUE(compact);
  const int tries = UserManager::Instance()->GetTryCount(0);

  // Refused: a message, no start, nothing counted.
  server.Script("downloadStage.php", Answer::Status(-1));
  // The refusal was scripted without a count, so it meets both the opening's download and the one
  // Start asks for.
  GamblePopup* hub = OpenHub(0);
  hub->ButtonStart();
  ASSERT_TRUE(Drain());
  h.Step(2);
  EXPECT_FALSE(hub->waiting_start());
  EXPECT_EQ(h.world().activeSceneName(), "MenuScene");
  EXPECT_TRUE(PopupActive(MenuScene::kPopupGambleCash));
  EXPECT_TRUE(Active(kMessageBox));
  EXPECT_EQ(UserManager::Instance()->GetTryCount(0), tries);
  menu->OnCloseMessageBox();
  hub->gameObject().SetActive(false);
  menu->PopupFade(false);

  // The opening's download fails; Start asks again and waits behind the spinner until it arrives.
  server.ClearScripts();
  // Makes the count at the end cover only this second half.
  server.ClearRequests();
  // The count of 1 spends this refusal on the opening's download, so Start's request falls through
  // to the delayed answer scripted next.
  server.Script("downloadStage.php", Answer::Status(-1), 1);
  server.Script("downloadStage.php", Answer::Json({{"status", 0}, {"stageData", *compact}}).Delayed(1.0));
  hub = OpenHub(0);
  ASSERT_TRUE(Drain());
  hub->ButtonStart();
  h.Step(5);
  EXPECT_TRUE(hub->waiting_start());
  EXPECT_TRUE(Active("MenuScene/Popup/_Loading"));
  EXPECT_EQ(h.world().activeSceneName(), "MenuScene");
  // The try is counted when the stage has arrived and the game starts, not when the button is
  // pressed.
  EXPECT_EQ(UserManager::Instance()->GetTryCount(0), tries);
  EXPECT_TRUE(RunUntil([&] { return h.world().activeSceneName() == "LoadingScene"; }));
  EXPECT_EQ(UserManager::Instance()->GetTryCount(0), tries + 1);
  // One request from the opening and one from Start; waiting must not send more.
  EXPECT_EQ(server.CountOf("downloadStage.php"), 2u);
}

TEST_F(HubTest, EventStripWithAZeroLastStage) {
  auto* config = GameConfigManager::Instance();
  config->eventsDay = 1;
  // A last stage of zero leaves nothing to divide by. Together with a progress of -5, the gauge
  // must still be exactly 0 and the caption must show 0, not the negative number.
  config->eventsLastStage = 0;
  UserManager::Instance()->set_events_stage_progress(-5);
  OpenHub(3);
  EXPECT_TRUE(Active(kHubPanel + "/EventUI"));
  EXPECT_EQ(Find(kHubPanel + "/EventUI/Progress")->GetComponent<engine::ui::Sprite>()->fillAmount(), 0.0f);
  EXPECT_EQ(Text(kHubPanel + "/EventUI/StatusStage"), "0 / 0");
}

}  // namespace
}  // namespace dorvana::testing
