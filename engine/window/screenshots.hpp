// Saves the game's screen as PNG files in a folder: once at each visit of a scene (when it has settled),
// once at each popup that opens (when it has come in), and every few seconds of chosen scenes. A window
// driver hands over its own frame; otherwise the frame is drawn off screen with SDL's software renderer
// on a surface, so that a headless run needs no display.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace engine::window {

class SceneRenderer;

struct ScreenshotOptions {
  std::filesystem::path dir;  // where the files go (made when missing)
  double every = 0;           // seconds between timed shots; 0: none
  std::string every_scene;    // the scene of the timed shots; empty: every scene
  // Which objects are popups; none: those whose name holds "popup" (in any case).
  std::function<bool(const SceneObject&)> is_popup;
};

class Screenshots {
 public:
  // Game time a scene is given to settle (fade in) before its shot, and a popup to come in.
  static constexpr double kSceneSettle = 1.5;
  static constexpr double kPopupSettle = 1.2;

  // A frame read from the window: RGBA rows from the top at the game's screen size, or none when the
  // window cannot give it (it is then drawn off screen).
  using WindowFrame = std::function<std::optional<std::vector<std::uint8_t>>()>;

  Screenshots(World& world, ScreenshotOptions options);
  ~Screenshots();
  Screenshots(const Screenshots&) = delete;
  Screenshots& operator=(const Screenshots&) = delete;

  // Called after every frame of the world (after the window drew it, when there is one): saves the shots
  // that are due.
  void AfterFrame(const WindowFrame& window_frame = {});

  // A driver tells of each scene change (a new visit, even of the same scene).
  void SceneChanged(const std::string& name);

  // The files saved so far, in order.
  const std::vector<std::filesystem::path>& files() const { return files_; }

 private:
  struct Due {
    double at = 0;       // game time
    std::string label;   // for the file name
    std::uint64_t popup = 0;  // the popup's object id (0: a scene shot)
  };
  void Save(const std::string& label, const WindowFrame& window_frame);
  bool SavePixels(const std::vector<std::uint8_t>& rgba, int w, int h, const std::filesystem::path& path);
  std::optional<std::vector<std::uint8_t>> DrawOffscreen(int& w, int& h);

  World& world_;
  ScreenshotOptions options_;
  bool broken_ = false;  // the folder cannot be made
  std::string scene_;    // the scene of the present visit
  double scene_start_ = 0;
  double next_timed_ = 0;
  std::vector<Due> due_;
  std::vector<std::uint64_t> open_popups_;
  std::vector<std::filesystem::path> files_;
  int counter_ = 0;

  struct Offscreen;
  std::unique_ptr<Offscreen> offscreen_;
};

}  // namespace engine::window
