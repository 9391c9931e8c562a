/*
 * Turns emoji into textures and keeps them until the painter is destroyed. Get looks for the
 * requested size first; on a miss Master supplies the full-size surface, kept or newly rendered,
 * and Get scales and uploads it. The font is opened at first need. Failures are kept like results,
 * so a missing glyph is not tried again.
 */
#include "engine/window/glyph_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log.hpp"

namespace engine::window {
namespace {

// The first code point of UTF-8 text (0 when there is none or it is malformed).
std::uint32_t FirstCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = static_cast<unsigned char>(s[0]);
  const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || s.size() < static_cast<std::size_t>(extra) + 1) return 0;
  // The shifted mask leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
  // bytes to follow.
  std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

}  // namespace

GlyphPainter::GlyphPainter(SDL_Renderer* renderer, std::string font_path)
    : renderer_(renderer), path_(std::move(font_path)) {}

// The painter must go before its renderer, as destroying an SDL renderer frees its textures too.
GlyphPainter::~GlyphPainter() {
  for (auto& [key, g] : sized_)
    if (g.texture) SDL_DestroyTexture(g.texture);
  for (auto& [key, s] : masters_)
    if (s) SDL_FreeSurface(s);
  if (font_) TTF_CloseFont(font_);
}

bool GlyphPainter::available() {
  if (!tried_) {
    // Set before the attempt, so a font that fails to open is neither retried nor warned about
    // again.
    tried_ = true;
    font_ = TTF_OpenFont(path_.c_str(), kFontSize);
    if (!font_) Log::Warning("the emoji font \"" + path_ + "\" cannot be opened: pictures keep their names only");
  }
  return font_ != nullptr;
}

SDL_Surface* GlyphPainter::Master(const std::string& glyph) {
  if (auto it = masters_.find(glyph); it != masters_.end()) return it->second;
  SDL_Surface* surface = nullptr;
  // A glyph the font lacks would come out as a box: then there is none, and the picture keeps its name.
  if (available() && TTF_GlyphIsProvided32(font_, FirstCodePoint(glyph))) {
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font_, glyph.c_str(), SDL_Color{255, 255, 255, 255})) {
      // SDL_SoftStretchLinear in Get needs source and target in one 32-bit format.
      surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
    }
  }
  // A null surface is stored as well and marks the glyph as not drawable.
  masters_.emplace(glyph, surface);
  return surface;
}

const GlyphPainter::Glyph& GlyphPainter::Get(std::string_view glyph, int pixel_size) {
  // Clamped before the key is made, so sizes 1 and 4 share an entry.
  pixel_size = std::clamp(pixel_size, 4, 256);
  auto key = std::make_pair(std::string(glyph), pixel_size);
  if (auto it = sized_.find(key); it != sized_.end()) return it->second;
  Glyph out;
  if (SDL_Surface* master = Master(key.first); master && master->h > 0) {
    const int h = pixel_size;
    // A master of 136 by 128 asked for at 32 becomes 34 by 32.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<double>(master->w) * h / master->h)));
    if (SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
      // Without this the SDL_BlitScaled fallback would blend into the empty target instead of
      // copying the alpha.
      SDL_SetSurfaceBlendMode(master, SDL_BLENDMODE_NONE);
      if (SDL_SoftStretchLinear(master, nullptr, scaled, nullptr) != 0) SDL_BlitScaled(master, nullptr, scaled, nullptr);
      out.texture = SDL_CreateTextureFromSurface(renderer_, scaled);
      if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
      out.width = w;
      out.height = h;
      SDL_FreeSurface(scaled);
    }
  }
  // Map entries do not move and none is erased, so the reference lasts as long as the painter.
  return sized_.emplace(std::move(key), out).first->second;
}

}  // namespace engine::window
