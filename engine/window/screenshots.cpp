/*
 * Decides at each frame which shots have fallen due and writes them as numbered PNG files.
 * SceneChanged and AfterFrame put labelled entries with a due time into one queue; AfterFrame
 * takes out those that are ripe and passes them to Save, which asks the window for its pixels
 * first and falls back on DrawOffscreen. All times are the world's unscaled time. SceneChanged has
 * to be called at each visit, since it restarts the timers and empties the queue. Once broken_ is
 * set, AfterFrame does nothing more.
 */
#include "engine/window/screenshots.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/log.hpp"
#include "engine/window/scene_renderer.hpp"
#include "engine/world.hpp"

namespace engine::window {
namespace {

bool NamedPopup(const SceneObject& o) {
  std::string lower(o.name());
  // The unsigned char parameter matters: tolower is undefined for the negative values a signed
  // char gives for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("popup") != std::string::npos;
}

// Letters, digits, '-' and '_' of a name; anything else becomes '_'.
std::string FileWord(std::string_view name) {
  // For example "Shop-Popup A" becomes "Shop-Popup_A", so slashes and dots in object names cannot
  // change the path. An empty name gives "_".
  std::string out;
  for (unsigned char c : name) out.push_back(std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_');
  return out.empty() ? "_" : out;
}

}  // namespace

// Holds the surface, its software renderer and the scene renderer as one unit, because each is
// built on the one before and none can outlive it. The destructor also copes with a half-built
// unit, whose pointers are still null.
struct Screenshots::Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneRenderer> scene;
  bool ttf = false;

