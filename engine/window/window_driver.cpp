/*
 * Runs the game in an SDL window: each pass of RunWindow's loop feeds input to the world, ticks
 * it, draws it, offers the frame for screenshots and presents it. Window owns the SDL window,
 * renderer and scene renderer, and turns mouse, key and focus events into the world's queued
 * input. Its pressed_, back_down_ and paused_ flags pair each start with one end. Pixels are read
 * between drawing and presenting, because the back buffer's content is not defined after a
 * present.
 */
#include "engine/window/window_driver.hpp"

#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>

#include "engine/headless_driver.hpp"
#include "engine/log.hpp"
#include "engine/window/screenshots.hpp"
#include "engine/world.hpp"

namespace engine::window {
namespace {

bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace

bool DisplayAvailable() {
  // Only checks that X11 or Wayland is named in the environment; no connection is tried, so
  // Window::Open can still fail. A variable that is set but empty counts as missing.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && value[0] != '\0') return true;
  }
  return false;
}

std::string WindowHelpText() {
  return "  --window              play in a window (the default when there is a display; --headless runs\n"
         "                        without one); the mouse is the touch, Escape and Backspace the back key\n";
}

// Returns null with `error` filled in on failure, having undone the steps that had succeeded in
// reverse order. On success the Window takes over both SDL handles and the two initialisations,
// which its destructor gives back.
std::unique_ptr<Window> Window::Open(World& world, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  if (TTF_Init() != 0) {  // counted: each window's TTF_Quit undoes its own
    error = std::string("cannot start the font system: ") + TTF_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const int w = world.device().ScreenWidth(), h = world.device().ScreenHeight();
  SDL_Window* window = SDL_CreateWindow("Dorvana", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The game's screen keeps its size and is scaled into the window, with bars where the shapes differ.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_RenderSetLogicalSize(renderer, w, h);
  return std::unique_ptr<Window>(new Window(world, window, renderer));
}

Window::Window(World& world, SDL_Window* window, SDL_Renderer* renderer)
    : world_(world),
      window_(window),
      renderer_(renderer),
      scene_(std::make_unique<SceneRenderer>(renderer, FindFontFiles(world.settings().Get("fonts")))) {}

Window::~Window() {
  // Textures and fonts go first, while the renderer and TTF they depend on are still there.
  scene_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::QueueTouch(Uint32 type, int x, int y) {
  // Event positions are in the logical screen (SDL maps them through the scaling); the game's origin is
  // the bottom left.
  const Vec2 p{static_cast<float>(x), static_cast<float>(world_.device().ScreenHeight() - y)};
  // On a screen 720 high, an event at y = 100 from the top reaches the game as y = 620.
  Input& in = world_.input();
  if (type == SDL_MOUSEBUTTONDOWN) in.QueuePress(p);
  else if (type == SDL_MOUSEMOTION) in.QueueMove(p);
  else in.QueueRelease(p);
}

// Returns false once the user has asked to close the window, but still handles the rest of the
// queue first.
bool Window::PumpEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_MOUSEBUTTONDOWN:
        // Further presses are ignored while one is held, so the game sees a single touch.
        if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
          pressed_ = true;
          QueueTouch(e.type, e.button.x, e.button.y);
        }
        break;
      case SDL_MOUSEMOTION:
        // A mouse moving with no button held is no touch and is not passed on.
        if (pressed_) QueueTouch(e.type, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
          pressed_ = false;
          QueueTouch(e.type, e.button.x, e.button.y);
        }
        break;
      case SDL_KEYDOWN:
        // Key repeat is filtered out. The back keys share one flag, so a second one pressed while
        // the first is held sends nothing, and whichever is released first ends the press.
        if (IsBackKey(e.key.keysym.sym) && !e.key.repeat && !back_down_) {
          back_down_ = true;
          world_.input().QueueBackKey(true);
        }
        break;
      case SDL_KEYUP:
        if (IsBackKey(e.key.keysym.sym) && back_down_) {
          back_down_ = false;
          world_.input().QueueBackKey(false);
        }
        break;
      case SDL_WINDOWEVENT:
        // The flag makes pause and resume alternate even if SDL reports the same focus change
        // twice.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_) {
          paused_ = true;
          world_.input().QueuePause(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
          paused_ = false;
          world_.input().QueuePause(false);
        }
        break;
      default: break;
    }
  }
  return open;
}

