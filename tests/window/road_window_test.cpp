// The road of a first stage played in a real window by mouse alone: the title, the menu, stage 0's button,
// the hub's Start, the kitchen played by the play bot whose every touch is a mouse click where the thing it
// means is drawn, the result's Next and back to the menu. Each stop's screen is saved (as BMP) into the
// folder that DORVANA_SCREEN_DIR names, when it names one, and checked for what a player must be able to
// read and press.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/sprite_collection.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/touch.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/window/window_driver.hpp"
#include "frontend/game_scenes.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"
#include "kitchen/table_class.hpp"
#include "kitchen/touch_class.hpp"
#include "tests/support/play_bot.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using dorvana::testing::FakeGameServer;
using dorvana::testing::Harness;
using dorvana::testing::OpenSoftwareWindow;
using dorvana::testing::XvfbDisplay;
using engine::SceneObject;

constexpr int kWidth = 1280, kHeight = 720;

// Whether the object drawn on top where the bot touches belongs to the place it means: a station (its
// picture, the dish, mark or timer on it), a table (the desk, the chair, and whoever and whatever stands
// on it), or one of the kitchen's buttons; never a HUD part or another place.
bool Meant(const SpriteManager& k, int target, const SceneObject& drawn) {
  if (drawn.GetComponentInParent<engine::ui::UIRoot>()) return false;
  const SceneObject* root = &drawn;
  while (root->parent()) root = root->parent();
  auto is = [&](const engine::Ref<engine::SceneObject>& r) { return r && r.get() == root; };
  if (target == dorvana::testing::PlayBot::kFeverButton) return is(k.slowMotionButton);
  if (target == dorvana::testing::PlayBot::kItemButton) return is(k.giftboxButton) || is(k.energyDrinkButton);
  const engine::Vec3 at = root->transform().position();
  auto inside = [&](float sx, float sy, float w, float hgt) {
    return at.x >= sx && at.x <= sx + w && at.y >= sy && at.y <= sy + hgt;
  };
  if (target >= 1000 && target < 1000 + SpriteManager::MAX_TABLE) {
    const Table_Class& t = k.Table[static_cast<std::size_t>(target - 1000)];
    return is(t.tableColor) || is(t.chair) || is(t.check) || is(t.trashSprite) ||
           inside(t.sx, t.sy, t.width, t.height);
  }
  if (target >= 0 && target < SpriteManager::MAX_TOUCH_OBJECT) {
    const Touch_Class& s = k.Touch_Object[static_cast<std::size_t>(target)];
    return is(s.touchSprite) || is(s.food) || is(s.check) || is(s.cookTimer) ||
           inside(s.sx, s.sy, s.width, s.height);
  }
  return false;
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
    std::string error;
    window = OpenSoftwareWindow(h.world(), error);
    ASSERT_NE(window, nullptr) << error;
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

  // One frame as the driver runs it; the picture only every `draw_every` frames (the kitchen's long play
  // is drawn where the test looks at it: at each click and each saved screen).
  void Frame() {
    window->PumpEvents();
    h.Step();
    if (++frames_run % draw_every == 0) window->Draw();
  }
  int draw_every = 1;
  int frames_run = 0;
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
  const engine::window::SceneRenderer::Drawn* TopmostAt(SDL_Point p) {
    return window->renderer().TopmostAt(static_cast<float>(p.x) + 0.5f, static_cast<float>(p.y) + 0.5f);
  }
  static bool Within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
      if (o == &root) return true;
    return false;
  }
  // Clicks the middle of where the button is drawn, after checking that a person can press it there: at
  // least 40 px each way, and nothing else drawn over its middle.
  void ClickObject(const std::string& path) {
    SceneObject* o = h.world().FindPath(path);
    ASSERT_NE(o, nullptr) << path;
    ClickObject(*o, path);
  }
  void ClickObject(SceneObject& button, const std::string& path) { Click(ButtonCentre(button, path)); }
  // The middle of where a button is drawn, after checking that a person can press it there: at least 40 px
  // each way, and nothing else drawn over its middle.
  SDL_Point ButtonCentre(SceneObject& button, const std::string& path) {
    SceneObject* o = &button;
    EXPECT_TRUE(o->activeInHierarchy()) << path;
    window->Draw();
    // Its own picture, or else (a button made of parts) the picture of the part that stands where it does.
    const engine::window::SceneRenderer::Drawn* drawn = nullptr;
    float nearest = 1e30f;
    const engine::Vec3 at = o->transform().position();
    for (const auto& d : window->renderer().drawn()) {
      if (d.text || !Within(d.object, *o)) continue;
      const engine::Vec3 q = d.object->transform().position();
      const float distance = d.object == o ? -1 : std::hypot(q.x - at.x, q.y - at.y);
      if (distance < nearest) drawn = &d, nearest = distance;
    }
    if (!drawn) {
      ADD_FAILURE() << path << " is drawn nowhere";
      return {-1, -1};
    }
    const SDL_FRect r = drawn->rect;
    EXPECT_GE(std::min(r.w, r.h), 40.0f) << path;
    const SDL_Point centre{static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2)};
    const auto* top = TopmostAt(centre);
    EXPECT_TRUE(top && Within(top->object, *o))
        << path << " is covered at its middle by " << (top ? top->object->name() : "nothing");
    return centre;
  }

  // Saves the screen and checks what every screen of the road must make plain: no text taller than a
  // sixth of the screen.
  void Save(const std::string& name) {
    window->Draw();
    ++saved;
    const auto& library = h.world().GetSystem<engine::sprite2d::CollectionLibrary>();
    for (const auto& d : window->renderer().drawn()) {
      if (d.text) {
        EXPECT_LE(d.rect.h, kHeight / 6.0f) << name << ": a text of " << d.object->name();
      } else if (const auto* s = d.object->GetComponent<engine::sprite2d::Sprite>()) {
        EXPECT_TRUE(library.SizeOf(s->collection(), s->spriteName()).has_value())
            << name << ": " << s->collection() << "/" << s->spriteName() << " has no size of its own";
      }
    }
    if (screen_dir.empty()) return;
    auto pixels = window->ReadPixels();
    ASSERT_TRUE(pixels.has_value());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), kWidth, kHeight, 32, kWidth * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    char number[8];
    std::snprintf(number, sizeof number, "%02d", saved);
    const std::string file = screen_dir + "/" + number + "_" + name + ".png";
    EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
  }

  // Distinct objects drawn at least 24 px each way.
  int LegibleObjects() {
    std::set<const SceneObject*> seen;
    for (const auto& d : window->renderer().drawn())
      if (d.rect.w >= 24 && d.rect.h >= 24) seen.insert(d.object);
    return static_cast<int>(seen.size());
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
  // Whatever the menu opens at its first visit stands over a dimmed map; each box is closed by its close
  // or OK button, the one drawn on top first.
  const auto* dimmer = h.world().FindPath("MenuScene/UserInterface/Screen")->GetComponent<engine::ui::Sprite>();
  for (int i = 0; i < 8 && dimmer->isVisible(); ++i) {
    window->Draw();
    SceneObject* close = nullptr;
    const auto& drawn = window->renderer().drawn();
    for (auto it = drawn.rbegin(); it != drawn.rend() && !close; ++it) {
      auto* o = const_cast<SceneObject*>(it->object);
      const std::string& n = o->name();
      if ((n == "CloseButton" || n == "OKButton" || n == "OK" || n == "Close") && engine::ui::IsTouchable(*o))
        close = o;
    }
    ASSERT_NE(close, nullptr) << "a box over the map has no close button that the road can press";
    ClickObject(*close, close->name());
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

  // The kitchen: the stage's notice waits for its OK; then the bot plays, every touch a click where what it
  // means is drawn, and what is drawn on top there must be that.
  dorvana::testing::PlayBot bot;
  bool mid_saved = false;
  std::set<std::string> shown;
  int frame = 0, clicks = 0;
  draw_every = 8;
  const bool ended = FramesUntil(
      [&] {
        ++frame;
        SpriteManager* kitchen = Kitchen();
        if (!kitchen) return h.world().activeSceneName() == "MenuScene";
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
        if (!kitchen->enabled() || kitchen->gameOverFlag || frame % 4 != 0) return false;
        if (!mid_saved && clicks >= 12 && std::any_of(kitchen->Table.begin(), kitchen->Table.end(),
                                                      [](const Table_Class& t) { return t.exist && !t.empty; })) {
          Save("kitchen_mid_stage");
          EXPECT_GE(LegibleObjects(), 30) << "distinct objects of 24 px or more in the kitchen";
          mid_saved = true;
          // The pause button stops the kitchen under its popup; Resume goes on.
          SceneObject* pause = kitchen->pauseButton.get();
          if (!pause) {
            ADD_FAILURE() << "the kitchen has no pause button";
            return false;
          }
          Click(ButtonCentre(*pause, "pause"));
          Frames(40);
          SceneObject* resume = h.world().FindPath("Kitchen/Ui/Pause/Resume");
          EXPECT_TRUE(resume && resume->activeInHierarchy()) << "the pause popup opened";
          if (!resume || !resume->activeInHierarchy()) return false;
          Save("kitchen_Pause");
          ClickObject("Kitchen/Ui/Pause/Resume");
          Frames(40);
          EXPECT_TRUE(kitchen->enabled()) << "Resume goes on with the stage";
          return false;
        }
        const auto touch = bot.Next(*kitchen);
        if (!touch) return false;
        const engine::Camera* camera = kitchen->m_cCamera->GetComponent<engine::Camera>();
        const engine::Vec2 s = camera->WorldToScreenPoint({touch->world.x, touch->world.y, 0});
        const SDL_Point p{static_cast<int>(s.x), static_cast<int>(kHeight - s.y)};
        window->Draw();
        const auto* top = TopmostAt(p);
        EXPECT_TRUE(top && Meant(*kitchen, touch->target, *top->object))
            << "the bot meant place " << touch->target << " but " << (top ? top->object->name() : "nothing")
            << " is drawn on top at (" << p.x << ", " << p.y << ")";
        Click(p);
        ++clicks;
        return false;
      },
      200);
  ASSERT_TRUE(ended) << "the stage did not end in the menu";
  Frames(60);
  Save("menu_after_stage");
  EXPECT_GE(UserManager::Instance()->stage_progress(), 1) << "the stage was won";
}

}  // namespace