  ~Offscreen() {
    // The scene renderer's textures belong to the SDL renderer and its fonts to TTF, so it has to
    // go before both.
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (ttf) TTF_Quit();
  }
};

Screenshots::Screenshots(World& world, ScreenshotOptions options) : world_(world), options_(std::move(options)) {
  if (!options_.is_popup) options_.is_popup = NamedPopup;
  std::error_code ec;
  std::filesystem::create_directories(options_.dir, ec);
  if (ec || !std::filesystem::is_directory(options_.dir, ec)) {
    Log::Error("screenshots: cannot make the folder \"" + options_.dir.string() + "\"" +
               (ec ? ": " + ec.message() : std::string()));
    broken_ = true;
  }
  // The scene that is already active gets its shot too, though no change was announced for it.
  SceneChanged(world_.activeSceneName());
}

Screenshots::~Screenshots() = default;

void Screenshots::SceneChanged(const std::string& name) {
  const double now = world_.time().unscaledTime;
  scene_ = name;
  scene_start_ = now;
  next_timed_ = now + options_.every;
  // Shots still waiting belong to the visit that has ended and are dropped. Forgetting the open
  // popups makes one that stays open count as newly opened in the new visit.
  due_.clear();
  open_popups_.clear();
  if (!name.empty()) due_.push_back({now + kSceneSettle, name, 0});
}

void Screenshots::AfterFrame(const WindowFrame& window_frame) {
  if (broken_) return;
  const double now = world_.time().unscaledTime;

  // Popups that have opened since the last frame are shot once they have come in; one that closes
  // before then is not.
  std::vector<std::uint64_t> open;
  std::vector<const SceneObject*> opened;
  world_.VisitObjects([&](SceneObject& o) {
    if (!o.activeInHierarchy() || !options_.is_popup(o)) return;
    open.push_back(o.id());
    if (std::find(open_popups_.begin(), open_popups_.end(), o.id()) == open_popups_.end()) opened.push_back(&o);
  });
  // The object's id ties the entry to its popup, so the next step can drop it if the popup has
  // closed by a later frame.
  for (const SceneObject* o : opened) due_.push_back({now + kPopupSettle, scene_ + "-" + o->name(), o->id()});
  std::erase_if(due_, [&](const Due& d) {
    return d.popup != 0 && std::find(open.begin(), open.end(), d.popup) == open.end();
  });
  open_popups_ = std::move(open);

  // A long frame gives one shot, not a burst: with every = 5, next_timed_ = 10 and now = 21 there
  // is one shot, and the next is due at 25. The test for every > 0 also keeps the catching-up loop
  // finite.
  if (options_.every > 0 && (options_.every_scene.empty() || options_.every_scene == scene_) && now >= next_timed_) {
    const int seconds = static_cast<int>(std::lround(now - scene_start_));
    due_.push_back({now, scene_ + "-" + std::to_string(seconds) + "s", 0});
    while (next_timed_ <= now) next_timed_ += options_.every;
  }

  // A scene that is about to be left is shot now, settled or not.
  const bool leaving = world_.sceneLoadPending();
  std::vector<Due> ready;
  std::erase_if(due_, [&](const Due& d) {
    // The small tolerance lets a time that misses its mark only by rounding count as reached. A
    // popup's shot is not hurried when the scene is being left.
    if (d.at > now + 1e-9 && !(leaving && d.popup == 0)) return false;
    ready.push_back(d);
    return true;
  });
  for (const Due& d : ready) Save(d.label, window_frame);
}

std::optional<std::vector<std::uint8_t>> Screenshots::DrawOffscreen(int& w, int& h) {
  w = std::max(1, world_.device().ScreenWidth());
  h = std::max(1, world_.device().ScreenHeight());
  // The renderer is bound to its surface, so a change of screen size means building all three
  // again.
  if (offscreen_ && (offscreen_->surface->w != w || offscreen_->surface->h != h)) offscreen_.reset();
  if (!offscreen_) {
    auto made = std::make_unique<Offscreen>();
    made->ttf = TTF_Init() == 0;  // counted: this one is undone with the renderer
    made->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    made->renderer = made->surface ? SDL_CreateSoftwareRenderer(made->surface) : nullptr;
    if (!made->renderer) {
      Log::Error(std::string("screenshots: cannot draw off screen: ") + SDL_GetError());
      broken_ = true;
      return std::nullopt;
    }
    made->scene = std::make_unique<SceneRenderer>(made->renderer, FindFontFiles(world_.settings().Get("fonts")));
    offscreen_ = std::move(made);
  }
  offscreen_->scene->Draw(world_);
  // SDL may batch drawing commands; without the flush the surface could still lack some of them
  // when its pixels are read.
  SDL_RenderFlush(offscreen_->renderer);
  const SDL_Surface* s = offscreen_->surface;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // Copied row by row, as the surface's pitch may be more than w * 4 bytes while the result is
  // tightly packed.
  for (int y = 0; y < h; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                static_cast<std::size_t>(w) * 4, rgba.data() + static_cast<std::size_t>(y) * w * 4);
  return rgba;
}

bool Screenshots::SavePixels(const std::vector<std::uint8_t>& rgba, int w, int h, const std::filesystem::path& path) {
  // This surface borrows the pixels of rgba without copying them, so rgba has to outlive it;
  // freeing the surface leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  // The frame is opaque: the file keeps no alpha that a viewer would show as holes.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(surface);
  if (!rgb) return false;
  const bool saved = IMG_SavePNG(rgb, path.string().c_str()) == 0;
  SDL_FreeSurface(rgb);
  return saved;
}

void Screenshots::Save(const std::string& label, const WindowFrame& window_frame) {
  int w = world_.device().ScreenWidth(), h = world_.device().ScreenHeight();
  std::optional<std::vector<std::uint8_t>> rgba;
  if (window_frame) rgba = window_frame();
  if (!rgba) rgba = DrawOffscreen(w, h);
  if (!rgba) return;
  char number[16];
  // The number is used up even when saving then fails, but not when no pixels could be had. A
  // third shot labelled "Shop" becomes "003-Shop.png".
  std::snprintf(number, sizeof number, "%03d-", ++counter_);
  const std::filesystem::path path = options_.dir / (number + FileWord(label) + ".png");
  if (!SavePixels(*rgba, w, h, path)) {
    Log::Warning("screenshots: cannot save \"" + path.string() + "\": " + IMG_GetError());
    return;
  }
  files_.push_back(path);
  Log::Info("screenshot " + path.string());
}

}  // namespace engine::window
