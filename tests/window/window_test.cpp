/*
 * Drives a real SDL window on a private X display with synthetic events and checks what reaches
 * the world and the screen. Most tests push mouse, key or focus events into SDL's queue, run
 * frames that pump, step and draw, then look at click counts, recorded callbacks or pixels read
 * back. Drawn colours are compared with the placeholder colour of the sprite's name, at places
 * worked out from the scene's layout. One test instead lets the window driver run its own loop, to
 * check pacing and stop conditions. The last plays the game's start against a fake server.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/headless_driver.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/window/window_driver.hpp"
#include "frontend/game_scenes.hpp"
#include "frontend/start_scene.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"
#include "tests/window/ui_scene.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using dorvana::testing::AddButton;
using dorvana::testing::BuildMenuLikeScreen;
using dorvana::testing::Harness;
using dorvana::testing::MakeUiRoot;
using dorvana::testing::OpenSoftwareWindow;
using dorvana::testing::UseSoftwareRendering;
using dorvana::testing::XvfbDisplay;
using engine::SceneObject;
using engine::window::PlaceholderColor;
namespace ui = engine::ui;

// A real window on a private Xvfb display, over a harness world.
struct WindowTest : ::testing::Test {
  // Declaration order matters: members are destroyed in reverse, so the window goes before the
  // world it draws and before the display it is shown on.
  std::unique_ptr<XvfbDisplay> display;
  Harness h;
  std::unique_ptr<engine::window::Window> window;

  void SetUp() override {
    // A skip in SetUp leaves out the test body, but TearDown still runs, so it has to cope with
    // both pointers being null.
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    display = std::make_unique<XvfbDisplay>();
    ASSERT_TRUE(display->started()) << display->error();
    std::string error;
    window = OpenSoftwareWindow(h.world(), error);
    ASSERT_NE(window, nullptr) << error;
  }
  void TearDown() override {
    // The window must close while its X server is still running, hence before the display.
    window.reset();
    display.reset();
  }

  // One frame as the driver runs it: window events to input, the world's step, the picture.
  void Frame() {
    window->PumpEvents();
    h.Step();
    window->Draw();
  }
  void Push(SDL_Event e) {
    // SDL_PushEvent copies the event into the queue, so passing the address of a local is fine.
    // Nothing reaches the world until the next Frame pumps the queue.
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  // Queues a left-button press, release or move at window pixels, not game units. SDL_Event is a
  // union, so the type decides which member may be filled.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    const Uint32 id = SDL_GetWindowID(window->sdl_window());
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id;
      e.motion.x = x, e.motion.y = y;
      // A move is reported with the left button held, which makes it part of a drag rather than a
      // hover.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x, e.button.y = y;
    }
    Push(e);
  }
  // Fills in the key symbol but no scancode, so the code under test has to recognise keys by
  // symbol. The repeat flag stays 0 even when a test sends a second key-down for a held key.
  void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window->sdl_window());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    Push(e);
  }
  void WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->sdl_window());
    e.window.event = event;
    Push(e);
  }
};

struct PauseRecorder : engine::Component {
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Notes the frame number with each edge, so a test can tell a press seen in the wrong frame from
// one seen twice.
struct BackRecorder : engine::Component {
  std::vector<std::string> edges;
  void Update() override {
    if (engine::input().BackPressed()) edges.push_back("down@" + std::to_string(engine::Time::frameCount()));
    if (engine::input().BackReleased()) edges.push_back("up@" + std::to_string(engine::Time::frameCount()));
  }
};

TEST_F(WindowTest, TheFrameReadBackShowsTheButtonsWhereTheSceneHasThemAndText) {
  BuildMenuLikeScreen(h.world());
  h.Step();
  window->Draw();
  auto pixels = window->ReadPixels();
  ASSERT_TRUE(pixels.has_value());
  auto at = [&](int x, int y) {
    // Rows are 1280 pixels of 4 bytes with no padding: (1140, 650) starts at byte (650 * 1280 +
    // 1140) * 4 = 3332560.
    const std::uint8_t* p = &(*pixels)[(static_cast<std::size_t>(y) * 1280 + x) * 4];
    return engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  };
  auto near = [](engine::Color a, engine::Color b) {
    // 0.02 allows a channel to be off by up to 5 of 255 levels, which absorbs rounding in the
    // renderer.
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
  };
  // "ButtonPlay" stands at UI (500, -290), 180 x 90: screen (1140, 650); its corner area is its colour.
  EXPECT_TRUE(near(at(1140 - 80, 650 + 35), PlaceholderColor("btn_Play")));
  // The button covers x 1050 to 1230 and y 605 to 695, so (1220, 615) is 10 pixels inside its top
  // right corner, while x 1240 on the next line is 10 pixels past its right edge.
  EXPECT_TRUE(near(at(1140 + 80, 650 - 35), PlaceholderColor("btn_Play")));
  EXPECT_FALSE(near(at(1140 + 100, 650), PlaceholderColor("btn_Play")));
  EXPECT_TRUE(near(at(140 - 80, 650 + 35), PlaceholderColor("btn_Option")));
  // The caption "Play" (black) is drawn under the middle of the button.
  int ink = 0;
  // The caption sits a quarter of the height below the centre, 22.5 pixels, which is about y 672;
  // the box scanned surrounds that and stays inside the button.
  for (int y = 655; y < 690; ++y)
    for (int x = 1110; x < 1170; ++x) ink += at(x, y).r < 0.1f && at(x, y).g < 0.1f && at(x, y).b < 0.1f;
  EXPECT_GT(ink, 20);
}

TEST_F(WindowTest, TheMouseIsTheTouchInAScaledLetterboxedWindow) {
  SceneObject& root = MakeUiRoot(h.world());
  int clicks = 0;
  // Centred and 200 x 100, the button reaches 100 units sideways and 50 up and down from the
  // middle of the screen. The misses below lie just beyond those limits after scaling.
  AddButton(h.world(), root, "Play", "btn_play", {0, 0, 0}, {200, 100}, "Play")
      .GetComponent<ui::Button>()
      ->AddListener([&] { ++clicks; });
  h.Step();

  struct Case {
    // At 1920 x 1080 the half width becomes 150 window pixels, so an offset of 140 hits and 160
    // misses. At 1280 x 1000 the scale stays 1 and the centre moves to y 500, so 40 below it hits
    // and 60 misses.
    int window_w, window_h;
    int x, y;  // window pixels
    bool hits;
  };
  // 1280 x 720 unscaled; 1920 x 1080 scaled by 1.5; 1280 x 1000 with bars of 140 above and below.
  const Case cases[] = {
      {1280, 720, 640, 360, true},   {1280, 720, 760, 360, false},
      {1920, 1080, 960, 540, true},  {1920, 1080, 960 + 140, 540, true}, {1920, 1080, 960 + 160, 540, false},
      {1280, 1000, 640, 500, true},  {1280, 1000, 640, 500 + 40, true},  {1280, 1000, 640, 500 + 60, false},
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(window->sdl_window(), c.window_w, c.window_h);
    // Lets the new window size be pumped and drawn before a mouse position is interpreted against
    // it.
    Frame();
    // The counter runs on across the cases, so each one is judged by the difference.
    const int before = clicks;
    Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    // A frame between press and release lets the world see the button held; queued together, both
    // would arrive in one pump.
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
    Frame();
    EXPECT_EQ(clicks - before, c.hits ? 1 : 0) << c.window_w << "x" << c.window_h << " at " << c.x << "," << c.y;
  }
}

TEST_F(WindowTest, ADragScrollsTheViewInsteadOfPressingTheButtonUnderIt) {
  SceneObject& root = BuildMenuLikeScreen(h.world());
  int clicks = 0;
  SceneObject& stage = *root.Find("ScrollView/Stage5");
  stage.GetComponent<ui::Button>()->AddListener([&] { ++clicks; });
  h.Step();
  // Taken after the first step, so any placing done by the view itself is not counted as
  // scrolling.
  const float before = root.Find("ScrollView")->transform().localPosition().x;
  // Stage 5 at UI (80, -40): window (720, 400).
  Mouse(SDL_MOUSEBUTTONDOWN, 720, 400);
  Frame();
  // Eleven moves of 20 pixels, one per frame, carry the pointer 220 pixels left. The check below
  // asks for more than 150, leaving room for a drag threshold. The content follows the pointer, so
  // the release can still lie over stage 5, and position alone would not rule out a click.
  for (int x = 700; x >= 500; x -= 20) {
    Mouse(SDL_MOUSEMOTION, x, 400);
    Frame();
  }
  Mouse(SDL_MOUSEBUTTONUP, 500, 400);
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(root.Find("ScrollView")->transform().localPosition().x, before - 150);
}

TEST_F(WindowTest, EscapeAndBackspaceAreTheBackKeyAndFocusIsPauseAndResume) {
  SceneObject& o = h.world().CreateObject("Recorder");
  auto& back = o.AddComponent<BackRecorder>();
  auto& pause = o.AddComponent<PauseRecorder>();
  h.Step();
  // Gives the number the next Frame will run under, so it has to be called before that Frame.
  // Expecting the edge there also checks that a pushed key is seen in the same frame that pumps
  // it.
  const auto frame = [&] { return std::to_string(engine::Time::frameCount() + 1); };
  std::vector<std::string> expected;
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
    Key(SDL_KEYDOWN, key);
    expected.push_back("down@" + frame());
    Frame();
    Key(SDL_KEYDOWN, key);  // held: no second press
    Frame();
    Key(SDL_KEYUP, key);
    expected.push_back("up@" + frame());
    Frame();
  }
  // An ordinary key must leave no edge: nothing is added to the expected list for it.
  Key(SDL_KEYDOWN, SDLK_a);
  Frame();
  EXPECT_EQ(back.edges, expected);

  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // focused from the start: no resume without a pause
  Frame();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  // A repeated loss must not pause twice; the four focus events here yield just one pause and one
  // resume.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_EQ(pause.pauses, (std::vector<bool>{true, false}));
}

// Uses no fixture, because RunWindow opens its own window and a second one would get in the way of
// that. The display is declared before the harness so that it outlives the world.
TEST(WindowDriverTest, RunsAtTheTargetFrameRateUntilTheSceneOrTheFrameCount) {
  if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  XvfbDisplay display;
  ASSERT_TRUE(display.started()) << display.error();
  UseSoftwareRendering();
  Harness h;
  h.world().RegisterScene("Next", [](engine::World&) {});
  struct LoadAfter : engine::Component {
    void Update() override {
      // Testing for equality makes this a single request; the second run, which covers frames 11
      // to 13, does not trigger it again.
      if (engine::Time::frameCount() == 10) world().LoadScene("Next");
    }
  };
  h.world().CreateObject("Loader").AddComponent<LoadAfter>();
  engine::Time::set_targetFrameRate(30);
  engine::DriverOptions options;
  options.until_scene = "Next";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(engine::window::RunWindow(h.world(), options), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(engine::Time::frameCount(), 10u);
  // The step is exactly the target interval, not a measured time, so game time does not depend on
  // how fast the machine is.
  EXPECT_DOUBLE_EQ(engine::Time::deltaTime(), 1.0 / 30);
  // Ten frames have nine waits between them: 9 / 30 = 0.3 s, less 0.02 s of tolerance. There is no
  // upper bound, since a busy machine may take longer.
  EXPECT_GE(seconds, 9 / 30.0 - 0.02) << "paced by the wall clock";

  // This scene does not arrive, so the run ends at the frame limit and returns 3 instead of 0. The
  // limit counts frames of this run, not the world's total: 10 + 3 = 13.
  options.until_scene = "Elsewhere";
  options.frames = 3;
  EXPECT_EQ(engine::window::RunWindow(h.world(), options), 3);
  EXPECT_EQ(engine::Time::frameCount(), 13u);
}

}  // namespace

namespace {

// A frame read back from the window, with colour tests at its pixels.
struct Picture {
  // Holds 1280 x 720 pixels of 4 bytes, top row first. At does no range check, so callers must
  // keep x below 1280 and y below 720.
  std::vector<std::uint8_t> rgba;
  engine::Color At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  bool Is(int x, int y, engine::Color c) const {
    const engine::Color a = At(x, y);
    return std::abs(a.r - c.r) < 0.02f && std::abs(a.g - c.g) < 0.02f && std::abs(a.b - c.b) < 0.02f;
  }
  // Pixels of a screen rectangle that are neither of the two colours: written text, in practice.
  int Other(int x0, int y0, int x1, int y1, engine::Color a, engine::Color b) const {
    // The right and bottom bounds are exclusive. With a single background colour, callers pass it
    // twice and get the count of pixels that differ from it.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += !Is(x, y, a) && !Is(x, y, b);
    return n;
  }
};

// Where the scene puts a widget on the screen: its rectangle through the first camera that sees it,
// in window pixels (origin top left).
SDL_Rect ScreenRect(engine::World& world, const SceneObject& o) {
  // The object must carry a widget and lie on a layer that an active camera sees, because the
  // camera found below is used without a further check.
  const ui::Rect r = o.GetComponent<ui::Widget>()->worldRect();
  const engine::Camera* cam = nullptr;
  world.VisitObjects([&](SceneObject& c) {
    // The visit goes on after a match, so later objects are turned away here to keep the first
    // camera.
    if (cam || !c.activeInHierarchy()) return;
    if (auto* camera = c.GetComponent<engine::Camera>(); camera && camera->Sees(o.layer())) cam = camera;
  });
  const engine::Vec2 lo = cam->WorldToScreenPoint({r.x, r.y, 0});
  const engine::Vec2 hi = cam->WorldToScreenPoint({r.x + r.width, r.y + r.height, 0});
  // Camera points have y going up and the window has y going down, so the top edge comes from
  // hi.y. A 180 x 90 widget at UI (500, -290) in a 1280 x 720 view has hi.y = 115, giving y = 605.
  return {static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(720 - hi.y)),
          static_cast<int>(std::lround(hi.x - lo.x)), static_cast<int>(std::lround(hi.y - lo.y))};
}

// The menu's frame: its named buttons where the scene places them, and its texts.
void ExpectMenuDrawn(engine::World& world, const Picture& frame) {
  const std::string ui_path = "MenuScene/UserInterface/";
  // Buttons that the menu shows whatever the record holds (where one is hidden, it is skipped).
  const char* named[] = {"TopLeft/Option",        "TopLeft/HistoryGiftbox", "TopLeft/Language",
                         "TopLeft/DeviceChange",  "BottomLeft/Gamble",      "BottomLeft/Characters",
                         "BottomLeft/ItemShop",   "BottomRight/ItemShopTab", "BottomRight/UnlockStage",
                         "BottomRight/ScrollRightEnd"};
  // Counts the buttons really compared. Without the minimum of 8 out of 10 at the end, a menu with
  // everything hidden would pass.
  int checked = 0;
  for (const char* name : named) {
    SceneObject* button = world.FindPath(ui_path + name);
    ASSERT_NE(button, nullptr) << name;
    if (!button->activeInHierarchy()) continue;
    ++checked;
    const engine::Color colour = PlaceholderColor(button->GetComponent<ui::Sprite>()->spriteName());
    const SDL_Rect r = ScreenRect(world, *button);
    // Inside, near the bottom left corner (badges sit at the top, captions in the middle) ...
    EXPECT_TRUE(frame.Is(r.x + 6, r.y + r.h - 6, colour)) << name;
    // ... and not beyond the rectangle's left and bottom edges.
    if (r.x >= 4) {
      // Looked at only when the button is at least 4 pixels from the left of the screen, so that x
      // - 3 stays inside the picture.
      EXPECT_FALSE(frame.Is(r.x - 3, r.y + r.h - 6, colour)) << name;
    }
    // A button on the bottom edge has no row below it to read, so that comparison is left out.
    if (r.y + r.h + 3 < 720) {
      EXPECT_FALSE(frame.Is(r.x + 6, r.y + r.h + 3, colour)) << name;
    }
  }
  EXPECT_GE(checked, 8);

  // Text is drawn: the names inside the pictures and the status bar's counters.
  SceneObject& option = *world.FindPath(ui_path + "TopLeft/Option");
  const SDL_Rect o = ScreenRect(world, option);
  const engine::Color fill = PlaceholderColor(option.GetComponent<ui::Sprite>()->spriteName());
  // Scans a band 16 pixels high across the middle, where the name is written, inset by 4 pixels at
  // the sides to keep the button's edges out of the count.
  EXPECT_GT(frame.Other(o.x + 4, o.y + o.h / 2 - 8, o.x + o.w - 4, o.y + o.h / 2 + 8, fill, fill), 20);
  SceneObject& gold = *world.FindPath(ui_path + "TopRight/Gold");
  const SDL_Rect g = ScreenRect(world, gold);
  const engine::Color gold_fill = PlaceholderColor(gold.GetComponent<ui::Sprite>()->spriteName());
  EXPECT_GT(frame.Other(g.x + 2, g.y + 2, g.x + g.w - 2, g.y + g.h - 2, gold_fill, gold_fill), 40);
}

struct StartRoadWindowTest : WindowTest {
  dorvana::testing::FakeGameServer server;
  Picture Read() {
    auto pixels = window->ReadPixels();
    // An ASSERT cannot be used in a function that returns a value. A failed read is recorded here
    // and a zeroed picture of full size returned, so later pixel lookups stay in range.
    EXPECT_TRUE(pixels.has_value());
    return Picture{pixels ? std::move(*pixels) : std::vector<std::uint8_t>(1280 * 720 * 4)};
  }
  // Passes the fixture's Frame as the step, so events are pumped and the window is drawn while
  // waiting, as in normal play.
  bool FramesUntil(const std::function<bool()>& done, double seconds) {
    return dorvana::testing::StepUntilReal([&] { Frame(); }, done, seconds);
  }
};

TEST_F(StartRoadWindowTest, TheGameRunsThroughTheTitleToTheMenuDrawingTheirPicturesAndTexts) {
  ASSERT_TRUE(server.Start());
  // The address is set before the first scene loads, so the requests made by the title go to the
  // fake server.
  h.settings().Set("server_url", server.base_url());
  h.settings().Set("http_timeout", "5");
  RegisterGameScenes(h.world());
  h.LoadSceneNow("SplashScene");
  // Looks the title up anew on each call, because it does not exist during the splash; null then
  // simply means keep waiting.
  auto title = [&]() -> StartScene* {
    SceneObject* o = h.world().FindObject("StartScene");
    return o ? o->GetComponent<StartScene>() : nullptr;
  };
  // The splash (about 3.4 s), then the title's login and configuration against the fake server.
  ASSERT_TRUE(FramesUntil([&] { return title() && title()->state == StartScene::STATE_COMPLETE; }, 30));
  // One more frame, so the picture is drawn with the title already in its complete state.
  Frame();
  const Picture at_title = Read();
  const engine::Color background = PlaceholderColor("title_bg");
  EXPECT_TRUE(at_title.Is(8, 712, background));
  EXPECT_TRUE(at_title.Is(1272, 8, background));
  SceneObject* logo = nullptr;  // the logo of the player's language (the later one is drawn on top)
  for (const char* path : {"StartScene/TitleLogo/TitleTextKr", "StartScene/TitleLogo/TitleTextEn"})
    if (SceneObject* o = h.world().FindPath(path); o && o->activeInHierarchy()) logo = o;
  ASSERT_NE(logo, nullptr);
  const SDL_Rect l = ScreenRect(h.world(), *logo);
  const engine::Color logo_colour = PlaceholderColor(logo->GetComponent<ui::Sprite>()->spriteName());
  EXPECT_TRUE(at_title.Is(l.x + 6, l.y + l.h - 6, logo_colour));
  EXPECT_TRUE(at_title.Is(l.x + l.w - 6, l.y + 6, logo_colour));
  EXPECT_TRUE(at_title.Is(l.x - 4, l.y + l.h - 6, background));
  // The touch-to-start caption is written across the bottom of the title.
  SceneObject& caption = *h.world().FindPath("StartScene/Title/BottomCenter/TouchToStartLabel");
  ASSERT_TRUE(caption.activeInHierarchy());
  ASSERT_FALSE(caption.GetComponent<ui::Label>()->text().empty());
  const engine::Vec2 c = h.world().FindPath("StartScene/Camera")->GetComponent<engine::Camera>()->WorldToScreenPoint(
      caption.transform().position());
  // The camera's y counts from the bottom, so it is flipped to match the picture, whose first row
  // is the top.
  const int cx = static_cast<int>(c.x), cy = 720 - static_cast<int>(c.y);
  EXPECT_GT(at_title.Other(cx - 200, cy - 15, cx + 200, cy + 15, background, background), 50);

  // A click anywhere is the touch that starts the game.
  Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
  Frame();
  // No Frame follows directly; the first frame of the wait below pumps this release.
  Mouse(SDL_MOUSEBUTTONUP, 640, 360);
  ASSERT_TRUE(FramesUntil([&] { return h.world().activeSceneName() == "MenuScene"; }, 10));
  for (int i = 0; i < 90; ++i) Frame();  // past the menu's fade-in
  // The menu opens its start-up popups over a dimmed screen; the back key closes them one by one.
  const auto* dimmer = h.world().FindPath("MenuScene/UserInterface/Screen")->GetComponent<ui::Sprite>();
  // The dimmer stands for an open popup: while it shows, one back press is sent and 60 frames are
  // run, the first of which pumps the release and the rest give the popup time to close. The limit
  // of 6 ends the loop if it stays.
  for (int i = 0; i < 6 && dimmer->isVisible(); ++i) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Frame();
    Key(SDL_KEYUP, SDLK_ESCAPE);
    for (int f = 0; f < 60; ++f) Frame();
  }
  // Must hold before colours are compared, since a dimmed screen would not match the placeholder
  // colours.
  ASSERT_FALSE(dimmer->isVisible());
  ExpectMenuDrawn(h.world(), Read());
}

}  // namespace
