// The stage unlock (popup 17): the gold ladder, the prices tested and coloured against the balance they
// are charged from (diamonds are `cash`), one payment per confirmation, and the server mode's endpoint,
// fields and refusals against the fake game server.
#include <gtest/gtest.h>

#include "frontend/unlock_stage_open_popup.hpp"
#include "tests/frontend/menu_server_test_fixture.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

// Base path of the popup's objects; the tests append an offer's name to it, such as /UnlockGold,
// for the button and its Costs label.
const std::string kUnlock = "MenuScene/Popup/UnlockStageOpenPopup/Panel";
// The colour a price takes when the balance it is charged from cannot cover it; an affordable
// price is white.
const engine::Color kRed{1, 0, 0, 1};

// Every test starts in the local mode, standing exactly at the stage lock with all balances at
// zero, so each one grants only the currency it means to spend or to fall short of.
class UnlockTest : public MenuServerTest {
 protected:
  // The base set-up runs before the hook is installed, so a scene change made there is not counted
  // as a reload.
  void SetUp() override {
    MenuServerTest::SetUp();
    // A reload is told by the world's scene changes: the reloaded menu's controller may be made at the
    // address the old one was freed from, so comparing addresses would not tell it.
    h.world().on_scene_changed = [this](const std::string& name) {
      if (name == "MenuScene") ++menu_loads;
    };
    // With 1 an unlock is paid on the device and sends no request; the server mode tests set 0
    // before they open the popup.
    GameConfigManager::SetDBMoved(1);
    auto* user = UserManager::Instance();
    // Lock and progress are equal because the menu makes the offer only to a player who has
    // reached the lock.
    user->set_stage_lock(45);
    user->set_stage_progress(45);
    user->set_cash(0);
    user->set_pcash(0);
    user->set_gold(0);
    user->set_upgrade_ticket(0);
  }
  UnlockStageOpenPopup* Popup() { return menu->GetPopup<UnlockStageOpenPopup>(MenuScene::kPopupUnlockStageOpen); }
  void Open() { OpenAndSettle(MenuScene::kPopupUnlockStageOpen); }
  void TapConfirmOk() { TapNextFrame(kConfirmBox + "/OK"); }
  // Whether the menu scene has been loaded again since the last reload taken; takes this one.
  bool Reloaded() {
    // Steps frames until the hook has counted a menu load, and gives false if none comes in time.
    // Setting the count back to zero makes the next call wait for a new load. After a true result
    // the old menu pointer is stale, so a test that goes on calls ReFindMenu first.
    const bool reloaded = RunUntil([&] { return menu_loads > 0; });
    menu_loads = 0;
    return reloaded;
  }

  int menu_loads = 0;
};

// The price is 10,000 up to and including progress 1000, 20,000 for 1001 to 1049, then 25,000 from
// 1050 with 5,000 more at each further hundred, until it stays at 50,000 from 1550. Neighbouring
// cases such as 1049 and 1050 pin the exact edges.
TEST(UnlockGoldLadder, PriceByStageProgress) {
  const std::pair<int, int> cases[] = {{0, 10000},    {999, 10000},  {1000, 10000}, {1001, 20000}, {1049, 20000},
                                       {1050, 25000}, {1149, 25000}, {1150, 30000}, {1250, 35000}, {1350, 40000},
                                       {1450, 45000}, {1549, 45000}, {1550, 50000}, {9999, 50000}};
  for (const auto& [progress, gold] : cases) EXPECT_EQ(UnlockStageOpenPopup::GoldCost(progress), gold) << progress;
}

