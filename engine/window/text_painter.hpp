// Draws lines of UTF-8 text with a chain of fonts: each character takes the first font that has a glyph
// for it, and runs of characters in one font are shaped and drawn together. Rendered lines are kept as
// textures while they are drawn frame after frame, and dropped once unused for a while.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math.hpp"
#include "engine/window/font_files.hpp"

namespace engine::window {

class TextPainter {
 public:
  // Takes the renderer the textures are made for (not owned). TTF must be initialised.
  TextPainter(SDL_Renderer* renderer, std::vector<FontFile> fonts);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool hasFonts() const { return !fonts_.empty(); }

  struct Line {
    SDL_Texture* texture = nullptr;  // white text on clear; none for an empty line or without fonts
    int width = 0, height = 0;       // pixels
  };
  // One line (no line breaks) at a pixel height; the texture lives until EndFrame drops it.
  const Line& Render(std::string_view text, int pixel_size);
  // The width in pixels of one line at a pixel height, without drawing it.
  int Width(std::string_view text, int pixel_size);
  // The height of a line of that pixel size (line spacing of the first font).
  int LineHeight(int pixel_size);

  // Which font of the chain draws each run of the text, in order.
  struct Run {
    std::size_t offset = 0, length = 0;  // bytes
    std::size_t font = 0;                // index in the chain
  };
  std::vector<Run> Runs(std::string_view text, int pixel_size);

  // Frees lines not drawn during the last `keep_frames` frames.
  void EndFrame(std::uint64_t keep_frames = 120);
  std::size_t cachedLines() const { return lines_.size(); }

 private:
  TTF_Font* Font(std::size_t index, int pixel_size);
  SDL_Surface* RenderSurface(std::string_view text, int pixel_size);

  struct Cached {
    Line line;
    std::uint64_t used = 0;
  };
  SDL_Renderer* renderer_;
  std::vector<FontFile> fonts_;
  std::vector<bool> broken_;  // fonts that failed to open, reported once
  std::map<std::pair<std::size_t, int>, TTF_Font*> open_;
  std::unordered_map<std::string, Cached> lines_;
  std::uint64_t frame_ = 0;
  Line empty_;
};

}  // namespace engine::window
