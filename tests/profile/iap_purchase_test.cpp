// In-app purchases against the fake game server: what each authority mode grants, uploads and
// reports, the refusals before a purchase starts, the one manager across scene loads, and a paid
// purchase cut short before its report that is finished at the next launch.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/prefs.hpp"
#include "engine/services/purchasing_service.hpp"
#include "profile/iap_manager.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/profile/server_test_fixture.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::FakeGameServer;
using dorvana::testing::Harness;
using dorvana::testing::RecordedRequest;
using dorvana::testing::ServerTest;
using dorvana::testing::StepUntilReal;
using engine::services::purchasing;
using engine::services::PurchaseOutcome;

// Index of the first request to the endpoint in arrival order, or -1.
int IndexOf(const std::vector<RecordedRequest>& requests, std::string_view endpoint) {
  for (std::size_t i = 0; i < requests.size(); ++i)
    if (requests[i].endpoint == endpoint) return static_cast<int>(i);
  return -1;
}

class IapPurchaseTest : public ServerTest {
 protected:
  GameManager& game() { return *Singleton<GameManager>::Instance(); }

  IAPManager& ReadyManager() {
    IAPManager* manager = IAPManager::Instance();
    EXPECT_NE(manager, nullptr);
    EXPECT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));
    return *manager;
  }
};