TEST_F(UnlockTest, OpeningShowsTheStoreAndThePricesColouredByTheBalanceTheyCharge) {
  auto* user = UserManager::Instance();
  user->set_stage_lock(60);
  user->set_pcash(10);  // free diamonds do not pay
  // Gold equals the price at progress 45, which must count as enough, while 24 cards are one short
  // of 25.
  user->set_gold(10000);
  user->set_upgrade_ticket(24);
  Open();
  EXPECT_EQ(Text(kUnlock + "/Stage"), "Store #5");
  EXPECT_EQ(Text(kUnlock + "/MessageText"), GameManager::GetString(StringData::kStringUnlockStagePopupMessage));
  EXPECT_EQ(Text(kUnlock + "/Unlock/Costs"), "-5");
  EXPECT_EQ(Text(kUnlock + "/UnlockGold/Costs"), "-10,000");
  EXPECT_EQ(Text(kUnlock + "/UnlockCard/Costs"), "-25");
  EXPECT_EQ(Colour(kUnlock + "/Unlock/Costs"), kRed) << "cash 0 although diamonds are 10";
  EXPECT_EQ(Colour(kUnlock + "/UnlockGold/Costs"), engine::Color::White());
  EXPECT_EQ(Colour(kUnlock + "/UnlockCard/Costs"), kRed);
  // After opening, the shared configuration holds the same three prices that the labels show.
  auto* config = GameConfigManager::Instance();
  EXPECT_EQ(config->unlockStageCost, 5);
  EXPECT_EQ(config->unlockStageCardCost, 25);
  EXPECT_EQ(config->unlockStageGoldCost, 10000);
}

TEST_F(UnlockTest, ShortOfDiamondsPaidFromCashOpensTheDiamondShopAndPaysNothing) {
  auto* user = UserManager::Instance();
  user->set_pcash(10);
  Open();
  // The balance is tested at the tap on the offer, so a player who is short goes straight to the
  // shop and never sees the confirm box.
  TapNextFrame(kUnlock + "/Unlock");
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringNotEnoughDiamond));
  EXPECT_TRUE(PopupActive(MenuScene::kPopupDiamond));
  EXPECT_FALSE(PopupActive(MenuScene::kPopupUnlockStageOpen));
  EXPECT_FALSE(menu->ConfirmBoxShown());
  EXPECT_EQ(user->cash(), 0);
  EXPECT_EQ(user->stage_lock(), 45);
}

TEST_F(UnlockTest, ShortOfGoldOrCardsOpensTheirShops) {
  struct Case {
    std::string offer;
    StringData::ID message;
    MenuScene::PopupIndex shop;
  };
  const Case cases[] = {{"UnlockGold", StringData::kStringNotEnoughGold, MenuScene::kPopupGold},
                        {"UnlockCard", StringData::kStringNotEnoughCardGoldMessage, MenuScene::kPopupTicket}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    Open();
    TapNextFrame(kUnlock + "/" + c.offer);
    EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(c.message));
    EXPECT_TRUE(PopupActive(c.shop));
    EXPECT_FALSE(PopupActive(MenuScene::kPopupUnlockStageOpen));
    // Nothing reloads the menu here, so the message box, the shop and the fade are cleared by hand
    // before the next offer is opened.
    menu->OnCloseMessageBox();
    menu->GetPopupGameObject(c.shop)->SetActive(false);
    menu->PopupFade(false);
  }
  EXPECT_EQ(UserManager::Instance()->stage_lock(), 45);
}

TEST_F(UnlockTest, ExactlyFiveDiamondsUnlockOnceOnADoubleOk) {
  auto* user = UserManager::Instance();
  user->set_cash(5);
  // Cleared first, so that finding it true below proves the unlock itself marked the record as
  // changed.
  GameConfigManager::SetDBDataChanged(false);
  Open();
  EXPECT_EQ(Colour(kUnlock + "/Unlock/Costs"), engine::Color::White());
  TapNextFrame(kUnlock + "/Unlock");
  ASSERT_TRUE(menu->ConfirmBoxShown());
  EXPECT_EQ(Text(kConfirmBox + "/Message"), GameManager::GetString(StringData::kStringUnlockStageConfirm));
  // The chosen offer is kept here until the confirmation: 1 for diamonds, 0 for gold, -1 for
  // cards.
  EXPECT_EQ(user->unlockStageUsingDia, 1);
  // The OK's action twice before the scene reloads (the box itself takes one press per opening).
  Popup()->UnlockStage(*Find(kConfirmBox + "/OK"));
  // The first call has already taken the 5 diamonds and moved the lock from 45 to 60. A second one
  // that took effect would move it on to 75.
  Popup()->UnlockStage(*Find(kConfirmBox + "/OK"));
  EXPECT_EQ(user->cash(), 0);
  EXPECT_EQ(user->stage_lock(), 60);
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_TRUE(Reloaded()) << "the menu scene starts again";
  EXPECT_EQ(user->stage_lock(), 60);
}

