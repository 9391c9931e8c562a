// The window driver: the game in a desktop window on SDL2. The window keeps the game's screen size as its
// logical size (scaled to the window with letterboxing), draws every frame with the scene renderer, and
// turns the mouse into the touch, Escape and Backspace into the back key, and focus into pause and resume.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/window/scene_renderer.hpp"

namespace engine {
class World;
struct DriverOptions;
}  // namespace engine

namespace engine::window {

// Whether a display is there to open a window on (an X11 or Wayland session).
bool DisplayAvailable();

class Window {
 public:
  // Opens the window for the world (its device's screen size); none with a reason when SDL cannot.
  static std::unique_ptr<Window> Open(World& world, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Delivers the window's pending events to the world's input; false once the window has been closed.
  bool PumpEvents();
  // Draws the world's frame into the back buffer.
  void Draw();
  // The drawn frame as RGBA bytes at the game's screen size, rows from the top; read before Present.
  std::optional<std::vector<std::uint8_t>> ReadPixels();
  void Present();

  SDL_Window* sdl_window() const { return window_; }
  SceneRenderer& renderer() { return *scene_; }

 private:
  Window(World& world, SDL_Window* window, SDL_Renderer* renderer);
  void QueueTouch(Uint32 type, int x, int y);

  World& world_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SceneRenderer> scene_;
  bool pressed_ = false;
  bool paused_ = false;
  bool back_down_ = false;
};

// Runs frames in a window, one frame of 1 / the target frame rate each, paced to the wall clock, until the
// window closes, the game quits, the frame count or the scene of the options is reached. Returns the exit
// code (0 clean, 1 no window could be opened, 3 the scene was not reached).
int RunWindow(World& world, const DriverOptions& options);

// Help lines of the window's own option.
std::string WindowHelpText();

}  // namespace engine::window
