// The road of a first stage played in a real window by mouse alone: the title, the menu, stage 0's button,
// the hub's Start, the kitchen played by the play bot whose every touch is a mouse click where the thing it
// means is drawn, the result's Next and back to the menu. Each stop's screen is saved (as BMP) into the
// folder that DORVANA_SCREEN_DIR names, when it names one, and checked for what a player must be able to
// read and press.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/auto_play.hpp"
#include "core/game_manager.hpp"
#include "engine/camera.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/sprite_collection.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/touch.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/window/window_driver.hpp"
#include "frontend/game_scenes.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/play_bot.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using dorvana::testing::FakeGameServer;
using dorvana::testing::Harness;
using dorvana::testing::XvfbDisplay;
using engine::SceneObject;

constexpr int kWidth = 1280, kHeight = 720;

// A screen rectangle in window pixels (origin top left).
struct ScreenBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  SDL_Point centre() const {
    return {static_cast<int>(std::lround((x0 + x1) / 2)), static_cast<int>(std::lround((y0 + y1) / 2))};
  }
  bool Contains(SDL_Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// The camera that draws an object: the first active one that sees its layer, those of UI trees first.
const engine::Camera* CameraOf(engine::World& world, const SceneObject& o) {
  const engine::Camera* found = nullptr;
  bool found_ui = false;
  world.VisitObjects([&](SceneObject& c) {
    if (!c.activeInHierarchy()) return;
    for (const engine::Camera* camera : c.GetComponents<engine::Camera>()) {
      if (!camera->enabled() || !camera->Sees(o.layer())) continue;
      const bool ui = c.GetComponentInParent<engine::ui::UIRoot>() != nullptr;
      if (!found || (ui && !found_ui)) found = camera, found_ui = ui;
    }
  });
  return found;
}

ScreenBox ToScreen(const engine::Camera& camera, engine::Vec3 lo, engine::Vec3 hi) {
  const engine::Vec2 a = camera.WorldToScreenPoint(lo), b = camera.WorldToScreenPoint(hi);
  return {std::min(a.x, b.x), kHeight - std::max(a.y, b.y), std::max(a.x, b.x), kHeight - std::min(a.y, b.y)};
}

// Where an object is drawn: its widget's rectangle, its 2D sprite's picture, or else its touch box.
std::optional<ScreenBox> DrawnBox(engine::World& world, const SceneObject& o) {
  const engine::Camera* camera = CameraOf(world, o);
  if (!camera) return std::nullopt;
  if (const auto* w = o.GetComponent<engine::ui::Widget>()) {
    const engine::ui::Rect r = w->worldRect();
    return ToScreen(*camera, {r.x, r.y, 0}, {r.x + r.width, r.y + r.height, 0});
  }
  if (const auto* s = o.GetComponent<engine::sprite2d::Sprite>()) {
    const auto& library = world.GetSystem<engine::sprite2d::CollectionLibrary>();
    if (auto size = library.SizeOf(s->collection(), s->spriteName())) {
      const engine::Vec2 pivot = library.PivotOf(s->collection(), s->spriteName());
      const engine::Vec3 lo{-size->x * pivot.x, -size->y * pivot.y, 0};
      const engine::Vec3 hi{lo.x + size->x, lo.y + size->y, 0};
      return ToScreen(*camera, o.transform().TransformPoint(lo), o.transform().TransformPoint(hi));
    }
  }
  if (const auto* box = o.GetComponent<engine::BoxCollider>()) {
    const engine::Vec3 p = o.transform().position();
    const engine::Vec3 scale = o.transform().lossyScale();
    const engine::Vec2 half{box->size.x * std::abs(scale.x) / 2, box->size.y * std::abs(scale.y) / 2};
    const engine::Vec3 c{p.x + box->center.x, p.y + box->center.y, p.z};
    return ToScreen(*camera, {c.x - half.x, c.y - half.y, c.z}, {c.x + half.x, c.y + half.y, c.z});
  }
  return std::nullopt;
}

void UseSoftwareRendering() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

struct RoadWindowTest : ::testing::Test {
  std::unique_ptr<XvfbDisplay> display;
  FakeGameServer server;
  Harness h;
  std::unique_ptr<engine::window::Window> window;
  std::string screen_dir;
  int saved = 0;

  void SetUp() override {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    display = std::make_unique<XvfbDisplay>();
    ASSERT_TRUE(display->started()) << display->error();
    UseSoftwareRendering();
    std::string error;
    window = engine::window::Window::Open(h.world(), error);
    ASSERT_NE(window, nullptr) << error;
    window->PumpEvents();
    if (const char* dir = std::getenv("DORVANA_SCREEN_DIR")) {
      screen_dir = dir;
      std::filesystem::create_directories(screen_dir);
    }
    ASSERT_TRUE(server.Start());
    h.settings().Set("server_url", server.base_url());
    h.settings().Set("http_timeout", "5");
    RegisterGameScenes(h.world());
  }
  void TearDown() override {
    window.reset();
    display.reset();
  }

  void Frame() {
    window->PumpEvents();
    h.Step();
    window->Draw();
  }
  bool FramesUntil(const std::function<bool()>& done, double seconds) {
    return dorvana::testing::StepUntilReal([&] { Frame(); }, done, seconds);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void Mouse(Uint32 type, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window->sdl_window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.x, e.button.y = p.y;
    Push(e);
  }
  // A click as a person makes it: the press, a frame, the release.
  void Click(SDL_Point p) {
    Mouse(SDL_MOUSEBUTTONDOWN, p);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, p);
    Frame();
  }
  // Clicks the middle of where the object is drawn.
  void ClickObject(const std::string& path) {
    SceneObject* o = h.world().FindPath(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    const auto box = DrawnBox(h.world(), *o);
    ASSERT_TRUE(box.has_value()) << path << " is drawn nowhere";
    ASSERT_GE(std::min(box->width(), box->height()), 40.0f) << path;
    Click(box->centre());
  }

  void Save(const std::string& name) {
    window->Draw();
    ++saved;
    if (screen_dir.empty()) return;
    auto pixels = window->ReadPixels();
    ASSERT_TRUE(pixels.has_value());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), kWidth, kHeight, 32, kWidth * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const std::string file = screen_dir + "/" + std::to_string(saved) + "_" + name + ".bmp";
    EXPECT_EQ(SDL_SaveBMP(surface, file.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
  }

  SpriteManager* Kitchen() { return h.world().FindObjectOfType<SpriteManager>(true); }
};

TEST_F(RoadWindowTest, AFirstStageIsWonByMouseAloneAndTheRoadLeadsBackToTheMenu) {
  h.LoadSceneNow("SplashScene");
  ASSERT_TRUE(FramesUntil([&] { return h.world().activeSceneName() == "StartScene"; }, 20));
  ASSERT_TRUE(FramesUntil(
      [&] {
        const SceneObject* caption = h.world().FindPath("StartScene/Title/BottomCenter/TouchToStartLabel");
        return caption && caption->activeInHierarchy();
      },
      30));
  Frames(30);
  Save("title");
  // The title takes a touch anywhere; it may still be talking to the server, so touch until the menu comes.
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (h.world().activeSceneName() == "MenuScene") return true;
        if (engine::Time::frameCount() % 30 == 0) Click({640, 360});
        return false;
      },
      30));
  Frames(90);
  Save("menu_attendance");
  // Whatever the menu opens at its first visit stands over a dimmed map; each box closes by its close button
  // or, where it has none that the road uses, by the back key.
  const auto* dimmer = h.world().FindPath("MenuScene/UserInterface/Screen")->GetComponent<engine::ui::Sprite>();
  for (int i = 0; i < 6 && dimmer->isVisible(); ++i) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window->sdl_window());
    e.key.keysym.sym = SDLK_ESCAPE;
    Push(e);
    Frame();
    e.type = SDL_KEYUP;
    Push(e);
    Frames(60);
  }
  ASSERT_FALSE(dimmer->isVisible());
  Save("menu");

  ClickObject("MenuScene/MapScrollView/Map/0");
  Frames(90);
  Save("hub");
  ClickObject("MenuScene/Popup/GambleCashPopup/Panel/StartButton");
  ASSERT_TRUE(FramesUntil([&] { return h.world().activeSceneName() == "GameScene" && Kitchen(); }, 30));
  Frames(60);
  Save("kitchen_start");

  // The kitchen: the stage's notice waits for its OK; then the bot plays, every touch a click.
  dorvana::testing::PlayBot bot;
  bool mid_saved = false;
  std::set<std::string> shown;
  int frame = 0;
  const bool ended = FramesUntil(
      [&] {
        ++frame;
        SpriteManager* kitchen = Kitchen();
        if (!kitchen) return false;
        // The end screens' way back, the one on top first (as the bot at the controls takes it).
        for (const char* path : {"Kitchen/Ui/Congra/CloseButton", "Kitchen/Ui/CongraGold/CloseButton",
                                 "Kitchen/Ui/ReviewPopup/Cancel", "Kitchen/Ui/PopUpRankingChange/CloseButton",
                                 "Kitchen/Ui/Gacha/Get", "Kitchen/Ui/MessagePopup/OK",
                                 "Kitchen/Ui/MissionSuccess/Next", "Kitchen/Ui/MissionNoti/OKButton"}) {
          SceneObject* o = h.world().FindPath(path);
          if (!o || !o->activeInHierarchy() || !engine::ui::IsTouchable(*o) || frame % 30 != 0) continue;
          const std::string screen = std::filesystem::path(path).parent_path().filename().string();
          if (shown.insert(screen).second) Save("kitchen_" + screen);
          ClickObject(path);
          return false;
        }
        if (kitchen->m_oPopUpMissionGuide && kitchen->m_oPopUpMissionGuide->activeInHierarchy()) {
          if (frame % 10 == 0) Click({640, 360});
          return false;
        }
        if (!kitchen->enabled() || kitchen->gameOverFlag || frame % 4 != 0) return h.world().activeSceneName() == "MenuScene";
        if (auto p = bot.NextScreenTouch(*kitchen)) {
          Click({static_cast<int>(std::lround(p->x)), static_cast<int>(std::lround(kHeight - p->y))});
        }
        if (!mid_saved && frame > 1200) {
          Save("kitchen_mid_stage");
          mid_saved = true;
        }
        return false;
      },
      240);
  ASSERT_TRUE(ended) << "the stage did not end in the menu";
  Frames(60);
  Save("menu_after_stage");
  EXPECT_GE(UserManager::Instance()->stage_progress(), 1) << "the stage was won";
}

}  // namespace