TEST_F(UnlockTest, LocalUnlockByCardsOrGold) {
  auto* user = UserManager::Instance();
  user->set_upgrade_ticket(30);
  user->set_gold(12000);
  Open();
  TapNextFrame(kUnlock + "/UnlockCard");
  EXPECT_EQ(user->unlockStageUsingDia, -1);
  EXPECT_EQ(Text(kConfirmBox + "/Message"), GameManager::GetString(StringData::kStringUnlockStageCardConfirm));
  TapConfirmOk();
  // 30 cards less the price of 25; the gold stays whole, since only the chosen currency is
  // charged.
  EXPECT_EQ(user->upgrade_ticket(), 5);
  EXPECT_EQ(user->gold(), 12000);
  EXPECT_EQ(user->stage_lock(), 60);
  ASSERT_TRUE(Reloaded());
  // The reload replaced the menu scene, so the pointer is found again and a frame is run before
  // the popup is used.
  ReFindMenu();
  h.Step();

  // Progress 1050 is on the 25,000 step of the ladder, so the gold is spent to zero, and the lock
  // moves by the same 15 stages, from 1050 to 1065.
  user->set_stage_progress(1050);
  user->set_stage_lock(1050);
  user->set_gold(25000);
  Open();
  EXPECT_EQ(Text(kUnlock + "/UnlockGold/Costs"), "-25,000");
  TapNextFrame(kUnlock + "/UnlockGold");
  EXPECT_EQ(user->unlockStageUsingDia, 0);
  TapConfirmOk();
  EXPECT_EQ(user->gold(), 0);
  EXPECT_EQ(user->stage_lock(), 1065);
  EXPECT_EQ(server.CountOf("unlockStageRequest*"), 0u) << "no request in the local mode";
}

TEST_F(UnlockTest, TheMenuButtonOpensTheOfferOnlyAtTheLockAndBelowTheLimit) {
  auto* user = UserManager::Instance();
  // One stage short of the lock at 45, the button opens nothing.
  user->set_stage_progress(44);
  menu->ButtonUnlockStage();
  EXPECT_FALSE(PopupActive(MenuScene::kPopupUnlockStageOpen));
  user->set_stage_progress(45);
  menu->ButtonUnlockStage();
  EXPECT_TRUE(PopupActive(MenuScene::kPopupUnlockStageOpen));
  menu->GetPopupGameObject(MenuScene::kPopupUnlockStageOpen)->SetActive(false);
  menu->PopupFade(false);
  // At lock 60 the player has reached the limit, so the button answers with a message in place of
  // the offer.
  user->set_stage_lock(60);
  user->set_stage_progress(60);
  menu->ButtonUnlockStage();
  EXPECT_FALSE(PopupActive(MenuScene::kPopupUnlockStageOpen));
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringStageRestricted));
}

// ---------------------------------------------------------------- server mode