void Window::Draw() { scene_->Draw(world_); }

// Gives RGBA rows from the top, or none when the output differs in size from the game's screen or
// the read fails; Screenshots then draws the frame itself. A 1280x720 game on a 2560x1440 output,
// for example, gives none.
std::optional<std::vector<std::uint8_t>> Window::ReadPixels() {
  const int w = world_.device().ScreenWidth(), h = world_.device().ScreenHeight();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // With the logical size set the read is in logical coordinates only when the window has that size too.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  if (out_w != w || out_h != h) return std::nullopt;
  const SDL_Rect all{0, 0, w, h};
  // Logical scaling is switched off so that the rectangle means output pixels. It is restored
  // before the result is checked, so a failed read does not leave later frames unscaled.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  const int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
  SDL_RenderSetLogicalSize(renderer_, w, h);
  if (rc != 0) return std::nullopt;
  return pixels;
}

void Window::Present() { SDL_RenderPresent(renderer_); }

// Returns 0 after a normal end, 1 when no window could be opened and 3 when a wanted scene was not
// reached, which includes closing the window early. A negative options.frames sets no limit.
int RunWindow(World& world, const DriverOptions& options) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open(world, error);
  if (!window) {
    Log::Error(error);
    return 1;
  }
  SceneGoal goal(options, world);
  // May be null, hence the checks below. It is declared after the window and so is destroyed
  // before it, while SDL and TTF are still running.
  std::unique_ptr<Screenshots> shots = MakeScreenshots(world, options);
  auto previous = world.on_scene_changed;
  // The earlier handler is kept and called from the new one, so whoever set it still hears of each
  // scene.
  world.on_scene_changed = [&](const std::string& name) {
    std::cout << "[scene] " << name << std::endl;
    if (shots) shots->SceneChanged(name);
    if (previous) previous(name);
    goal.Visited(name);
  };

  const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  double next = static_cast<double>(SDL_GetPerformanceCounter()) / ticks_per_second;
  int frame = 0;
  // The goal is tested only here, so a frame that reaches it during its tick is still drawn,
  // offered for a shot and presented.
  while ((options.frames < 0 || frame < options.frames) && !goal.reached() && !world.device().quit_requested()) {
    if (!window->PumpEvents()) break;
    // Every frame is one step of the game's target frame rate, so the game runs at its own pace and
    // the wall clock only decides when the next frame is due.
    const int fps = std::max(1, Time::targetFrameRate());
    const double dt = 1.0 / fps;
    world.Tick(dt);
    window->Draw();
    if (shots) shots->AfterFrame([&] { return window->ReadPixels(); });
    window->Present();
    ++frame;
    next += dt;
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / ticks_per_second;
    if (next > now) {
      // The delay is cut to whole milliseconds, but `next` is an absolute time, so the fraction is
      // not lost: at 60 frames a second a wait of 16.67 ms sleeps 16 and the rest carries over. A
      // lag of up to 0.25 s is made up by running frames without delay.
      SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
    } else if (now - next > 0.25) {
      next = now;  // far behind (a stall, a dragged window): drop the lost time instead of racing
    }
  }
  // The handler refers to local variables of this function, so it has to be taken out before they
  // go.
  world.on_scene_changed = previous;
  if (goal.wanted() && !goal.reached()) {
    Log::Error("the scene \"" + options.until_scene + "\" was not reached in " + std::to_string(frame) + " frames");
    return 3;
  }
  return 0;
}

}  // namespace engine::window
