// A pixel buffer (RGBA, floats 0..1) with bilinear sampling and resampling to a new size.
#pragma once
#include <vector>

#include "engine/math.hpp"

namespace engine {

class Texture2D {
 public:
  Texture2D() = default;
  Texture2D(int width, int height, Color fill = Color::Clear());

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  // Coordinates outside the buffer are clamped to its edge; an empty buffer reads clear.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);  // ignored outside the buffer
  // u, v in 0..1 over the whole buffer, sampled between pixel centres and clamped at the edges.
  Color GetPixelBilinear(float u, float v) const;
  // The buffer resampled (bilinear) to a new size; sizes below 1 give an empty buffer.
  Texture2D Scaled(int width, int height) const;
  void Resize(int width, int height) { *this = Scaled(width, height); }

  const std::vector<Color>& pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;  // rows from the bottom
};

}  // namespace engine
