// Draws what a world's cameras see onto an SDL renderer whose logical size is the game's screen.
// Cameras draw in their depth order; within a camera every visible sprite, sliced or filled sprite, label,
// texture, 2D sprite, text mesh and particle effect is drawn in sorting order (the object's sorting order,
// then panel and widget depth, then farther before nearer, then tree order), with its transform, tint and
// alpha, and clipped by the panels above it. There is no art: a picture is drawn as the picture table has
// it (a box, a button or a round shape in a colour of its family, with an emoji glyph where one fits), its
// name written small inside; a label inside a picture is shrunk or wrapped to its width.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"
#include "engine/window/font_files.hpp"
#include "engine/window/glyph_painter.hpp"
#include "engine/window/picture_table.hpp"
#include "engine/window/text_painter.hpp"

namespace engine {
class World;
class Camera;
class Component;
class SceneObject;
class Texture2D;
}  // namespace engine
namespace engine::ui {
class Sprite;
}

namespace engine::window {

// The placeholder colour of a picture name (the picture table's): the same name always gives the same
// opaque colour.
Color PlaceholderColor(std::string_view name);

class SceneRenderer {
 public:
  // The background of the game's screen (the letterbox around it stays black).
  static constexpr SDL_Color kBackground{32, 32, 40, 255};

  // Draws through `renderer` (not owned), text with `fonts`.
  SceneRenderer(SDL_Renderer* renderer, std::vector<FontFile> fonts);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears and draws one frame of the world at the device's screen size (does not present it).
  void Draw(World& world);

  // What the last Draw put on the screen, one entry for each picture, text and texture drawn, in drawing
  // order (a later entry is drawn over an earlier one). Particles are left out: they take no touch.
  struct Drawn {
    const SceneObject* object = nullptr;  // valid until the world next removes objects
    std::uint64_t id = 0;                 // the object's id, to tell a reused address apart
    SDL_FRect rect{};                     // screen pixels (origin top left), cut to the panels' clipping
    std::uint32_t order = 0;              // position in the frame's drawing order
    bool text = false;                    // a label or text mesh (else a picture or texture)
  };
  const std::vector<Drawn>& drawn() const { return drawn_; }
  // The entry drawn last whose rectangle holds the screen point (origin top left); none when nothing is.
  const Drawn* TopmostAt(float x, float y) const;

  TextPainter& text() { return text_; }
  GlyphPainter& glyphs() { return glyphs_; }
  std::size_t lastItemCount() const { return last_items_; }

  struct Item;

 private:
  struct View;
  void Collect(World& world, const View& view);
  // Each drawing step returns the screen box of what it drew (empty when it drew nothing).
  SDL_FRect DrawItem(const Item& item, const View& view);
  // A placeholder picture over the local rectangle lo..hi; `filled` gives the fill of a filled UI sprite.
  SDL_FRect DrawPicture(const View& view, const SceneObject& object, std::string_view name, Vec2 lo, Vec2 hi,
                        Color tint, const ui::Sprite* filled);
  // The name a picture is known by: a UI sprite's sprite name, a world sprite's "collection/sprite", or else
  // the object's name.
  std::string_view PictureName(const Item& item);
  // Text with its pivot at the object's position; wider than max_width (when above 0) it is shrunk to at
  // most half its size and then wrapped.
  SDL_FRect DrawText(const View& view, const SceneObject& object, std::string_view text, float pixel_size,
                     Color color, Vec2 pivot, float max_width = 0);
  SDL_FRect DrawTexture(const View& view, const Item& item);
  const PictureLook& LookOf(std::string_view name, const SceneObject& object);
  void FillRect(const SDL_FRect& r, SDL_Color c);
  static int QuantizedSize(float pixels);
  // Text laid out to fit max_w x max_h: the largest size from max_px down to min_px at which it fits,
  // wrapped after spaces, '_', '/' and '-'. When none does it is shown at min_px, cut to what fits.
  struct Fitted {
    std::vector<std::string> lines;
    int px = 0;
    int line_height = 0;
    std::uint64_t used = 0;
  };
  const Fitted& Fit(std::string_view text, float max_w, float max_h, int max_px, int min_px, bool may_cut);
  std::vector<std::string> WrapText(std::string_view text, int px, float max_w);
  // The screen width of the picture a label sits in, when its parent is one (0: none).
  float BoxWidthOf(const View& view, const SceneObject& label) const;
  void DrawParticles(const View& view, const Item& item);
  // The screen rectangle the panels above an object clip it to: 0 none, 1 `rect`, -1 clipped away.
  int ClipOf(const View& view, const SceneObject& object, SDL_Rect& rect) const;
  // Screen boxes, clipping and what is wholly hidden, for the collected items.
  void Prepare(const View& view);
  SDL_Texture* EllipseTexture(int w, int h);
  SDL_Texture* TextureOf(const std::shared_ptr<const Texture2D>& texture);

  SDL_Renderer* renderer_;
  TextPainter text_;
  GlyphPainter glyphs_;
  std::map<std::string, PictureLook, std::less<>> looks_;
  std::unordered_map<std::string, Fitted> fits_;
  std::vector<SDL_FPoint> scratch_points_;
  std::vector<SDL_FRect> covers_;
  std::map<std::pair<int, int>, SDL_Texture*> ellipses_;
  std::string name_buffer_, key_buffer_;
  std::vector<Item> items_;
  std::vector<Drawn> drawn_;
  SDL_FRect clip_{};  // the clipping of the item being drawn (meaningful while clipped_)
  bool clipped_ = false;
  struct Uploaded {
    std::weak_ptr<const Texture2D> source;
    SDL_Texture* texture = nullptr;
    std::uint64_t used = 0;
  };
  std::unordered_map<const Texture2D*, Uploaded> textures_;
  std::uint64_t frame_ = 0;
  std::size_t last_items_ = 0;
  int screen_w_ = 1280, screen_h_ = 720;
};

}  // namespace engine::window