TEST_F(UnlockTest, ServerModeEndpointAndFieldsByProgressAndTheFakesCharge) {
  GameConfigManager::SetDBMoved(0);
  auto* user = UserManager::Instance();
  struct Case {
    int progress;
    std::string endpoint;
    std::vector<std::string> fields;
  };
  // The two cases sit on either side of the endpoint change at progress 1000. Both cost 10,000
  // gold, but only the second endpoint is told the amount, in usingGold.
  const Case cases[] = {
      {999, "unlockStageRequest.php", {"user_id", "unlockStage", "usingDia"}},
      {1000, "unlockStageRequest_over1000.php", {"user_id", "unlockStage", "usingDia", "usingGold"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    user->set_stage_progress(c.progress);
    user->set_stage_lock(c.progress);
    user->set_gold(10000);
    // The fake's record has to agree with the device on lock and gold, because the server charges
    // its own record and refuses a request for a different lock.
    ServerRecord({{"stage_id", c.progress - 1}, {"stage_lock", c.progress}, {"gold", 10000}});
    Open();
    TapNextFrame(kUnlock + "/UnlockGold");
    TapConfirmOk();
    // A second OK while the first request may still be out; the count of one request below shows
    // that it sends nothing.
    TapConfirmOk();
    ASSERT_TRUE(Reloaded());
    ReFindMenu();
    h.Step();
    ASSERT_EQ(server.CountOf(c.endpoint), 1u);
    const auto request = server.RequestsTo(c.endpoint).front();
    EXPECT_EQ(request.FieldNames(), c.fields);
    EXPECT_EQ(request.Field("unlockStage"), std::to_string(c.progress));
    EXPECT_EQ(request.Field("usingDia"), "0");
    if (c.progress >= 1000) {
      EXPECT_EQ(request.Field("usingGold"), "10000");
    }
    // The fake charged its own record once: 10,000 less 10,000 gold, and a lock 15 stages higher.
    EXPECT_EQ(ServerInt("gold"), 0);
    EXPECT_EQ(ServerInt("stage_lock"), c.progress + 15);
    EXPECT_EQ(user->stage_lock(), c.progress + 15) << "from the answer";
    EXPECT_EQ(user->gold(), 0);
  }
  // Over both cases, so neither progress also sent a request to the other endpoint.
  EXPECT_EQ(server.CountOf("unlockStageRequest.php") + server.CountOf("unlockStageRequest_over1000.php"), 2u);
}

TEST_F(UnlockTest, ServerRefusalsApplyNothingAndReloadNothing) {
  GameConfigManager::SetDBMoved(0);
  auto* user = UserManager::Instance();
  const std::string unknown = GameManager::GetString(StringData::kStringErrorUnknown);
  struct Case {
    const char* what;
    std::optional<Answer> scripted;
    json server_record;
  };
  // The first two answers are scripted; the last two come from the fake's own checks, with cash 4
  // below the price of 5, and lock 60 against the 45 requested. The refusal by status carries a
  // lock of 99 and cash 0, which would show on the device if its fields were applied.
  const Case cases[] = {
      {"refused by status", Answer::Json({{"status", -1}, {"stage_lock", 99}, {"cash", 0}}),
       {{"stage_lock", 45}, {"cash", 10}}},
      {"not JSON", Answer::Text("<html>proxy</html>", "text/html"), {{"stage_lock", 45}, {"cash", 10}}},
      {"short on the server", std::nullopt, {{"stage_lock", 45}, {"cash", 4}}},
      {"another lock on the server", std::nullopt, {{"stage_lock", 60}, {"cash", 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the scripted answer of an earlier case would also be given to the cases that
    // rely on the fake's own checks.
    server.ClearScripts();
    if (c.scripted) server.Script("unlockStageRequest.php", *c.scripted);
    ServerRecord(c.server_record);
    user->set_cash(10);
    user->set_stage_lock(45);
    Open();
    TapNextFrame(kUnlock + "/Unlock");
    TapConfirmOk();
    // The answer arrives in real time, so frames are stepped until the box appears.
    ASSERT_TRUE(RunUntil([&] { return menu->MessageBoxShown(); }));
    EXPECT_EQ(Text(kMessageBox + "/Message"), unknown);
    EXPECT_EQ(user->stage_lock(), 45);
    EXPECT_EQ(user->cash(), 10);
    EXPECT_EQ(menu_loads, 0) << "no reload";
    // The flag that holds back a second payment must be released on a refusal, since no reload
    // comes to make a new popup.
    EXPECT_FALSE(Popup()->unlocking()) << "another offer can be made";
    menu->OnCloseMessageBox();
    Popup()->gameObject().SetActive(false);
    menu->PopupFade(false);
  }
  // Offline in the server mode: nothing is sent or paid.
  server.ClearRequests();
  // The last case left cash 10, enough for the price of 5, so the confirmation is reached and the
  // lost connection alone stops the payment.
  h.world().device().SetInternetReachable(false);
  Open();
  TapNextFrame(kUnlock + "/Unlock");
  TapConfirmOk();
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringNetworkError));
  EXPECT_EQ(server.CountOf("unlockStageRequest.php"), 0u);
  EXPECT_EQ(user->cash(), 10);
}

}  // namespace
}  // namespace dorvana::testing
