/*
 * Checks bilinear sampling and scaling on a two-pixel texture, including out-of-range writes and
 * coordinates and empty textures.
 */
#include <gtest/gtest.h>

#include "engine/texture2d.hpp"

namespace {

using engine::Color;
using engine::Texture2D;

TEST(UiTexture, BilinearSamplingBlendsNeighboursAndClampsAtTheEdges) {
  Texture2D t(2, 1, Color::Black());
  t.SetPixel(1, 0, Color::White());
  t.SetPixel(5, 5, Color::White());  // outside: ignored
  EXPECT_EQ(t.GetPixelBilinear(0.25f, 0.5f), Color::Black());  // a pixel centre
  // 0.5 * 2 - 0.5 = 0.5, halfway between the two pixel centres.
  EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(t.GetPixelBilinear(1.5f, 9.0f), Color::White());  // clamped
  const Texture2D wide = t.Scaled(4, 2);
  ASSERT_EQ(wide.width(), 4);
  EXPECT_EQ(wide.GetPixel(0, 0), Color::Black());
  EXPECT_EQ(wide.GetPixel(3, 1), Color::White());
  // The centre of pixel 1 is 1.5 / 4 = 0.375, and 0.375 * 2 - 0.5 = 0.25 of the way to white.
  EXPECT_NEAR(wide.GetPixel(1, 0).r, 0.25f, 1e-6);
  EXPECT_TRUE(t.Scaled(0, 3).empty());
  EXPECT_EQ(Texture2D().GetPixelBilinear(0.5f, 0.5f), Color::Clear());
}

}  // namespace
