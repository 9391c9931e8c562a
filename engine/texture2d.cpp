/*
 * Stores pixels row by row in one vector, pixel (x, y) at y * width + x, and samples them. Scaled
 * calls GetPixelBilinear for each target pixel, which blends four GetPixel reads; GetPixel clamps
 * its coordinates, so the sampler needs no edge cases of its own. A size below 1 leaves a 0 by 0
 * buffer that reads clear and ignores writes.
 */
#include "engine/texture2d.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Texture2D::Texture2D(int width, int height, Color fill) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (empty()) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (empty()) return Color::Clear();
  // NaN would pass through clamp, and converting it to int below is undefined.
  if (!std::isfinite(u)) u = 0;
  if (!std::isfinite(v)) v = 0;
  // Pixel centres sit at (i + 0.5) / width.
  const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_) - 0.5f;
  const float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(height_) - 0.5f;
  // With width 4, u = 0.5 gives fx = 1.5, an even blend of columns 1 and 2. At u = 0, x0 is -1 and
  // both columns clamp to 0.
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  const Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  const Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

Texture2D Texture2D::Scaled(int width, int height) const {
  Texture2D out(width, height);
  if (out.empty() || empty()) return out;
  // Sampling at target pixel centres hits the source centres when the size is unchanged: x = 1 of
  // 4 gives u = 0.375 and fx = 1.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.SetPixel(x, y, GetPixelBilinear((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                          (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
  return out;
}

}  // namespace engine
