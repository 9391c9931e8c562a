// Colour emoji glyphs as textures. The emoji font has one bitmap size (109, drawn 128 px high), so a glyph
// is rendered once at that size and scaled down on the CPU to each pixel size asked for; both are kept.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine::window {

class GlyphPainter {
 public:
  // Debian's colour emoji font (fonts-noto-color-emoji).
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  static constexpr int kFontSize = 109;

  // Takes the renderer the textures are made for (not owned). TTF must be initialised. A font that cannot
  // be opened draws nothing (a warning says so once).
  GlyphPainter(SDL_Renderer* renderer, std::string font_path = kDefaultFont);
  ~GlyphPainter();
  GlyphPainter(const GlyphPainter&) = delete;
  GlyphPainter& operator=(const GlyphPainter&) = delete;

  struct Glyph {
    SDL_Texture* texture = nullptr;  // none when the font lacks the glyph or is missing
    int width = 0, height = 0;
  };
  // The glyph (UTF-8, one emoji) about `pixel_size` pixels high, aspect kept.
  const Glyph& Get(std::string_view glyph, int pixel_size);
  bool available();

 private:
  SDL_Surface* Master(const std::string& glyph);

  SDL_Renderer* renderer_;
  std::string path_;
  TTF_Font* font_ = nullptr;
  bool tried_ = false;
  std::map<std::string, SDL_Surface*, std::less<>> masters_;
  std::map<std::pair<std::string, int>, Glyph> sized_;
  Glyph none_;
};

}  // namespace engine::window
