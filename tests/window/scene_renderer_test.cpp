/*
 * Builds small scenes in the harness's world, draws them into a surface in memory and checks the
 * resulting pixels. The fixture owns the surface, the SDL renderer on it and the scene renderer; a
 * test adds its objects, calls Draw, and then probes single pixels or counts the differing ones in
 * a rectangle. Expected colours come from the same name-to-colour function that fills the
 * pictures, so no reference images are needed. Some tests read the renderer's list of drawn
 * objects as well, which shows what was left out and what lies on top at a point. Probe points are
 * UI coordinates, one unit to a pixel.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/particles/particle_effect.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/sprite_collection.hpp"
#include "engine/texture2d.hpp"
#include "engine/ui/texture.hpp"
#include "engine/window/scene_renderer.hpp"
#include "tests/support/harness.hpp"
#include "tests/window/ui_scene.hpp"

namespace {

using dorvana::testing::AddButton;
using dorvana::testing::AddLabel;
using dorvana::testing::AddSprite;
using dorvana::testing::Harness;
using dorvana::testing::MakeUiRoot;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::window::PlaceholderColor;
namespace ui = engine::ui;

// Holds channels of 0 to 255 in plain ints, so that subtracting two of them can go below zero
// without wrapping.
struct Rgb {
  int r, g, b;
};

// Clamps before scaling, so a channel outside 0 to 1 still gives a valid byte, and rounds to the
// nearest step: 0.5 becomes 127.5 and then 128. Alpha is dropped, because the pixels are compared
// by colour alone.
Rgb Bytes(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b)};
}

// What a pixel holds where nothing was drawn; the tests use it to show that a picture ends where
// it should.
constexpr Rgb kBackground{engine::window::SceneRenderer::kBackground.r, engine::window::SceneRenderer::kBackground.g,
                          engine::window::SceneRenderer::kBackground.b};

// Draws the harness's world with SDL's software renderer into a 1280 x 720 surface, no display needed.
struct RenderTest : ::testing::Test {
  Harness h;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Held by pointer so that the destructor can drop it while the SDL renderer and SDL_ttf are
  // still up.
  std::unique_ptr<engine::window::SceneRenderer> scene;

  // SDL_ttf has to be running before the scene renderer gets its font files, and the surface has
  // to exist before a software renderer can draw into it.
  RenderTest() {
    TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    scene = std::make_unique<engine::window::SceneRenderer>(renderer, engine::window::FindFontFiles(""));
  }
  // Undoes the constructor in reverse: the scene renderer works through the SDL renderer, which
  // draws into the surface, and fonts must be closed before TTF_Quit. The world in `h` goes last,
  // after this body has run.
  ~RenderTest() override {
    scene.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
  }

  void Draw() {
    scene->Draw(h.world());
    // SDL may queue drawing commands; the flush makes it carry them out, so that reading the
    // surface's memory afterwards sees the finished picture.
    SDL_RenderFlush(renderer);
  }
  // The pixel at a UI position (origin at the middle of the screen, y up).
  Rgb At(float x, float y) const {
    // UI (100, 50) is pixel (740, 310). There is no bounds check, so x must stay within -640 to
    // 639 and y within -359 to 360.
    const int px = static_cast<int>(640 + x), py = static_cast<int>(360 - y);
    // The pitch is a row's length in bytes, which may be more than 1280 * 4. RGBA32 puts red,
    // green, blue and alpha in that byte order on any machine.
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + py * surface->pitch + px * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels in a UI rectangle that differ from `base`.
  int CountOther(float x0, float y0, float x1, float y1, Rgb base) const {
    // The lower bounds are included and the upper ones are not, so a 100 x 100 rectangle looks at
    // 10000 pixels.
    int n = 0;
    for (float y = y0; y < y1; ++y)
      for (float x = x0; x < x1; ++x) {
        const Rgb c = At(x, y);
        // The three differences are summed. Near lets a channel be off by 3, at most 9 in all, so
        // a pixel that passes there is never counted as different here.
        if (std::abs(c.r - base.r) + std::abs(c.g - base.g) + std::abs(c.b - base.b) > 12) ++n;
      }
    return n;
  }
};

// Colours within a few steps of each other (blending rounds).
::testing::AssertionResult Near(Rgb actual, Rgb expected) {
  // Returns a gtest result instead of a bool, so that a failed EXPECT_TRUE prints both colours.
  if (std::abs(actual.r - expected.r) <= 3 && std::abs(actual.g - expected.g) <= 3 &&
      std::abs(actual.b - expected.b) <= 3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ")";
}

TEST(PlaceholderColorTest, IsStablePerNameOpaqueAndTellsNamesApart) {
  EXPECT_EQ(PlaceholderColor("btn_start"), PlaceholderColor("btn_start"));
  EXPECT_EQ(PlaceholderColor("btn_start").a, 1.0f);
  const char* names[] = {"btn_start", "btn_option", "btn_shop", "stage_button_0", "stage_button_1", "menu_bg"};
  // Compares the names pairwise, among them stage_button_0 and stage_button_1, which differ in
  // their last character only.
  for (const char* a : names)
    for (const char* b : names)
      if (std::string(a) != b) {
        EXPECT_NE(PlaceholderColor(a), PlaceholderColor(b)) << a << " / " << b;
      }
}

TEST_F(RenderTest, ASpriteIsItsNamesColourOverItsRectangleAndNothingElse) {
  SceneObject& root = MakeUiRoot(h.world());
  // Centred on (100, 50), the picture covers x 0 to 200 and y 10 to 90. The probes below lie 10
  // pixels inside or outside these edges.
  AddSprite(h.world(), root, "Start", "btn_start", {100, 50, 0}, {200, 80});
  Draw();
  const Rgb fill = Bytes(PlaceholderColor("btn_start"));
  EXPECT_TRUE(Near(At(10, 20), fill));    // inside, away from the name in the middle
  EXPECT_TRUE(Near(At(190, 80), fill));
  EXPECT_TRUE(Near(At(-10, 50), kBackground));  // left of it
  EXPECT_TRUE(Near(At(100, 100), kBackground)); // above it
  EXPECT_GT(CountOther(20, 70, 180, 90, fill), 0) << "the name is written inside, along the top";
  EXPECT_EQ(CountOther(20, 20, 180, 60, fill), 0) << "the middle is left to the scene's labels";
}

TEST_F(RenderTest, TransformsTintAndAlphaApply) {
  SceneObject& root = MakeUiRoot(h.world());
  SceneObject& turned = AddSprite(h.world(), root, "Turned", "turned", {-300, 0, 0}, {200, 40});
  // The turned picture covers x -320 to -280 and y -100 to 100. The probe at (-300, 90) is inside
  // only after the turn, and the one at (-250, 0) would be inside only without it.
  turned.transform().set_localEulerAngles({0, 0, 90});  // now 40 wide, 200 high
  SceneObject& scaled = AddSprite(h.world(), root, "Scaled", "scaled", {0, 0, 0}, {50, 50});
  // Doubled, the square reaches from -50 to 50, so the probe at (-45, 45) is outside the unscaled
  // 25 and the one at (-55, 0) just past the scaled edge.
  scaled.transform().set_localScale({2, 2, 1});
  SceneObject& tinted = AddSprite(h.world(), root, "Tinted", "tinted", {300, 0, 0}, {100, 100});
  tinted.GetComponent<ui::Sprite>()->set_color({1, 0, 0, 0.5f});
  Draw();
  EXPECT_TRUE(Near(At(-300, 90), Bytes(PlaceholderColor("turned"))));
  EXPECT_TRUE(Near(At(-250, 0), kBackground));
  EXPECT_TRUE(Near(At(-45, 45), Bytes(PlaceholderColor("scaled"))));
  EXPECT_TRUE(Near(At(-55, 0), kBackground));
  const Color c = PlaceholderColor("tinted");
  const Color bg{kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1};
  // The red tint multiplies green and blue by 0, so at half alpha only half of the background is
  // left in them, while red is half picture and half background.
  EXPECT_TRUE(Near(At(260, 40), Bytes({c.r * 0.5f + bg.r * 0.5f, bg.g * 0.5f, bg.b * 0.5f, 1})));
}

TEST_F(RenderTest, DrawingOrderFollowsSortingOrderPanelDepthWidgetDepthAndCameraDepth) {
  SceneObject& root = MakeUiRoot(h.world());
  // Each pair overlaps at its probe point; the second of each pair must be on top.
  AddSprite(h.world(), root, "Low", "low", {-400, 0, 0}, {100, 100}, 5);
  // Low covers x -450 to -350 and High -430 to -330, so the probe at -400 is in both and the
  // higher widget depth decides.
  AddSprite(h.world(), root, "High", "high", {-380, 0, 0}, {100, 100}, 9);

  SceneObject& front_panel = h.world().CreateObject("FrontPanel", &root);
  front_panel.set_layer(root.layer());
  front_panel.AddComponent<ui::Panel>().set_depth(2);
  SceneObject& back_panel = h.world().CreateObject("BackPanel", &root);
  back_panel.set_layer(root.layer());
  back_panel.AddComponent<ui::Panel>().set_depth(1);
  // Panel depth is weighed before widget depth: this picture has depth 0 in the panel of depth 2
  // and must still cover the one of depth 50 in the panel of depth 1. Both lie under the probe at
  // x 10.
  AddSprite(h.world(), front_panel, "InFront", "in_front", {0, 0, 0}, {100, 100}, 0);
  AddSprite(h.world(), back_panel, "Behind", "behind", {20, 0, 0}, {100, 100}, 50);

  // The widget depths, 9 and 0, argue against the sorting orders set below, 0 and 3, so the result
  // shows that sorting order counts first.
  SceneObject& sorted_low = AddSprite(h.world(), root, "SortedFirst", "sorted_first", {400, 0, 0}, {100, 100}, 9);
  SceneObject& sorted_high = AddSprite(h.world(), root, "SortedLast", "sorted_last", {420, 0, 0}, {100, 100}, 0);
  sorted_low.set_sortingOrder(0);
  sorted_high.set_sortingOrder(3);

  // A later UI tree whose camera has the higher depth draws over the first; at equal depths the first
  // UI tree's camera takes touches first and is drawn on top, and a world camera is under both.
  SceneObject& overlay = MakeUiRoot(h.world(), "Overlay", 8);
  overlay.GetComponentInChildren<engine::Camera>()->depth = 1;
  // The widget depths of -100 here and 100 in the first tree would give the opposite order, so
  // only the camera's depth can put this one on top.
  AddSprite(h.world(), overlay, "Over", "over", {0, 250, 0}, {100, 100}, -100);
  AddSprite(h.world(), root, "Under", "under", {0, 250, 0}, {100, 100}, 100);
  SceneObject& later = MakeUiRoot(h.world(), "Later", 9);
  AddSprite(h.world(), later, "LaterTree", "later_tree", {0, -250, 0}, {100, 100}, 100);
  AddSprite(h.world(), root, "FirstTree", "first_tree", {0, -250, 0}, {100, 100}, -100);
  SceneObject& world_cam = h.world().CreateObject("WorldCamera");
  world_cam.set_layer(10);
  auto& wc = world_cam.AddComponent<engine::Camera>();
  // Half of the surface's 720 pixels, which makes a world unit one pixel, so the world picture can
  // be placed and probed with the same numbers as the UI.
  wc.orthographicSize = 360;
  wc.culling_mask = 1 << 10;
  AddSprite(h.world(), world_cam, "WorldThing", "world_thing", {-30, -250, 0}, {100, 100}, 100);
  Draw();
  // (Probes keep below the names written along the pictures' tops.)
  EXPECT_TRUE(Near(At(-400, -30), Bytes(PlaceholderColor("high"))));
  EXPECT_TRUE(Near(At(10, -30), Bytes(PlaceholderColor("in_front"))));
  EXPECT_TRUE(Near(At(400, -30), Bytes(PlaceholderColor("sorted_last"))));
  EXPECT_TRUE(Near(At(-30, 215), Bytes(PlaceholderColor("over"))));
  EXPECT_TRUE(Near(At(-30, -270), Bytes(PlaceholderColor("first_tree"))));
  // The world picture covers x -80 to 20 and the first tree's -50 to 50. At -30 they overlap; at
  // -70 only the world picture is there, which proves that it was drawn at all and not merely
  // missing.
  EXPECT_TRUE(Near(At(-70, -270), Bytes(PlaceholderColor("world_thing"))));
}

TEST_F(RenderTest, HiddenAndUnseenObjectsAreNotDrawn) {
  SceneObject& root = MakeUiRoot(h.world());
  AddSprite(h.world(), root, "Inactive", "inactive", {-400, 0, 0}, {100, 100}).SetActive(false);
  AddSprite(h.world(), root, "Disabled", "disabled", {-200, 0, 0}, {100, 100}).GetComponent<ui::Sprite>()->set_enabled(false);
  AddSprite(h.world(), root, "Clear", "clear", {0, 0, 0}, {100, 100}).GetComponent<ui::Sprite>()->set_alpha(0);
  SceneObject& faded = h.world().CreateObject("Faded", &root);
  faded.set_layer(root.layer());
  // The picture inside keeps its own alpha, so it can disappear only if the panel's alpha reaches
  // its children.
  faded.AddComponent<ui::Panel>().set_alpha(0);
  AddSprite(h.world(), faded, "InFaded", "in_faded", {200, 0, 0}, {100, 100});
  // Moved off the UI root's layer, the picture is active and opaque but not among what the UI
  // camera draws.
  AddSprite(h.world(), root, "OtherLayer", "other_layer", {400, 0, 0}, {100, 100}).set_layer(0);
  Draw();
  for (float x : {-400.0f, -200.0f, 0.0f, 200.0f, 400.0f}) {
    EXPECT_EQ(CountOther(x - 50, -50, x + 50, 50, kBackground), 0) << "at x " << x;
  }
}

TEST_F(RenderTest, APanelClipsItsChildrenToItsRegionAfterScrolling) {
  SceneObject& root = MakeUiRoot(h.world());
  SceneObject& view = h.world().CreateObject("View", &root);
  view.set_layer(root.layer());
  auto& panel = view.AddComponent<ui::Panel>();
  panel.set_clipping(ui::Panel::Clipping::SoftClip);
  panel.SetClipRegion({0, 0}, {400, 200});
  // Much wider than the region, so after the scroll by -100 it spans x -600 to 400 and still fills
  // the region from edge to edge.
  AddSprite(h.world(), view, "Wide", "wide", {0, 0, 0}, {1000, 100});
  panel.MoveRelative({-100, 0, 0});  // scrolled: the panel moves left, its clip region stays on screen
  Draw();
  const Rgb fill = Bytes(PlaceholderColor("wide"));
  // The region spans x -200 to 200. Had it moved with the panel it would span -300 to 100, and
  // both the probe at 190 and the one at -210 would fail.
  EXPECT_TRUE(Near(At(-190, 30), fill));
  EXPECT_TRUE(Near(At(190, 30), fill));
  EXPECT_TRUE(Near(At(-210, 30), kBackground));
  EXPECT_TRUE(Near(At(210, 30), kBackground));
}

TEST_F(RenderTest, FilledSpritesShowTheirAmount) {
  struct Case {
    ui::Sprite::FillDirection direction;
    float amount;
    bool invert;
    Vec2 shown, hidden;  // probe points relative to the sprite's centre (200 x 200)
  };
  // The shown point must have the fill and the hidden one the background. Vertical at 0.25 fills y
  // -100 to -50, so -80 is in and 0 is out. Radial360 at 0.25 is a quarter turn, the upper right
  // quarter, or the upper left one when inverted. Radial180 at 0.5 is half of a half turn, again
  // the upper left quarter.
  const Case cases[] = {
      {ui::Sprite::FillDirection::Horizontal, 0.5f, false, {-50, 60}, {50, 60}},
      {ui::Sprite::FillDirection::Horizontal, 0.5f, true, {50, 60}, {-50, 60}},
      {ui::Sprite::FillDirection::Vertical, 0.25f, false, {0, -80}, {0, 0}},
      {ui::Sprite::FillDirection::Radial360, 0.25f, false, {50, 50}, {-50, 50}},  // clockwise from the top
      {ui::Sprite::FillDirection::Radial360, 0.25f, true, {-50, 50}, {50, 50}},
      {ui::Sprite::FillDirection::Radial180, 0.5f, false, {-50, 50}, {50, 50}},   // from the left over the top
  };
  SceneObject& root = MakeUiRoot(h.world());
  for (const Case& c : cases) {
    SceneObject& o = AddSprite(h.world(), root, "Gauge", "gauge", {0, 0, 0}, {200, 200});
    auto& s = *o.GetComponent<ui::Sprite>();
    s.set_type(ui::Sprite::Type::Filled);
    s.set_fillDirection(c.direction);
    s.set_fillAmount(c.amount);
    s.set_invert(c.invert);
    Draw();
    // The loop variable is a reference into the array, so the pointer difference is the case's
    // index.
    const int i = static_cast<int>(&c - cases);
    EXPECT_TRUE(Near(At(c.shown.x, c.shown.y), Bytes(PlaceholderColor("gauge")))) << "case " << i;
    EXPECT_TRUE(Near(At(c.hidden.x, c.hidden.y), kBackground)) << "case " << i;
    // The gauges share one place, so the old one has to be gone before the next is drawn; its fill
    // would otherwise show at the next case's hidden point. A frame is stepped after Destroy for
    // that.
    h.world().Destroy(o);
    h.Step();
  }
}

TEST_F(RenderTest, LabelsAreDrawnAsTextInTheirColourAroundTheirPivot) {
  if (!scene->text().hasFonts()) GTEST_SKIP() << "no font installed (scripts/setup installs them)";
  SceneObject& root = MakeUiRoot(h.world());
  ui::Label& centred = AddLabel(h.world(), root, "Centred", "Dorvana", {0, 0, 0}, 40);
  centred.set_color({1, 0, 0, 1});
  ui::Label& left = AddLabel(h.world(), root, "Left", "Left\nTwo lines", {-600, 200, 0}, 30);
  left.set_pivot(ui::Pivot::TopLeft);
  Draw();
  // Centred on its position: ink on both sides of it, nothing far away.
  EXPECT_GT(CountOther(-100, -25, 0, 25, kBackground), 30);
  EXPECT_GT(CountOther(0, -25, 100, 25, kBackground), 30);
  EXPECT_EQ(CountOther(-300, -25, -200, 25, kBackground), 0);
  bool red = false;
  // One strongly red pixel is enough: the smoothed edges of letters are mixed with the background,
  // so most shades in the box say little about the label's colour.
  for (float x = -100; x < 100 && !red; ++x)
    for (float y = -20; y < 20 && !red; ++y) red = At(x, y).r > 200 && At(x, y).g < 60;
  EXPECT_TRUE(red) << "the label's colour";
  // Top left pivot: the text hangs right of and below its position, two lines deep.
  EXPECT_EQ(CountOther(-640, 200, -600, 240, kBackground), 0);
  // The first line is sought in the 35 pixels below the pivot's height and the second in the 35
  // below that, which fits text of size 30.
  EXPECT_GT(CountOther(-600, 165, -500, 200, kBackground), 20);
  EXPECT_GT(CountOther(-600, 130, -450, 165, kBackground), 20);
}

TEST_F(RenderTest, TheDrawnObjectsAreReportedWithTheirScreenRectanglesAndTheTopmostOneIsFoundAtAPoint) {
  SceneObject& root = MakeUiRoot(h.world());
  SceneObject& under = AddSprite(h.world(), root, "Under", "under", {-100, 0, 0}, {200, 100}, 1);
  SceneObject& over = AddSprite(h.world(), root, "Over", "over", {0, 0, 0}, {100, 100}, 2);
  AddSprite(h.world(), root, "Hidden", "hidden", {300, 0, 0}, {100, 100}, 9).SetActive(false);
  SceneObject& view = h.world().CreateObject("View", &root);
  view.set_layer(root.layer());
  auto& panel = view.AddComponent<ui::Panel>();
  panel.set_clipping(ui::Panel::Clipping::SoftClip);
  panel.SetClipRegion({0, -200}, {200, 100});
  panel.set_depth(3);
  SceneObject& cut = AddSprite(h.world(), view, "Cut", "cut", {0, -200, 0}, {400, 60});
  SceneObject& start = AddButton(h.world(), root, "Start", "btn_start", {400, 200, 0}, {200, 80}, "Start", 4);
  Draw();

  // Finds an object's entry by identity, or null when it was not drawn. The pointer leads into the
  // renderer's own list, and no further Draw runs while the test uses it.
  auto entry = [&](const SceneObject& o) -> const engine::window::SceneRenderer::Drawn* {
    for (const auto& d : scene->drawn())
      if (d.object == &o) return &d;
    return nullptr;
  };
  auto expect_rect = [](const engine::window::SceneRenderer::Drawn* d, SDL_FRect r, const char* what) {
    // A failed ASSERT leaves only this lambda, so the rectangles after it are still checked.
    ASSERT_NE(d, nullptr) << what;
    EXPECT_NEAR(d->rect.x, r.x, 1) << what;
    EXPECT_NEAR(d->rect.y, r.y, 1) << what;
    EXPECT_NEAR(d->rect.w, r.w, 1) << what;
    EXPECT_NEAR(d->rect.h, r.h, 1) << what;
  };
  // UI (x, y) is screen (640 + x, 360 - y).
  expect_rect(entry(under), {440, 310, 200, 100}, "under");
  expect_rect(entry(over), {590, 310, 100, 100}, "over");
  // The picture would span 400 pixels, but the panel's region keeps x -100 to 100, hence screen x
  // 540 and width 200. Its height of 60 fits in the region's 100 and stays whole.
  expect_rect(entry(cut), {540, 530, 200, 60}, "cut to the panel's 200 px");
  EXPECT_EQ(entry(*root.Find("Hidden")), nullptr);
  EXPECT_EQ(entry(under)->id, under.id());
  EXPECT_LT(entry(under)->order, entry(over)->order);

  // Where they overlap the later one is on top; the caption lies over its button's middle only.
  EXPECT_EQ(scene->TopmostAt(600, 360)->object, &over);
  EXPECT_EQ(scene->TopmostAt(500, 360)->object, &under);
  const SceneObject* caption = start.Find("Label");
  const auto* at_caption = scene->TopmostAt(1040, 180);
  ASSERT_NE(at_caption, nullptr);
  EXPECT_EQ(at_caption->object, caption);
  EXPECT_TRUE(at_caption->text);
  // Near the button's upper left corner, beside the caption, the button itself is found.
  EXPECT_EQ(scene->TopmostAt(950, 130)->object, &start);
  EXPECT_EQ(scene->TopmostAt(400, 560), nullptr) << "outside the panel the cut picture is not drawn";
  // The middle of the inactive picture, whose depth of 9 would have put it on top had it been
  // drawn.
  EXPECT_EQ(scene->TopmostAt(940, 360), nullptr);
}

TEST_F(RenderTest, AListedPictureShowsItsGlyphWithItsNameBelowAndLongNamesAndCaptionsFitTheirBoxes) {
  if (!scene->text().hasFonts()) GTEST_SKIP() << "no font installed (scripts/setup installs them)";
  if (!scene->glyphs().available()) GTEST_SKIP() << "no emoji font installed (scripts/setup installs it)";
  SceneObject& root = MakeUiRoot(h.world());
  AddSprite(h.world(), root, "Gold", "gold_bar", {-400, 0, 0}, {120, 120});
  // A long name in a small box, wrapped rather than cut; a caption wider than its button, shrunk into it.
  AddSprite(h.world(), root, "Small", "stage_unknown_mission_button", {0, 0, 0}, {70, 36});
  AddButton(h.world(), root, "Wide", "btn_unlisted", {400, 0, 0}, {120, 60}, "A caption far too long");
  Draw();
  // The coin's colours are in the middle (not the fill), the name in the strip along the bottom.
  const Rgb fill = Bytes(PlaceholderColor("gold_bar"));
  // The patch holds 60 x 40 = 2400 pixels, so at least a quarter of it must differ from the fill,
  // far more than a thin line of text would give.
  EXPECT_GT(CountOther(-430, -10, -370, 30, fill), 600) << "the glyph";
  EXPECT_GT(CountOther(-440, -58, -360, -46, fill), 20) << "the name below it";

  // The small box's name: ink on at least two separate rows of text, none outside the box.
  const Rgb small_fill = Bytes(PlaceholderColor("stage_unknown_mission_button"));
  int bands = 0;
  bool previous = false;
  // Goes down the box one row of pixels at a time and counts a band where a row with ink follows
  // one without. Two lines of text with a blank row between them give 2. The limits of 33 and 17
  // keep just inside the box's edges at 35 and 18.
  for (float y = 17; y > -17; --y) {
    const bool ink = CountOther(-33, y, 33, y + 1, small_fill) > 0;
    if (ink && !previous) ++bands;
    previous = ink;
  }
  EXPECT_GE(bands, 2) << "wrapped";
  EXPECT_EQ(CountOther(-60, -18, -36, 18, kBackground), 0);
  EXPECT_EQ(CountOther(36, -18, 60, 18, kBackground), 0);

  // The caption keeps inside its button's width: nothing drawn beside the button on its rows.
  EXPECT_GT(CountOther(340, -30, 460, 0, Bytes(PlaceholderColor("btn_unlisted"))), 30);
  // The button spans x 340 to 460; these two strips on either side catch a caption that spills
  // over.
  EXPECT_EQ(CountOther(280, -30, 339, 10, kBackground), 0);
  EXPECT_EQ(CountOther(461, -30, 520, 10, kBackground), 0);
}

TEST_F(RenderTest, WhatAnOpaquePictureDrawnLaterHidesWhollyIsLeftOutAndNothingElse) {
  SceneObject& root = MakeUiRoot(h.world());
  SceneObject& under = AddSprite(h.world(), root, "Under", "under", {-300, 0, 0}, {100, 100}, 1);
  SceneObject& peeking = AddSprite(h.world(), root, "Peeking", "peeking", {-130, 0, 0}, {100, 100}, 1);
  // Covers x -400 to -100. Under, at -350 to -250, is wholly inside; Peeking, at -180 to -80,
  // sticks out by 20 pixels and so must stay.
  AddSprite(h.world(), root, "Cover", "cover", {-250, 0, 0}, {300, 200}, 5);
  SceneObject& under_glass = AddSprite(h.world(), root, "UnderGlass", "under_glass", {200, 0, 0}, {50, 50}, 1);
  AddSprite(h.world(), root, "Glass", "glass", {200, 0, 0}, {200, 200}, 5).GetComponent<ui::Sprite>()->set_alpha(0.5f);
  SceneObject& under_coin = AddSprite(h.world(), root, "UnderCoin", "under_coin", {450, 0, 0}, {50, 50}, 1);
  // A round picture leaves the corners of its rectangle open, so it does not count as a cover, not
  // even for a small picture at its middle.
  AddSprite(h.world(), root, "Coin", "pay_money/gold1", {450, 0, 0}, {200, 200}, 5);  // round in the table
  Draw();
  auto drawn = [&](const SceneObject& o) {
    return std::any_of(scene->drawn().begin(), scene->drawn().end(), [&](const auto& d) { return d.object == &o; });
  };
  EXPECT_FALSE(drawn(under));
  EXPECT_TRUE(drawn(peeking)) << "it sticks out on the right";
  EXPECT_TRUE(Near(At(-90, -30), Bytes(PlaceholderColor("peeking"))));
  EXPECT_TRUE(drawn(under_glass));
  EXPECT_TRUE(drawn(under_coin));
  // Screen x 340 is UI x -300, the middle of the picture left out, so the point belongs to what
  // the player sees there.
  EXPECT_EQ(scene->TopmostAt(340, 360)->object->name(), "Cover");
}

TEST_F(RenderTest, ATextureWidgetShowsItsPixelsTheRightWayUp) {
  SceneObject& root = MakeUiRoot(h.world());
  SceneObject& o = h.world().CreateObject("Picture", &root);
  o.set_layer(root.layer());
  auto& widget = o.AddComponent<ui::Texture>();
  widget.set_size({200, 200});
  auto pixels = std::make_shared<engine::Texture2D>(2, 2);
  // Row 0 of a Texture2D is the bottom one, while SDL's rows run from the top, so a missing flip
  // would swap the two colours.
  pixels->SetPixel(0, 0, {1, 0, 0, 1});  // bottom row red
  pixels->SetPixel(1, 0, {1, 0, 0, 1});
  pixels->SetPixel(0, 1, {0, 0, 1, 1});  // top row blue
  pixels->SetPixel(1, 1, {0, 0, 1, 1});
  widget.set_mainTexture(pixels);
  Draw();
  // The probes keep 10 pixels from the outer edges, well away from the middle, where stretching 2
  // pixels to 200 may blend red and blue.
  EXPECT_TRUE(Near(At(0, -90), (Rgb{255, 0, 0})));
  EXPECT_TRUE(Near(At(0, 90), (Rgb{0, 0, 255})));
}

TEST_F(RenderTest, WorldSpritesTextMeshesAndParticlesDrawThroughTheirCamera) {
  // A world camera of half-height 18 (20 pixels a unit), as the kitchen's.
  SceneObject& cam = h.world().CreateObject("Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.orthographicSize = 18;
  camera.culling_mask = 1;
  // The size is in world units: at 20 pixels a unit, 4 x 6 becomes 80 x 120 pixels. The sprite is
  // given no size of its own here.
  h.world().GetSystem<engine::sprite2d::CollectionLibrary>().Register("Kitchen", "chef", {4, 6});
  SceneObject& chef = h.world().CreateObject("Chef");
  chef.transform().set_position({-10, 0, 0});
  auto& sprite = chef.AddComponent<engine::sprite2d::Sprite>();
  sprite.SetSprite("Kitchen", "chef");
  sprite.set_FlipX(true);
  SceneObject& snow = h.world().CreateObject("Snow");
  snow.transform().set_position({10, 10, 0});
  auto& effect = snow.AddComponent<engine::particles::ParticleEffect>();
  effect.area = {10, 1};
  effect.Play();
  // Runs 60 frames so that the effect has particles in the air before the one draw.
  h.Step(60);
  Draw();
  // 4 x 6 units around x -10: 80 x 120 pixels around UI x -200.
  EXPECT_TRUE(Near(At(-235, -50), Bytes(PlaceholderColor("Kitchen/chef"))));  // named "collection/sprite"
  EXPECT_TRUE(Near(At(-245, 0), kBackground));
  // Checked apart from the pixels, so that a failure tells an effect without particles from
  // particles that were not drawn.
  EXPECT_GT(effect.particleCount(), 0u);
  EXPECT_GT(CountOther(80, 0, 320, 240, kBackground), 0) << "snowflakes";
}

}  // namespace
