/*
 * Turns a line of text into a cached texture, using several fonts where one lacks a character.
 * Runs splits the text by font, RenderSurface draws the runs onto one surface with a common
 * baseline, and Render uploads that and keeps it under the pixel size and text. Width measures
 * through the same runs without drawing. Fonts are opened on first use for each size and stay open
 * until the painter is destroyed, while lines age by a frame counter that EndFrame advances, so it
 * should be called once a frame.
 */
#include "engine/window/text_painter.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace engine::window {
namespace {

// The next code point of UTF-8 text at `pos` (advanced past it); malformed bytes read as U+FFFD.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) {
    ++pos;
    return b;
  }
  // The lead byte's top bits give the number of bytes that follow: 110 one, 1110 two, 11110 three.
  // Anything else, such as a stray continuation byte, gives -1.
  const int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  // A sequence cut off by the end of the text is also malformed. Advancing by just one byte lets
  // reading pick up again at the next good character.
  if (extra < 0 || pos + extra >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
  // which leaves 3; then (3 << 6) | 0x29 gives 0xE9.
  std::uint32_t cp = b & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, std::vector<FontFile> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)), broken_(fonts_.size(), false) {}

// Has to run while the renderer and TTF are still alive, since textures and fonts are released
// through them.
TextPainter::~TextPainter() {
  for (auto& [key, entry] : lines_)
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
}

// Returns null for a font that cannot be opened. The null is stored as well, and broken_ stops
// further attempts at other sizes, so the warning comes once for each font.
TTF_Font* TextPainter::Font(std::size_t index, int pixel_size) {
  auto key = std::make_pair(index, pixel_size);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (!broken_[index]) {
    font = TTF_OpenFontIndex(fonts_[index].path.c_str(), pixel_size, fonts_[index].face);
    if (!font) {
      broken_[index] = true;
      Log::Warning("font \"" + fonts_[index].path + "\" cannot be opened: " + TTF_GetError());
    }
  }
  open_[key] = font;
  return font;
}

int TextPainter::LineHeight(int pixel_size) {
  for (std::size_t i = 0; i < fonts_.size(); ++i)
    if (TTF_Font* f = Font(i, pixel_size)) return TTF_FontLineSkip(f);
  return pixel_size;
}

int TextPainter::Width(std::string_view text, int pixel_size) {
  if (text.empty() || fonts_.empty()) return 0;
  pixel_size = std::clamp(pixel_size, 1, 256);
  std::string key = std::to_string(pixel_size);
  // The separator keeps size and text apart: without it, size 1 with "2a" and size 12 with "a"
  // would share a key.
  key.push_back('\x1f');
  key.append(text);
  // A line that has been rendered already knows its width, and asking for it here does not count
  // as use, so it does not keep the line from being dropped.
  if (auto it = lines_.find(key); it != lines_.end()) return it->second.line.width;
  int width = 0;
  for (const Run& r : Runs(text, pixel_size)) {
    TTF_Font* font = Font(r.font, pixel_size);
    if (!font) continue;
    const std::string run(text.substr(r.offset, r.length));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, run.c_str(), &w, &h) == 0) width += w;
  }
  return width;
}

std::vector<TextPainter::Run> TextPainter::Runs(std::string_view text, int pixel_size) {
  std::vector<Run> runs;
  std::size_t current = fonts_.size();  // none yet
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const std::uint32_t cp = NextCodePoint(text, pos);
    auto provides = [&](std::size_t i) {
      TTF_Font* f = Font(i, pixel_size);
      return f && TTF_GlyphIsProvided32(f, cp);
    };
    // A character the current font has stays in its run, so that marks and spaces keep their script.
    std::size_t chosen = current;
    if (current == fonts_.size() || !provides(current)) {
      // With no font for the very first character the run starts with font 0.
      chosen = current == fonts_.size() ? 0 : current;  // no font has it: the run goes on (a box is drawn)
      for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (provides(i)) {
          chosen = i;
          break;
        }
    }
    if (!runs.empty() && runs.back().font == chosen) {
      runs.back().length += pos - start;
    } else {
      runs.push_back({start, pos - start, chosen});
    }
    current = chosen;
  }
  return runs;
}

SDL_Surface* TextPainter::RenderSurface(std::string_view text, int pixel_size) {
  struct Piece {
    SDL_Surface* surface;
    int ascent;
  };
  std::vector<Piece> pieces;
  int width = 0, ascent = 0, descent = 0;
  const SDL_Color white{255, 255, 255, 255};
  for (const Run& r : Runs(text, pixel_size)) {
    TTF_Font* font = Font(r.font, pixel_size);
    if (!font) continue;
    const std::string run(text.substr(r.offset, r.length));
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), white);
    if (!s) continue;
    pieces.push_back({s, TTF_FontAscent(font)});
    width += s->w;
    ascent = std::max(ascent, TTF_FontAscent(font));
    // Ascent and descent are maximised separately. Pieces with ascent 20 and height 26, and ascent
    // 24 and height 28, give 24 + 6 = 30 rows, and the first piece is placed 4 rows down.
    descent = std::max(descent, s->h - TTF_FontAscent(font));
  }
  SDL_Surface* out = nullptr;
  if (width > 0 && ascent + descent > 0) {
    out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  int x = 0;
  // The loop runs even when no output surface was made, because each piece still has to be freed.
  for (Piece& p : pieces) {
    if (out) {
      // Runs sit side by side on one baseline; copying (not blending) keeps their own coverage as alpha.
      SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
      SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};
      SDL_BlitSurface(p.surface, nullptr, out, &at);
    }
    x += p.surface->w;
    SDL_FreeSurface(p.surface);
  }
  return out;
}

const TextPainter::Line& TextPainter::Render(std::string_view text, int pixel_size) {
  if (text.empty() || fonts_.empty()) return empty_;
  pixel_size = std::clamp(pixel_size, 1, 256);
  std::string key = std::to_string(pixel_size);
  key.push_back('\x1f');
  key.append(text);
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    Cached entry;
    if (SDL_Surface* s = RenderSurface(text, pixel_size)) {
      entry.line.texture = SDL_CreateTextureFromSurface(renderer_, s);
      if (entry.line.texture) SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
      entry.line.width = s->w;
      entry.line.height = s->h;
      SDL_FreeSurface(s);
    }
    // A line that could not be drawn is stored too, with no texture, so the work is not repeated
    // every frame. Map entries do not move when others are added, so the returned reference holds
    // until the entry is erased.
    it = lines_.emplace(std::move(key), entry).first;
  }
  it->second.used = frame_;
  return it->second.line;
}

void TextPainter::EndFrame(std::uint64_t keep_frames) {
  for (auto it = lines_.begin(); it != lines_.end();) {
    // With 120 frames to keep, a line last drawn in frame 10 goes at the end of frame 130. A value
    // of 0 would drop even the lines drawn in this frame.
    if (frame_ - it->second.used >= keep_frames) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace engine::window
