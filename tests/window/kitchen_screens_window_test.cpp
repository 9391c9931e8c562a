// Every screen the kitchen shows over a stage, in a real window: the stage's notice, the pause, the continue
// offer, the failure, the result and its roulette stand over the dimmed kitchen, and each of their buttons
// is drawn at least 48 px each way with nothing over its middle, where a click reaches it. The screens are
// saved into DORVANA_SCREEN_DIR when it names a folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/touch.hpp"
#include "engine/window/window_driver.hpp"
#include "kitchen/sprite_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/stage_runner.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using dorvana::testing::XvfbDisplay;
using engine::SceneObject;

bool Within(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

TEST(KitchenScreensWindowTest, EveryKitchenScreenStandsOverTheDimmedKitchenWithButtonsAPersonCanPress) {
  if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  XvfbDisplay display;
  ASSERT_TRUE(display.started()) << display.error();
  dorvana::testing::StageRunOptions options;
  options.stage = 4;
  dorvana::testing::KitchenSession session(options);
  ASSERT_TRUE(session.ready());
  engine::World& world = session.harness().world();
  std::string error;
  auto window = dorvana::testing::OpenSoftwareWindow(world, error);
  ASSERT_NE(window, nullptr) << error;
  const char* dir = std::getenv("DORVANA_SCREEN_DIR");
  if (dir) std::filesystem::create_directories(dir);

  for (int i = 0; i < 30; ++i) session.Step(false);
  SpriteManager* kitchen = world.FindObjectOfType<SpriteManager>(true);
  ASSERT_NE(kitchen, nullptr);
  kitchen->set_enabled(false);
  SceneObject& ui = *world.FindPath("Kitchen/Ui");
  for (std::string_view name : {"MissionNoti", "Pause", "GameContinue", "MissionFailed", "MissionSuccess", "Gacha"}) {
    SCOPED_TRACE(std::string(name));
    for (SceneObject* other : ui.children())
      if (other->FindChild("Dim")) other->SetActive(false);
    SceneObject& screen = *ui.FindChild(name);
    screen.SetActive(true);
    // The screen's entrance, and the steps after which it lets its buttons take touches.
    for (int i = 0; i < 240; ++i) {
      window->PumpEvents();
      session.harness().Step();
    }
    screen.SetActive(true);
    window->Draw();
    const auto& drawn = window->renderer().drawn();
    if (dir) {
      auto pixels = window->ReadPixels();
      ASSERT_TRUE(pixels.has_value());
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), 1280, 720, 32, 1280 * 4,
                                                                SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(surface, (std::string(dir) + "/kitchen_screen_" + std::string(name) + ".png").c_str());
      SDL_FreeSurface(surface);
    }
    // The dimmer lies over the whole kitchen.
    const SceneObject* dim = screen.FindChild("Dim");
    ASSERT_NE(dim, nullptr);
    const auto over = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.object == dim; });
    ASSERT_NE(over, drawn.end()) << "the dimmer is drawn";
    EXPECT_TRUE(over->rect.x <= 0 && over->rect.y <= 0 && over->rect.x + over->rect.w >= 1280 &&
                over->rect.y + over->rect.h >= 720);
    for (const auto& d : drawn)
      if (!Within(d.object, screen)) {
        EXPECT_LT(d.order, over->order) << d.object->name() << " is drawn over the screen";
      }
    // Each button of the screen that is shown.
    int buttons = 0;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
      if (!o.activeInHierarchy()) return;
      if (o.GetComponent<engine::ui::Button>() && o.GetComponent<engine::ui::Sprite>()) {
        ++buttons;
        const auto it = std::find_if(drawn.begin(), drawn.end(),
                                     [&](const auto& d) { return d.object == &o && !d.text; });
        ASSERT_NE(it, drawn.end()) << o.name() << " is drawn";
        EXPECT_GE(std::min(it->rect.w, it->rect.h), 48.0f) << o.name();
        const auto* top = window->renderer().TopmostAt(it->rect.x + it->rect.w / 2, it->rect.y + it->rect.h / 2);
        EXPECT_TRUE(top && Within(top->object, o))
            << o.name() << " is covered at its middle by " << (top ? top->object->name() : "nothing");
      }
      for (SceneObject* child : o.children()) walk(*child);
    };
    walk(screen);
    EXPECT_GE(buttons, 1);
  }
}

}  // namespace
