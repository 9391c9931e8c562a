// The title's logins against the fake server: the watchdog, the bonus login, the upload before the
// daily login, a refused full login, and the road from the title to the menu.
#include <gtest/gtest.h>

#include "core/device_id_manager.hpp"
#include "engine/resources.hpp"
#include "engine/ui/label.hpp"
#include "frontend/menu_scene.hpp"
#include "tests/frontend/title_test_fixture.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

Answer DailyAnswer(EndpointContext& c) { return DefaultEndpoint("logindaily.php")(c); }

TEST_F(TitleTest, AFirstFullLoginTakesTheServerRecordAndReachesTheTouch) {
  EnterTitle();
  ASSERT_TRUE(RunUntilState(StartScene::STATE_COMPLETE));
  EXPECT_EQ(GameConfigManager::DBMoved(), 1);
  EXPECT_EQ(server.CountOf("login.php"), 1u);
  EXPECT_EQ(server.CountOf("logindaily.php"), 0u);
  EXPECT_EQ(UserManager::Instance()->userId, device_id());
  EXPECT_EQ(UserManager::Instance()->access_token, h.settings().Get("access_token"));
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  // The first login of the day is a new attendance day, which the menu opens the board for.
  EXPECT_EQ(h.world().prefs().GetInt(UserManager::Key("attendance_index"), -1), 0);
  h.Tap({640, 360});
  h.Step(3);
  EXPECT_EQ(h.world().activeSceneName(), "MenuScene");
}

// The back key that leaves the title goes down there; its release comes in the menu's first frame, which
// did not see the press and so takes no action for it.
TEST_F(TitleTest, TheBackKeyThatLeavesTheTitleDoesNotActInTheMenu) {
  for (const bool first_of_the_day : {true, false}) {
    SCOPED_TRACE(first_of_the_day ? "the day's first launch: the attendance board" : "a later launch: the bare map");
    EnterTitle();
    ASSERT_TRUE(RunUntilState(StartScene::STATE_COMPLETE));
    h.world().input().QueueBackKey(true);
    ASSERT_TRUE(h.StepUntil([&] { return h.world().activeSceneName() == "MenuScene"; }, 10));
    h.world().input().QueueBackKey(false);
    h.Step();
    h.StepSeconds(1.5);
    MenuScene* menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetPopupGameObject(MenuScene::kPopupAttendance)->activeSelf(), first_of_the_day)
        << "the board stays open";
    EXPECT_FALSE(menu->ConfirmBoxShown()) << "no quit question";
    if (first_of_the_day) menu->ClosePopup(MenuScene::kPopupAttendance, false);
    // A press and release that the menu sees acts once.
    h.Back();
    h.StepSeconds(0.6);
    EXPECT_TRUE(menu->ConfirmBoxShown());
    EXPECT_FALSE(h.world().device().quit_requested());
  }
}

TEST_F(TitleTest, TheWatchdogStopsWhenTheDailyAnswerArrives) {
  LocalAuthority();
  json config = json::parse(*engine::Resources(DORVANA_RESOURCES_DIR).LoadText("config"));
  config["androidGameMessage"] = "notice";
  config["enGameMessage"] = "notice";
  server.Script("/v2/config.json", Answer::Json(config));
  EnterTitle();
  // The notice box waits for the player; the game runs on well past the watchdog's 20 s.
  ASSERT_TRUE(RunUntil([&] { return h.world().FindPath("StartScene/Popup/MessageBoxBlue")->activeSelf(); }));
  h.StepSeconds(25);
  EXPECT_EQ(title()->state, StartScene::STANDBY);
  EXPECT_EQ(server.CountOf("/v2/config.json"), 1u);
  EXPECT_TRUE(GameManager::Instance()->passLoginServer);
  EXPECT_EQ(h.log().CountOf("passed over 20 seconds [SKIP] Server under construction"), 0u);
}

TEST_F(TitleTest, ADailyAnswerAfterTheOfflineSwitchIsDropped) {
  LocalAuthority();
  auto* user = UserManager::Instance();
  user->set_gold(700);
  json record = FakeGameServer::NewRecord(9);
  record["gold"] = 99999;
  server.SetRecord(device_id(), record);
  server.Script("logindaily.php", [](EndpointContext& c) { return DailyAnswer(c).Delayed(2.0); }, 1);
  EnterTitle();
  h.StepSeconds(20.5);  // game time runs ahead of the delayed answer
  EXPECT_EQ(h.log().CountOf("passed over 20 seconds [SKIP] Server under construction"), 1u);
  EXPECT_FALSE(GameManager::Instance()->passLoginServer);
  ASSERT_TRUE(RunUntilState(StartScene::STATE_COMPLETE));
  ASSERT_TRUE(Drain());
  EXPECT_EQ(h.log().CountOf("logindaily.php answered after the title went offline; the answer is dropped"), 1u);
  EXPECT_EQ(title()->state, StartScene::STATE_COMPLETE);
  EXPECT_EQ(user->gold(), 700);
  h.Tap({640, 360});
  h.Step(3);
  EXPECT_EQ(h.world().activeSceneName(), "MenuScene");
}

