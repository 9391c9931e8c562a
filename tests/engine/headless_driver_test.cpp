#include <gtest/gtest.h>

#include "engine/headless_driver.hpp"
#include "engine/world.hpp"
#include "tests/support/harness.hpp"

namespace {

TEST(HeadlessDriver, ParsesScriptsAndRefusesBadLines) {
  std::string error;
  auto events = engine::ParseInputScript(
      "# a session\nat 4.0 tap Ui/Popup/OK\nat 3.5 tap 640 360\n\nat 9 back\nat 10 pause\nat 11 resume\n", error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 5u);
  EXPECT_EQ((*events)[0].kind, engine::ScriptEvent::Kind::Tap);
  EXPECT_EQ((*events)[0].position, (engine::Vec2{640, 360}));
  EXPECT_EQ((*events)[1].path, "Ui/Popup/OK");
  EXPECT_EQ((*events)[2].kind, engine::ScriptEvent::Kind::Back);

  for (const char* bad : {"tap 1 2", "at x tap 1 2", "at 1 jump", "at 1 tap 1 2 3", "at -1 back", "at 1 back now"}) {
    EXPECT_FALSE(engine::ParseInputScript(bad, error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << bad;
  }
}

TEST(HeadlessDriver, OptionsAndUntilScene) {
  std::string error;
  auto o = engine::ParseDriverOptions({"--headless", "--frames", "10", "--dt=0.02", "--until-scene", "MenuScene"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 10);
  EXPECT_DOUBLE_EQ(o->dt, 0.02);
  EXPECT_FALSE(engine::ParseDriverOptions({"--frames", "-3"}, error));
  EXPECT_FALSE(engine::ParseDriverOptions({"--bogus"}, error));

  dorvana::testing::Harness h;
  h.world().RegisterScene("A", [](engine::World& w) { w.LoadScene("B"); });
  h.world().RegisterScene("B", [](engine::World&) {});
  h.LoadSceneNow("A");
  engine::DriverOptions run;
  run.until_scene = "B";
  EXPECT_EQ(engine::RunHeadless(h.world(), run, {}), 0);
  EXPECT_EQ(h.world().activeSceneName(), "B");
  run.until_scene = "Never";
  run.frames = 5;
  EXPECT_EQ(engine::RunHeadless(h.world(), run, {}), 3);
}

}  // namespace