TEST_F(IapPurchaseTest, EachAuthorityModeGrantsUploadsAndReportsAsItShould) {
  struct Case {
    const char* what;
    int db_moved;
    int type;
    int index;
    const char* sku;
    int gold_after;
    int cash_after;
  };
  // The gold tab starts with the starter pack; an unknown kind buys from the diamond tab.
  const Case cases[] = {
      {"local mode, gold", 1, IAPManager::BUY_GOLD, 1, "cooking.murv.gold5", 6000, 0},
      {"server mode, gold", 0, IAPManager::BUY_GOLD, 1, "cooking.murv.gold5", 1000, 0},
      {"local mode, unknown kind", 1, 7, 1, "cooking.murv.diamond5", 1000, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfigManager::SetDBMoved(c.db_moved);
    user->set_gold(1000);
    user->set_cash(0);
    server.ClearRequests();
    IAPManager& manager = ReadyManager();
    EXPECT_EQ(manager.priceString.at(c.sku), "US$0.99");

    manager.Purchase(c.type, c.index);
    EXPECT_FALSE(game().successfulBuy);
    ASSERT_TRUE(RunUntil([&] { return server.CountOf("buyUpdateRequest.php") == 1; }));
    ASSERT_TRUE(Drain());

    EXPECT_TRUE(game().successfulBuy);
    EXPECT_FALSE(game().cancelBuy);
    EXPECT_EQ(user->gold(), c.gold_after);
    EXPECT_EQ(user->cash(), c.cash_after);
    const auto requests = server.requests();
    const int upload = IndexOf(requests, "DBDataUpdateNeo.php");
    const int report = IndexOf(requests, "buyUpdateRequest.php");
    ASSERT_GE(upload, 0);
    // The report goes only after the upload has ended, so that the upload cannot undo the grant.
    EXPECT_LT(upload, report);
    EXPECT_EQ(requests[upload].Field("gold"), std::to_string(c.gold_after));
    EXPECT_EQ(requests[report].FieldNames(), (std::vector<std::string>{"sku", "user_id"}));
    EXPECT_EQ(requests[report].Field("sku"), c.sku);
    EXPECT_EQ(requests[report].Field("user_id"), "dev-42");
    // Finished: nothing left with the store or in the preferences.
    EXPECT_TRUE(purchasing().unconfirmed().empty());
    EXPECT_TRUE(IAPManager::PendingPurchases().empty());
    // The upload arrived with the change in it.
    EXPECT_FALSE(GameConfigManager::DBDataChanged());
  }
}

TEST_F(IapPurchaseTest, AReportThatDidNotArriveGoesAgainInTheSameRun) {
  struct Case {
    const char* what;
    bool menu_start;  // else another upload is accepted
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"after the next accepted upload", false,
       {"DBDataUpdateNeo.php", "buyUpdateRequest.php", "DBDataUpdateNeo.php", "buyUpdateRequest.php"}},
      {"at the next menu start", true,
       {"DBDataUpdateNeo.php", "buyUpdateRequest.php", "DBDataUpdateNeo.php", "buyUpdateRequest.php"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfigManager::SetDBMoved(1);
    server.ClearRequests();
    server.ClearScripts();
    // The first report reaches a proxy's page, not the game server.
    server.Script("buyUpdateRequest.php", Answer::Text("<html>gateway</html>", "text/html"), 1);
    IAPManager& iap = ReadyManager();
    iap.Purchase(IAPManager::BUY_GOLD, 1);
    ASSERT_TRUE(RunUntil([&] { return h.log().ContainsSubstring("did not arrive"); }));
    h.StepSeconds(0.5);
    EXPECT_EQ(server.CountOf("buyUpdateRequest.php"), 1u);
    EXPECT_EQ(purchasing().unconfirmed(), (std::vector<std::string>{"cooking.murv.gold5"}));

    if (c.menu_start) {
      iap.FinishPendingPurchases();
    } else {
      manager->DBDataUpdate();  // the upload of some other moment of the game
    }
    ASSERT_TRUE(RunUntil([&] { return purchasing().unconfirmed().empty(); }));
    ASSERT_TRUE(Drain());
    std::vector<std::string> sent;
    for (const auto& r : server.requests()) sent.push_back(r.endpoint);
    EXPECT_EQ(sent, c.sent);
    EXPECT_TRUE(IAPManager::PendingPurchases().empty());
    h.log().Clear();
  }
}

TEST_F(IapPurchaseTest, CancelledOrRefusedPurchasesSendNothing) {
  IAPManager& manager = ReadyManager();
  purchasing().SetOutcome(PurchaseOutcome::Cancelled);
  manager.Purchase(IAPManager::BUY_CASH, 1);
  h.StepSeconds(1);
  EXPECT_TRUE(game().cancelBuy);
  EXPECT_FALSE(game().successfulBuy);

  purchasing().SetOutcome(PurchaseOutcome::Failed);
  manager.Purchase(IAPManager::BUY_CASH, 1);
  h.StepSeconds(1);
  EXPECT_FALSE(game().cancelBuy);
  EXPECT_TRUE(h.log().Contains("결제 실패 : PaymentDeclined"));

  // Row 8 of the item tab is the first "special" row, which has no product; -1 is no row at all.
  purchasing().SetOutcome(PurchaseOutcome::Succeeded);
  h.log().Clear();
  manager.Purchase(IAPManager::BUY_ITEM, static_cast<int>(manager.ProductItem.size()));
  manager.Purchase(IAPManager::BUY_TICKET, -1);
  EXPECT_FALSE(h.log().Contains("구매시도"));

  // A product the store will not sell.
  purchasing().SetAvailable("cooking.murv.ticket1", false);
  manager.Purchase(IAPManager::BUY_TICKET, 0);
  EXPECT_TRUE(h.log().Contains("구매시도 불가"));
  h.StepSeconds(1);
  EXPECT_EQ(server.CountOf("buyUpdateRequest.php"), 0u);
  EXPECT_EQ(server.CountOf("DBDataUpdateNeo.php"), 0u);
  EXPECT_TRUE(IAPManager::PendingPurchases().empty());
}

TEST_F(IapPurchaseTest, AServiceNotReadyRetriesItsInitialisationAtThePurchase) {
  purchasing().SetOutcome(PurchaseOutcome::NotLoaded);
  IAPManager* manager = IAPManager::Instance();
  h.StepSeconds(0.5);
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_TRUE(h.log().Contains("IAP initialization failed: PurchasingUnavailable, purchasing is not available on this device"));

  purchasing().SetOutcome(PurchaseOutcome::Succeeded);
  manager->Purchase(IAPManager::BUY_CASH, 1);
  EXPECT_TRUE(h.log().Contains("구매 실패 : 결제 기능 초기화 실패,초기화 재시도 "));
  h.StepSeconds(0.5);
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(server.CountOf("buyUpdateRequest.php"), 0u);  // the player has to touch the product again

  // Once ready, asking again reads nothing and starts nothing.
  h.log().Clear();
  manager->InitZeltoIAP();
  EXPECT_FALSE(h.log().Contains("------- Fetch IAP ---------"));
}

TEST_F(IapPurchaseTest, RestoreAsksTheStoreOnlyOnApplePlatforms) {
  IAPManager& manager = ReadyManager();
  struct Case {
    const char* platform;
    bool asks;
  };
  for (const Case& c : {Case{"Android", false}, Case{"iPhone", true}, Case{"macOS", true}}) {
    SCOPED_TRACE(c.platform);
    engine::device().SetPlatformName(c.platform);
    h.log().Clear();
    manager.RestorePurchase();
    h.StepSeconds(0.5);
    EXPECT_EQ(h.log().Contains("구매 복구 시도"), c.asks);
    EXPECT_EQ(h.log().Contains("구매 복구 시도 결과True"), c.asks);
  }
}

TEST_F(IapPurchaseTest, OneManagerAcrossSceneLoadsAndASecondCopyDestroysItself) {
  h.world().RegisterScene("Other", [](engine::World&) {});
  IAPManager* first = IAPManager::Instance();
  ASSERT_NE(first, nullptr);
  engine::SceneObject& copy = h.world().CreateObject("IAPManager");
  copy.AddComponent<IAPManager>();
  h.world().LoadScene("Other");
  h.Step(3);
  EXPECT_EQ(h.world().CountObjectsOfType<IAPManager>(), 1u);
  EXPECT_EQ(IAPManager::Instance(), first);
  EXPECT_TRUE(first->gameObject().survivesSceneLoads());
}

// ---------------------------------------------------------------- a launch cut short

// One run of the game on a data folder that outlives it: preferences on file, the store's own file.
struct Launch {
  Launch(const std::filesystem::path& dir, const FakeGameServer& server) {
    engine::WorldOptions options;
    options.settings.Set("data_dir", dir.string());
    options.settings.Set("server_url", server.base_url());
    options.settings.Set("http_timeout", "5");
    options.prefs = engine::Prefs::OpenFile(dir / "prefs.db");
    world.emplace(std::move(options));
  }
  void Step() { world->Tick(1.0 / 60.0); }
  bool RunUntil(const std::function<bool()>& done) {
    return StepUntilReal([&] { Step(); }, done, 8);
  }
  UserManager& User() { return *Singleton<UserManager>::Instance(); }
  void Identify() {
    User().userId = "dev-42";
    User().access_token = "plonk";
    User().SetId("srv-7");
  }

  engine::LogCapture log;
  std::optional<engine::World> world;
};

TEST(IapInterruptedPurchaseTest, APaidPurchaseCutShortIsFinishedAtTheNextLaunchAndGrantedOnce) {
  struct Case {
    const char* what;
    bool end_run_before_report;  // else the report is sent and refused
  };
  const Case cases[] = {{"run ended during the upload", true}, {"report did not arrive", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("dorvana-iap-" + std::to_string(::getpid()) + "-" + std::to_string(c.end_run_before_report));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FakeGameServer server;
    ASSERT_TRUE(server.Start());
    {
      Launch first(dir, server);
      first.Identify();
      GameConfigManager::SetDBMoved(1);
      first.User().set_gold(1000);
      if (c.end_run_before_report) {
        server.Script("DBDataUpdateNeo.php", Answer::Status(0).Delayed(1.0));
      } else {
        server.Script("buyUpdateRequest.php", Answer::HttpError(500), 1);
      }
      IAPManager* manager = IAPManager::Instance();
      ASSERT_TRUE(first.RunUntil([&] { return manager->IsInitialized(); }));
      manager->Purchase(IAPManager::BUY_GOLD, 1);
      if (c.end_run_before_report) {
        ASSERT_TRUE(first.RunUntil([&] { return server.CountOf("DBDataUpdateNeo.php") == 1; }));
      } else {
        ASSERT_TRUE(first.RunUntil([&] { return first.log.ContainsSubstring("did not arrive"); }));
      }
      EXPECT_EQ(first.User().gold(), 6000);
      EXPECT_EQ(IAPManager::PendingPurchases(),
                (std::vector<IAPManager::PendingPurchase>{{"cooking.murv.gold5", true, true}}));
      EXPECT_EQ(purchasing().unconfirmed(), (std::vector<std::string>{"cooking.murv.gold5"}));
    }
    EXPECT_EQ(server.CountOf("buyUpdateRequest.php"), c.end_run_before_report ? 0u : 1u);
    server.ClearScripts();
    server.ClearRequests();

    Launch next(dir, server);
    // The store hands the purchase over as soon as the manager is up, before the title has set the
    // player's identity: nothing goes to the server until it has.
    IAPManager* manager = IAPManager::Instance();
    ASSERT_TRUE(next.RunUntil([&] { return manager->IsInitialized(); }));
    for (int i = 0; i < 10; ++i) next.Step();
    EXPECT_TRUE(next.log.Contains("ProcessPurchase: finishing the purchase of cooking.murv.gold5 from an earlier run"));
    EXPECT_EQ(server.requests().size(), 0u);
    next.Identify();
    ASSERT_TRUE(next.RunUntil([&] { return purchasing().unconfirmed().empty(); }));

    EXPECT_EQ(next.User().gold(), 6000);  // granted in the first run, not again
    EXPECT_FALSE(Singleton<GameManager>::Instance()->successfulBuy);  // no shop asked for it this time
    const auto requests = server.requests();
    ASSERT_EQ(server.CountOf("buyUpdateRequest.php"), 1u);
    EXPECT_LT(IndexOf(requests, "DBDataUpdateNeo.php"), IndexOf(requests, "buyUpdateRequest.php"));
    EXPECT_EQ(requests[IndexOf(requests, "DBDataUpdateNeo.php")].Field("gold"), "6000");
    EXPECT_EQ(requests[IndexOf(requests, "buyUpdateRequest.php")].Field("sku"), "cooking.murv.gold5");
    EXPECT_TRUE(IAPManager::PendingPurchases().empty());

    next.world.reset();
    server.Stop();
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