TEST_F(TitleTest, ABuyBonusSendsOneFullLogin) {
  LocalAuthority();
  server.Script("logindaily.php", [](EndpointContext& c) {
    Answer a = DailyAnswer(c);
    json body = json::parse(a.body);
    body["buy_bonus"] = 1;
    return Answer::Json(body);
  }, 1);
  EnterTitle();
  ASSERT_TRUE(RunUntilState(StartScene::STATE_COMPLETE));
  h.StepSeconds(1);
  EXPECT_EQ(server.CountOf("login.php"), 1u);
  EXPECT_EQ(server.CountOf("logindaily.php"), 1u);
  EXPECT_EQ(server.CountOf("/v2/config.json"), 1u) << "the title moved on once";
}

// Device gold 5000, server 1000: whichever login road follows the upload, a refused upload leaves the
// device's record as it was, and the full login that a "buy_bonus" asks for is no back door.
TEST_F(TitleTest, APendingChangeIsUploadedBeforeTheDailyLogin) {
  struct Case {
    const char* what;
    bool upload_accepted;
    bool buy_bonus;
  };
  for (const Case c : {Case{"refused upload", false, false}, Case{"accepted upload", true, false},
                       Case{"refused upload, then buy_bonus", false, true},
                       Case{"accepted upload, then buy_bonus", true, true}}) {
    SCOPED_TRACE(c.what);
    Harness local;
    FakeGameServer fake;
    ASSERT_TRUE(fake.Start());
    local.settings().Set("server_url", fake.base_url());
    RegisterGameScenes(local.world());
    GameConfigManager::SetDBMoved(1);
    GameConfigManager::SetDBDataChanged(true);
    UserManager::Instance()->set_gold(5000);
    json record = FakeGameServer::NewRecord(3);
    record["gold"] = 1000;
    fake.SetRecord(local.world().device().Identifier(), record);
    if (!c.upload_accepted) fake.Script("DBDataUpdateNeo.php", Answer::Status(-1));
    if (c.buy_bonus)
      fake.Script("logindaily.php", [](EndpointContext& e) {
        json body = json::parse(DailyAnswer(e).body);
        body["buy_bonus"] = 1;
        return Answer::Json(body);
      }, 1);
    local.LoadSceneNow("StartScene");
    auto* t = local.world().FindObject("StartScene")->GetComponent<StartScene>();
    ASSERT_TRUE(StepUntilReal([&] { local.Step(); }, [&] { return t->state == StartScene::STATE_COMPLETE; }));
    std::vector<std::string> order;
    for (const auto& r : fake.requests())
      if (r.endpoint != "/v2/config.json" && r.endpoint != "MURV//v2/config.json") order.push_back(r.endpoint);
    std::vector<std::string> expected{"DBDataUpdateNeo.php", "logindaily.php"};
    if (c.buy_bonus) expected.push_back("login.php");
    EXPECT_EQ(order, expected);
    EXPECT_EQ(UserManager::Instance()->gold(), 5000);
    EXPECT_EQ(t->login_record_applies(), c.upload_accepted);
  }
}

TEST_F(TitleTest, ANewUserOnTheDailyLoginUploadsTheDeviceRecordInstead) {
  LocalAuthority();
  UserManager::Instance()->set_gold(4321);  // the fake server has no record of this device yet
  EnterTitle();
  ASSERT_TRUE(RunUntilState(StartScene::STATE_COMPLETE));
  ASSERT_TRUE(RunUntil([&] { return server.CountOf("DBDataUpdateNeo.php") == 1; }));
  ASSERT_TRUE(Drain());
  EXPECT_EQ(UserManager::Instance()->gold(), 4321);
  EXPECT_EQ(server.Record(device_id())->value("gold", 0), 4321);
}

TEST_F(TitleTest, AFullLoginWithAnUnknownStatusShowsAnErrorBox) {
  server.Script("login.php", Answer::Status(-77));
  EnterTitle();
  ASSERT_TRUE(RunUntilState(StartScene::STATE_ERROR));
  engine::SceneObject* box = h.world().FindPath("StartScene/Popup/MessageBoxBlue");
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(box->FindChild("Message")->GetComponent<engine::ui::Label>()->text(),
            GameManager::GetString(StringData::kStringErrorUnknown));
  h.StepSeconds(0.6);
  h.TapObject("StartScene/Popup/MessageBoxBlue/OK");
  h.StepSeconds(0.7);
  EXPECT_TRUE(h.world().device().quit_requested());
}

TEST_F(TitleTest, TheDeviceIdHandlerGoesWithTheTitle) {
  const std::size_t before = DeviceIDManager::deviceIDHandler.size();
  EnterTitle();
  EXPECT_EQ(DeviceIDManager::deviceIDHandler.size(), before + 1);
  h.world().RegisterScene("Empty", [](engine::World& w) { w.CreateObject("Nothing"); });
  h.LoadSceneNow("Empty");
  EXPECT_EQ(DeviceIDManager::deviceIDHandler.size(), before);
  DeviceIDManager::GetDeviceID();  // nothing left to call into
}

}  // namespace
}  // namespace dorvana::testing
