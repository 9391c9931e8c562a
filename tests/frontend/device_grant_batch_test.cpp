// Grants and spends settled on the device, each taken the way the player reaches it: the balances and
// marks it writes and the unsent-changes flag commit in one preference batch, so that a kill leaves all
// of it or none.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/world.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/game_scenes.hpp"
#include "frontend/gamble_free_popup.hpp"
#include "frontend/mailbox_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/iap_manager.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/recording_prefs.hpp"
#include "frontend/upgrades/upgrade_pet_popup.hpp"

namespace dorvana::testing {
namespace {

const std::string kChanged = "MURVDBDataChanged";
const std::string kConfirmOk = "MenuScene/Popup/NotificationPanel/MessageBoxBrown/OK";

class DeviceGrantBatch;

struct GrantCase {
  const char* name;
  std::function<void(DeviceGrantBatch&)> act;  // what the player does; the writes it makes are checked
  std::vector<std::string> keys;               // what it changes, besides the unsent-changes flag
};
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class DeviceGrantBatch : public ::testing::TestWithParam<GrantCase> {
 public:
  DeviceGrantBatch() : h(BatchNotingOptions(writes)) {}
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // The menu's opening upload answers late, as on a loaded machine.
    server.Script("DBDataUpdateNeo.php", Answer::Status(0).Delayed(0.5), 1);
    h.settings().Set("server_url", server.base_url());
    h.settings().Set("http_timeout", "5");
    RegisterGameScenes(h.world());
    GameManager::Instance()->passStartScene = true;
    user().userId = h.world().device().Identifier();
    user().last_login_datetime = h.clock().Now();
    GameConfigManager::SetDBMoved(1);
    h.LoadSceneNow("MenuScene");
    h.Step();
    menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
    ASSERT_NE(menu, nullptr);
    // The menu's first frame uploads the device's record; its answer clears the unsent-changes flag
    // outside any batch, so it must be in before an action's writes are noted.
    ASSERT_TRUE(RunUntil([] { return ServerManager::Instance()->uploads_out() == 0; }))
        << "the menu's upload was not answered";
  }

  UserManager& user() { return *UserManager::Instance(); }
  void Settle() { h.StepSeconds(BasePopup::kOpenDuration + 0.1); }
  // From here on, the writes are the action's.
  void Begin() { writes->clear(); }
  bool RunUntil(const std::function<bool()>& done) { return StepUntilReal([&] { h.Step(); }, done, 5); }
  void Tap(const std::string& path) {
    h.TapObject(path);
    h.Step();
  }
  // The batch of the first write of key since Begin, or -1 when it was not written.
  int BatchOf(const std::string& key) const {
    for (const NotedWrite& w : *writes)
      if (w.key == key) return w.batch;
    return -1;
  }

  std::shared_ptr<std::vector<NotedWrite>> writes = std::make_shared<std::vector<NotedWrite>>();
  Harness h;
  FakeGameServer server;
  MenuScene* menu = nullptr;
};

TEST_P(DeviceGrantBatch, WritesItsChangesAndTheUnsentFlagInOneBatch) {
  const GrantCase& c = GetParam();
  GameConfigManager::SetDBDataChanged(false);
  ASSERT_NO_FATAL_FAILURE(c.act(*this));
  const int batch = BatchOf(kChanged);
  ASSERT_GT(batch, 0) << "the unsent-changes flag was not raised inside a batch";
  for (const std::string& key : c.keys) EXPECT_EQ(BatchOf(key), batch) << key;
}

const GrantCase kCases[] = {
    {"mail claim",
     [](DeviceGrantBatch& t) {
       t.user().gm_dia = 3;
       t.user().gm_gold = 1500;
       t.user().gm_card = 2;
       t.user().gm_item = 4;
       t.user().gm_item_index = 1;
       t.server.Script("gmRequest.php", Answer::Status(0).Delayed(1.0));  // later than the opening upload
       t.menu->ButtonMailbox();
       t.Settle();
       t.Begin();
       t.menu->GetPopup<MailboxPopup>(MenuScene::kPopupMailbox)->Claim();
       ASSERT_TRUE(t.RunUntil([] { return GameConfigManager::DBDataChanged(); }));
     },
     {UserManager::Key("cash"), UserManager::Key("gold"), UserManager::Key("upgrade_ticket"),
      UserManager::SlotKey("item", 1)}},
    {"attendance reward of the day",
     [](DeviceGrantBatch& t) {
       // The title found a new attendance day; the menu takes it as it starts.
       engine::prefs().SetInt(UserManager::Key("attendance_index"), 0);
       t.Begin();
       t.h.LoadSceneNow("MenuScene");
       t.h.Step();
       t.menu = t.h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
       ASSERT_TRUE(t.menu->GetPopupGameObject(MenuScene::kPopupAttendance)->activeSelf());
     },
     {UserManager::Key("attendance_index"), UserManager::Key("gold")}},
    {"free diamond roulette prize",
     [](DeviceGrantBatch& t) {
       t.menu->StartPopup(MenuScene::kPopupGambleFree);
       t.Settle();
       auto* roulette = t.menu->GetPopup<GambleFreePopup>(MenuScene::kPopupGambleFree);
       t.Begin();
       roulette->spinGiftIndex = 0;
       roulette->OnSpinComplete();
     },
     {UserManager::Key("daily_free_cash"), UserManager::Key("cash"), UserManager::Key("free_dia_time_end")}},
    {"pet purchase",
     [](DeviceGrantBatch& t) {
       t.user().set_cash(60);
       t.user().set_gold(20000);
       t.menu->ButtonUpgradePet();
       t.Settle();
       t.Begin();
       t.menu->GetPopup<UpgradePetPopup>(MenuScene::kPopupUpgradePet)->ButtonBuyPet();
     },
     {UserManager::Key("cash"), UserManager::Key("gold"), UserManager::SlotKey("pet", 0)}},
    {"stage unlock by gold",
     [](DeviceGrantBatch& t) {
       t.user().set_stage_lock(45);
       t.user().set_stage_progress(45);
       t.user().set_gold(12000);
       t.menu->StartPopup(MenuScene::kPopupUnlockStageOpen);
       t.Settle();
       t.Tap("MenuScene/Popup/UnlockStageOpenPopup/Panel/UnlockGold");
       t.Begin();
       t.Tap(kConfirmOk);
     },
     {UserManager::Key("gold"), UserManager::Key("stage_lock")}},
    {"store purchase granted on the device",
     [](DeviceGrantBatch& t) {
       IAPManager* store = IAPManager::Instance();
       ASSERT_NE(store, nullptr);
       ASSERT_TRUE(t.RunUntil([&] { return store->IsInitialized(); }));
       t.Begin();
       store->Purchase(IAPManager::BUY_GOLD, 1);
       ASSERT_TRUE(t.RunUntil([&] { return t.server.CountOf("buyUpdateRequest.php") == 1; }));
     },
     {UserManager::Key("gold")}},
};

INSTANTIATE_TEST_SUITE_P(Grants, DeviceGrantBatch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GrantCase>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
}  // namespace dorvana::testing
