// The whole road of a first stage, driven by the committed input scripts through the headless driver
// against the fake server, with the play bot at the kitchen's controls: splash, title, menu, stage map,
// pre-stage hub, the kitchen played to its result, and back to the menu with the stage's grade stored;
// online, and offline in the local mode with nothing listening at the server's address.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/auto_play.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/device.hpp"
#include "engine/headless_driver.hpp"
#include "engine/log.hpp"
#include "frontend/game_scenes.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {
namespace {

std::vector<engine::ScriptEvent> RoadScript(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(DORVANA_RESOURCES_DIR).parent_path() / "scripts/road" / name;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << path;
  std::string error;
  auto script = engine::ParseInputScript(text.str(), error);
  EXPECT_TRUE(script) << path << ": " << error;
  return script.value_or(std::vector<engine::ScriptEvent>{});
}

class WholeRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    h.settings().Set("server_url", server.base_url());
    RegisterGameScenes(h.world());
    h.world().on_scene_changed = [&](const std::string& name) { scenes.push_back(name); };
    autoplay::Enable(h.world());
  }
  int Run(const std::string& script) {
    engine::DriverOptions options;
    options.until_scene = "MenuScene";
    options.until_visit = 2;
    options.max_frames = 60 * 600;
    h.world().LoadSceneNow("SplashScene");
    return engine::RunHeadless(h.world(), options, RoadScript(script));
  }
  std::vector<std::string> Endpoints() {
    std::vector<std::string> out;
    for (const auto& r : server.requests())
      out.push_back(r.endpoint.find("config.json") != std::string::npos ? "config.json" : r.endpoint);
    return out;
  }
  // Stage 0 started through the hub, played to a cleared result and left by Next; no warning but those
  // that contain one of `expected_warnings`.
  void ExpectStageZeroPlayedAndCleared(const std::vector<std::string>& expected_warnings = {}) {
    auto* user = UserManager::Instance();
    auto* game = GameManager::Instance();
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScene", "StartScene", "MenuScene", "LoadingScene",
                                                "GameScene", "MenuScene"}));
    EXPECT_FALSE(game->free_game_on);
    EXPECT_GE(user->GetStageScore(0, 0), 1) << "the cleared stage's grade is stored";
    EXPECT_GE(user->stage_progress(), 1) << "the next stage is open";
    EXPECT_EQ(game->nextStage, 1) << "Next reserved the following stage";
    h.Step(2);
    EXPECT_EQ(game->nextStage, -1) << "the menu took Next's reservation";
    EXPECT_EQ(game->game_stage, 1);
    for (std::string_view spend : {"spinRequest.php", "itemRequest.php", "itemUseHeartRequest.php", "chargeRequest.php"})
      EXPECT_EQ(server.CountOf(spend), 0u) << spend;
    for (const auto& line : h.log().lines()) {
      if (line.level < engine::LogLevel::Warning) continue;
      auto in_line = [&](const std::string& part) { return line.text.find(part) != std::string::npos; };
      const bool expected = std::any_of(expected_warnings.begin(), expected_warnings.end(), in_line);
      EXPECT_TRUE(expected) << line.text;
    }
  }

  FakeGameServer server;
  Harness h;
  std::vector<std::string> scenes;
};

TEST_F(WholeRoadTest, FirstStageOnline) {
  EXPECT_EQ(Run("first_stage.txt"), 0);
  EXPECT_EQ(GameConfigManager::DBMoved(), 1);
  const std::vector<std::string> endpoints = Endpoints();
  ASSERT_GE(endpoints.size(), 3u);
  EXPECT_EQ(endpoints[0], "login.php");
  EXPECT_EQ(endpoints[1], "config.json");
  EXPECT_EQ(server.CountOf("login.php"), 1u);
  EXPECT_GE(server.CountOf("DBDataUpdateNeo.php"), 1u) << "the menu's once-per-launch upload";
  ExpectStageZeroPlayedAndCleared();
}

TEST_F(WholeRoadTest, FirstStageOfflineInTheLocalMode) {
  GameConfigManager::SetDBMoved(1);
  h.world().device().SetInternetReachable(false);
  // Nothing listens at the server's address: the daily login and the menu's upload fail to connect, and
  // the game goes on on the device's record.
  server.Stop();
  EXPECT_EQ(Run("first_stage_offline.txt"), 0);
  EXPECT_TRUE(h.log().ContainsSubstring("logindaily.php failed"));
  EXPECT_FALSE(GameManager::Instance()->passLoginServer) << "an offline run";
  ExpectStageZeroPlayedAndCleared(
      {"logindaily.php failed", "DBDataUpdateNeo.php failed", "the upload did not arrive"});
}

}  // namespace
}  // namespace dorvana::testing
