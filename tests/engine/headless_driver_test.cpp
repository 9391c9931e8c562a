/*
 * Checks the path from script text to delivered input: ParseInputScript turns lines into events,
 * and RunHeadless steps a world and feeds them in when due. The scene tests register scenes on a
 * Harness, load the first one and then judge the run by its exit code, the active scene or the
 * order of recorded callbacks. Two further tests cover pacing, which holds game time back to the
 * wall clock while a transfer is out: one uses a simulated clock, the other a local server with a
 * delayed answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/headless_driver.hpp"
#include "engine/net/http_client.hpp"
#include "engine/ui/event_listener.hpp"
#include "engine/world.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace {

// The steady clock never goes backwards, but its zero point is arbitrary, so only differences
// between two readings mean anything.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TEST(HeadlessDriver, ParsesScriptsAndRefusesBadLines) {
  std::string error;
  // Seven lines give five events, as the comment and the blank line yield none. The line for 4.0
  // comes before the one for 3.5 in the text but after it in the result: events are ordered by
  // time.
  auto events = engine::ParseInputScript(
      "# a session\nat 4.0 tap Ui/Popup/OK\nat 3.5 tap 640 360\n\nat 9 back\nat 10 pause\nat 11 resume\n", error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 5u);
  EXPECT_EQ((*events)[0].kind, engine::ScriptEvent::Kind::Tap);
  EXPECT_EQ((*events)[0].position, (engine::Vec2{640, 360}));
  EXPECT_EQ((*events)[1].path, "Ui/Popup/OK");
  EXPECT_EQ((*events)[2].kind, engine::ScriptEvent::Kind::Back);

  auto relative = engine::ParseInputScript("on MenuScene +2.0 tap Popup/OK\nat 1 back\n", error);
  ASSERT_TRUE(relative) << error;
  ASSERT_EQ(relative->size(), 2u);
  // An empty scene marks an "at" line, whose time counts from the start; an "on" line carries its
  // scene name and an offset from that scene.
  EXPECT_EQ((*relative)[0].scene, "");
  EXPECT_EQ((*relative)[1].scene, "MenuScene");
  EXPECT_DOUBLE_EQ((*relative)[1].at, 2.0);
  EXPECT_EQ((*relative)[1].kind, engine::ScriptEvent::Kind::TapObject);
  EXPECT_EQ((*relative)[1].path, "Popup/OK");

  for (const char* bad : {"tap 1 2", "at x tap 1 2", "at 1 jump", "at 1 tap 1 2 3", "at -1 back", "at 1 back now",
                          "on MenuScene 2 back", "on MenuScene +x back", "on MenuScene +-1 back", "on MenuScene back",
                          "on MenuScene +1 tap"}) {
    EXPECT_FALSE(engine::ParseInputScript(bad, error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << bad;
  }
}

TEST(HeadlessDriver, OptionsAndUntilScene) {
  std::string error;
  // Both spellings are accepted, the value as the next argument or after an equals sign.
  auto o = engine::ParseDriverOptions({"--headless", "--frames", "10", "--dt=0.02", "--until-scene", "MenuScene"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 10);
  EXPECT_DOUBLE_EQ(o->dt, 0.02);
  EXPECT_FALSE(engine::ParseDriverOptions({"--frames", "-3"}, error));
  EXPECT_FALSE(engine::ParseDriverOptions({"--bogus"}, error));

  dorvana::testing::Harness h;
  // A asks for B while it is itself being set up, so the run reaches B without any input.
  h.world().RegisterScene("A", [](engine::World& w) { w.LoadScene("B"); });
  h.world().RegisterScene("B", [](engine::World&) {});
  h.LoadSceneNow("A");
  engine::DriverOptions run;
  run.until_scene = "B";
  EXPECT_EQ(engine::RunHeadless(h.world(), run, {}), 0);
  EXPECT_EQ(h.world().activeSceneName(), "B");
  run.until_scene = "Never";
  // The frame limit ends a run whose scene never comes, and the result is then 3 instead of 0.
  run.frames = 5;
  EXPECT_EQ(engine::RunHeadless(h.world(), run, {}), 3);
}

TEST(HeadlessDriver, ASceneLineCountsFromThatScenesFirstFrameAndAnAtLineFromTheStart) {
  dorvana::testing::Harness h;
  struct Splash : engine::Component {
    void Update() override {
      // Adding 0.1 ten times in double arithmetic gives slightly less than 1. Without the
      // tolerance, such a sum would miss the mark and move the scene change, and the expected tap
      // times, one frame later.
      if (engine::Time::time() >= 1.0 - 1e-9) world().LoadScene("Menu");
    }
  };
  std::vector<std::string> taps;
  h.world().RegisterScene("Splash", [](engine::World& w) { w.CreateObject("Splash").AddComponent<Splash>(); });
  h.world().RegisterScene("Menu", [&taps](engine::World& w) {
    auto& popup = w.CreateObject("Popup");
    auto& ok = w.CreateObject("OK", &popup);
    engine::ui::EventListener::Get(ok).onClick = [&taps](engine::SceneObject&) {
      taps.push_back(std::to_string(std::lround(engine::Time::time() * 10)));  // tenths of a second
    };
  });
  h.LoadSceneNow("Splash");
  std::string error;
  // Menu loads at the end of the frame that reaches 1.0 s; its first frame is the one from 1.0 to 1.1.
  auto script = engine::ParseInputScript("on Menu +0.5 tap Popup/OK\nat 0.5 tap Popup/OK\nat 1.2 tap Popup/OK\n", error);
  ASSERT_TRUE(script) << error;
  engine::DriverOptions run;
  run.dt = 0.1;
  // Thirty frames of 0.1 s reach 3.0 s, well past the last event, due at 1.5 s.
  run.frames = 30;
  EXPECT_EQ(engine::RunHeadless(h.world(), run, *script), 0);
  // The line at 1.2 s gives "13". The scene line is due at 1.0 + 0.5 = 1.5 s and gives "16",
  // although it stands first in the script.
  EXPECT_EQ(taps, (std::vector<std::string>{"13", "16"}));  // delivered in the frame after they are due
  EXPECT_TRUE(h.log().Contains("tap: no object at \"Popup/OK\""));  // the absolute line at 0.5 s
}

TEST(HeadlessDriver, PacedFramesNeverTakeGameTimeAheadOfTheWallClock) {
  double wall = 100;
  std::vector<double> sleeps;
  // The pacer gets its clock and its sleep as functions. This sleep moves the simulated clock
  // forward, so the test takes no real time and its numbers repeat exactly.
  engine::FramePacer pacer([&] { return wall; }, [&](double s) {
    sleeps.push_back(s);
    wall += s;
  });
  struct Frame {
    bool pace;
    double work;  // wall seconds the frame itself takes
  };
  // Flat out, then a transfer out for five frames (one of them slower than real time), then flat out again,
  // then a second transfer.
  const Frame frames[] = {{false, 0.001}, {false, 0.001}, {true, 0.01}, {true, 0.03}, {true, 0.25},
                          {true, 0.0},    {true, 0.02},   {false, 0.001}, {false, 0.001}, {true, 0.0}};
  const double dt = 0.1;
  double game = 0;
  bool anchored = false;
  double anchor_game = 0, anchor_wall = 0;
  for (const Frame& f : frames) {
    const std::size_t before = sleeps.size();
    // The first paced frame after a flat-out stretch sets a new starting point. Game time gained
    // while running flat out must not count against the pacing that follows.
    if (f.pace && !anchored) {
      anchored = true;
      anchor_game = game;
      anchor_wall = wall;
    }
    if (!f.pace) anchored = false;
    pacer.BeforeFrame(game, dt, f.pace);
    if (!f.pace) {
      EXPECT_EQ(sleeps.size(), before) << "flat out at game time " << game;
    }
    // The frame's whole step is added before its work is. A paced frame may therefore start only
    // once the wall clock has covered its end: the first one starts at wall 100.002 and game 0.2,
    // so the clock must reach 100.102 before game time becomes 0.3.
    game += dt;
    if (f.pace) {
      EXPECT_LE(game - anchor_game, wall - anchor_wall + 1e-12) << "paced at game time " << game;
    }
    wall += f.work;
  }
  EXPECT_FALSE(sleeps.empty());
}

TEST(HeadlessDriver, WhileATransferIsOutTheScriptWaitsForTheAnswerInRealTime) {
  dorvana::testing::FakeGameServer server;
  ASSERT_TRUE(server.Start());
  // The answer takes 0.3 s of real time, while the tap is due at 1.0 s of game time. Frames run
  // flat out could reach the tap first, which the expected order rules out.
  server.Script("login.php", dorvana::testing::Answer::Status(0).Delayed(0.3));
  dorvana::testing::Harness h;
  std::vector<std::string> order;
  double sent_game = 0, sent_wall = 0, answer_game = 0, answer_wall = 0;
  struct Title : engine::Component {
    std::string url;
    std::vector<std::string>* order = nullptr;
    double *sent_game, *sent_wall, *answer_game, *answer_wall;
    std::shared_ptr<engine::net::Request> request;
    void Start() override {
      *sent_game = engine::Time::time();
      *sent_wall = WallSeconds();
      request = engine::net::http().PostForm(url, {{"user_id", "u1"}});
      request->OnDone([this](const engine::net::Request&) {
        *answer_game = engine::Time::time();
        *answer_wall = WallSeconds();
        order->push_back("answer");
      });
    }
  };
  h.world().RegisterScene("StartScene", [&](engine::World& w) {
    // The fields are filled after AddComponent returns, which works because Start(), where they
    // are used, runs later.
    auto& title = w.CreateObject("Title").AddComponent<Title>();
    title.url = server.base_url() + "login.php";
    title.order = &order;
    title.sent_game = &sent_game;
    title.sent_wall = &sent_wall;
    title.answer_game = &answer_game;
    title.answer_wall = &answer_wall;
    engine::ui::EventListener::Get(w.CreateObject("Touch")).onClick = [&order](engine::SceneObject&) {
      order.push_back("tap");
    };
  });
  h.LoadSceneNow("StartScene");
  std::string error;
  auto script = engine::ParseInputScript("at 1.0 tap Touch\n", error);
  ASSERT_TRUE(script) << error;
  engine::DriverOptions run;
  run.frames = 90;
  EXPECT_EQ(engine::RunHeadless(h.world(), run, *script), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"answer", "tap"}));
  // The rule, not a speed: the game time the answer took is no more than the wall time it took.
  EXPECT_GT(answer_game, sent_game);
  // One extra frame is allowed because game time moves in whole steps of dt, while the wall clock
  // is read at any moment in between.
  EXPECT_LE(answer_game - sent_game, answer_wall - sent_wall + run.dt);
}

}  // namespace
