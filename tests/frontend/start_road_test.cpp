// The start road: the splash fade, and a whole launch from the splash through a full login to the menu
// driven by an input script through the headless driver against the fake server.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config_manager.hpp"
#include "engine/headless_driver.hpp"
#include "engine/log.hpp"
#include "frontend/game_scenes.hpp"
#include "frontend/splash_scene.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {
namespace {

TEST(SplashSceneTest, FadesDownAndUpOneStepAFrameThenLoadsTheTitle) {
  Harness h;
  RegisterGameScenes(h.world());
  h.world().RegisterScene("StartScene", [](engine::World& w) { w.CreateObject("Title"); });
  h.LoadSceneNow("SplashScene");
  auto* splash = h.world().FindObject("SplashScene")->GetComponent<SplashScene>();
  int frames = 0;
  float lowest = 1;
  while (h.world().activeSceneName() == "SplashScene" && frames < 400) {
    h.Step();
    ++frames;
    if (h.world().activeSceneName() != "SplashScene") break;
    ASSERT_GE(splash->fade, 0.0f);
    ASSERT_LE(splash->fade, 1.0f);
    lowest = std::min(lowest, splash->fade);
  }
  EXPECT_EQ(lowest, 0.0f);
  // One frame to start, 101 steps down, the turn, 101 steps up, the request: about 3.4 s at 60 fps.
  EXPECT_GE(frames, 204);
  EXPECT_LE(frames, 207);
  EXPECT_EQ(h.log().CountOf("Next"), 1u);
  EXPECT_EQ(h.log().CountOf("Next 2"), 1u);
}

TEST(SplashSceneTest, AVeryLongFrameTakesOneStep) {
  Harness h;
  RegisterGameScenes(h.world());
  h.LoadSceneNow("SplashScene");
  auto* splash = h.world().FindObject("SplashScene")->GetComponent<SplashScene>();
  h.world().Tick(0.0);
  h.world().Tick(5.0);
  EXPECT_FLOAT_EQ(splash->fade, 0.99f);
}

TEST(StartRoadTest, SplashTitleAndMenuFromAnInputScript) {
  FakeGameServer server;
  ASSERT_TRUE(server.Start());
  Harness h;
  h.settings().Set("server_url", server.base_url());
  RegisterGameScenes(h.world());
  std::vector<std::string> scenes;
  h.world().on_scene_changed = [&](const std::string& name) { scenes.push_back(name); };
  std::string error;
  // The frames keep to the wall clock while the title's requests are out, so a touch 3 s into the title
  // finds it waiting for one.
  const std::string text =
      "# splash about 3.4 s, then the title's full login and configuration\n"
      "on StartScene +3.0 tap 640 360\n";
  auto script = engine::ParseInputScript(text, error);
  ASSERT_TRUE(script) << error;
  engine::DriverOptions options;
  options.until_scene = "MenuScene";
  options.max_frames = 60 * 45;
  h.world().LoadSceneNow("SplashScene");
  EXPECT_EQ(engine::RunHeadless(h.world(), options, *script), 0);
  EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScene", "StartScene", "MenuScene"}));
  EXPECT_EQ(server.CountOf("login.php"), 1u);
  EXPECT_EQ(server.CountOf("/v2/config.json"), 1u);
  EXPECT_EQ(GameConfigManager::DBMoved(), 1);
  // The menu's first start after a launch uploads the whole record once.
  EXPECT_TRUE(StepUntilReal([&] { h.Step(); }, [&] { return server.CountOf("DBDataUpdateNeo.php") == 1; }));
  h.StepSeconds(1);
  EXPECT_EQ(server.CountOf("DBDataUpdateNeo.php"), 1u);
  for (const auto& line : h.log().lines())
    EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace dorvana::testing
