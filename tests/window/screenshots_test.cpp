/*
 * Plays small scenes through the headless driver and the screenshot recorder, then judges them by
 * the files left on disk. The first test scripts two popups by game time, lets the driver run on
 * into a second scene, and compares the sorted file names and two decoded pixels. The second gives
 * the option parser bad input and the recorder a folder that cannot be made. Both work in a
 * scratch folder named after the process and the test, so parallel runs stay apart.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <string>
#include <vector>

#include "engine/headless_driver.hpp"
#include "engine/window/scene_renderer.hpp"
#include "engine/window/screenshots.hpp"
#include "tests/support/harness.hpp"
#include "tests/window/ui_scene.hpp"

namespace {

using dorvana::testing::AddSprite;
using dorvana::testing::Harness;
using dorvana::testing::MakeUiRoot;
using engine::SceneObject;
namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    // Construct this inside a running test: current_test_info() is null outside one.
    path = fs::temp_directory_path() / ("dorvana_shots_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run that had the same pid. The folder is not created here, so
    // in the first test the driver has to make it.
    fs::remove_all(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    if (fs::exists(path))
      for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting by the zero-padded number prefix gives a list that
    // can be compared whole.
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Opens and closes two popups at fixed game times, then goes to the next scene.
struct Script : engine::Component {
  engine::Ref<SceneObject> lasting, brief;
  void Update() override {
    const double t = world().time().unscaledTime;
    lasting->SetActive(t >= 2.0 && t < 5.0);
    brief->SetActive(t >= 6.0 && t < 6.5);  // closes before it has come in: no screen
    // The load stays pending for a while, and without the check a later frame in that time would
    // request it again.
    if (t >= 8.0 && !world().sceneLoadPending()) world().LoadScene("Kitchen");
  }
};

TEST(Screenshots, TheHeadlessDriverSavesEachSceneVisitEachPopupAndTimedScreensOfTheChosenScene) {
  TempDir dir;
  Harness h;
  h.world().RegisterScene("Menu", [](engine::World& w) {
    SceneObject& root = MakeUiRoot(w);
    AddSprite(w, root, "Board", "board", {0, 0, 0}, {400, 300});
    SceneObject& lasting = AddSprite(w, root, "LastingPopup", "popup_bg", {0, 0, 0}, {200, 200}, 5);
    SceneObject& brief = AddSprite(w, root, "QuickPopup", "popup_bg", {0, 0, 0}, {200, 200}, 5);
    lasting.SetActive(false);
    brief.SetActive(false);
    auto& script = root.AddComponent<Script>();
    script.lasting = lasting.ref();
    script.brief = brief.ref();
  });
  h.world().RegisterScene("Kitchen", [](engine::World& w) { MakeUiRoot(w); });
  h.LoadSceneNow("Menu");

  std::string error;
  // 630 frames are 10.5 s at 60 a second, so Kitchen, arriving at about 8 s, reaches its 2 s shot
  // but not a third.
  auto options = engine::ParseDriverOptions(
      {"--frames", std::to_string(60 * 10 + 30), "--screenshot-dir", dir.path.string(), "--screenshot-every", "1"},
      error);
  ASSERT_TRUE(options) << error;
  // Limits the timed shots to Kitchen, which is why Menu has no file with a seconds suffix.
  options->screenshot_scene = "Kitchen";
  EXPECT_EQ(engine::RunHeadless(h.world(), *options, {}), 0);

  // Menu settles at 1.5 s; its popup opens at 2 s and has come in by 3.2 s; the kitchen arrives at about
  // 8 s and is shot each second of it, and once settled.
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"001-Menu.png", "002-Menu-LastingPopup.png", "003-Kitchen-1s.png",
                                                   "004-Kitchen.png", "005-Kitchen-2s.png"}));

  // The file is the screen at the game's size: the board where the scene put it, the background around.
  SDL_Surface* loaded = IMG_Load((dir.path / "001-Menu.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Converting fixes the byte order to R, G, B, A whatever format the PNG was loaded in, which the
  // pixel lambda relies on.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  auto pixel = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(png->pixels) + y * png->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  };
  const SDL_Color bg = engine::window::SceneRenderer::kBackground;
  // The 400 x 300 board is centred on 1280 x 720, so it covers x 440 to 840 and y 210 to 510:
  // (460, 220) is just inside its top left corner and (300, 100) is clear of it.
  const SDL_Color outside = pixel(300, 100), inside = pixel(460, 220);
  EXPECT_EQ(std::tie(outside.r, outside.g, outside.b), std::tie(bg.r, bg.g, bg.b));
  EXPECT_NE(std::tie(inside.r, inside.g, inside.b), std::tie(bg.r, bg.g, bg.b));
  SDL_FreeSurface(png);
}

TEST(Screenshots, OptionsNeedAFolderAndAPositiveIntervalAndAnUnwritableFolderIsReportedOnce) {
  std::string error;
  EXPECT_FALSE(engine::ParseDriverOptions({"--screenshot-every", "2"}, error));
  EXPECT_NE(error.find("--screenshot-dir"), std::string::npos) << error;
  for (const char* bad : {"0", "-1", "x"})
    EXPECT_FALSE(engine::ParseDriverOptions({"--screenshot-dir", "/tmp/x", "--screenshot-every", bad}, error)) << bad;
  EXPECT_FALSE(engine::ParseDriverOptions({"--screenshot-dir="}, error));

  TempDir dir;
  fs::create_directories(dir.path);
  // A regular file in the middle of the path makes creating the folder fail whatever the user's
  // permissions. The temporary stream closes at the end of this statement, so the file is in place
  // before the recorder starts.
  std::ofstream(dir.path / "file") << "not a folder";
  Harness h;
  h.world().RegisterScene("Menu", [](engine::World& w) { MakeUiRoot(w); });
  h.LoadSceneNow("Menu");
  engine::window::Screenshots shots(h.world(), {dir.path / "file" / "shots", 0, "", nullptr});
  for (int i = 0; i < 200; ++i) {
    h.Step();
    shots.AfterFrame();
  }
  EXPECT_TRUE(shots.files().empty());
  EXPECT_EQ(std::count_if(h.log().lines().begin(), h.log().lines().end(),
                          [](const engine::LogLine& l) { return l.text.find("cannot make the folder") != std::string::npos; }),
            1);
}

}  // namespace
