// Input edges per frame, screen-to-world conversion, and topmost-first hit tests.
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/world.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

TEST(Input, TapAndBackGiveSeparateEdgesOnConsecutiveFrames) {
  Harness h;
  auto& in = h.world().input();
  // Both inputs are queued before a single Step. The first frame then shows the press, the second
  // the release and the third neither, so code that polls once per frame can't miss a quick tap.
  h.Tap({10, 20});
  h.Back();
  h.Step();
  EXPECT_TRUE(in.GetMouseButtonDown());
  EXPECT_FALSE(in.GetMouseButtonUp());
  EXPECT_TRUE(in.BackPressed());
  EXPECT_FALSE(in.BackReleased());
  EXPECT_EQ(in.mousePosition(), (engine::Vec2{10, 20}));
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Began);
  h.Step();
  EXPECT_FALSE(in.GetMouseButtonDown());
  EXPECT_TRUE(in.GetMouseButtonUp());
  EXPECT_FALSE(in.BackPressed());
  EXPECT_TRUE(in.BackReleased());
  // The touch stays listed, as Ended, during the frame of the release and disappears one frame
  // later.
  EXPECT_EQ(in.touches()[0].phase, engine::TouchPhase::Ended);
  h.Step();
  EXPECT_FALSE(in.GetMouseButtonUp());
  EXPECT_TRUE(in.touches().empty());
}

TEST(Camera, ScreenToWorldAndBack) {
  Harness h;
  h.world().device().SetScreenSize(1280, 720);
  auto& cam_obj = h.world().CreateObject("Camera");
  cam_obj.transform().set_localPosition({100, 50, -10});
  auto& cam = cam_obj.AddComponent<engine::Camera>();
  // The size is half the visible height: 720 / 2 = 360.
  cam.orthographicSize = 360;  // one unit per pixel
  EXPECT_EQ(cam.ScreenToWorldPoint({640, 360}), (engine::Vec3{100, 50, -10}));
  // The screen's origin is its lower left corner: 100 - 640 = -540 and 50 - 360 = -310. The z
  // value is the camera's own.
  EXPECT_EQ(cam.ScreenToWorldPoint({0, 0}), (engine::Vec3{-540, -310, -10}));
  cam.orthographicSize = 1;
  // With a half height of 1, the half width is 1280 / 720, about 1.78. The upper right corner
  // therefore lies at about 101.78, 51, and converting it back must give the same pixel.
  const engine::Vec3 w = cam.ScreenToWorldPoint({1280, 720});
  EXPECT_NEAR(w.x, 100 + 1280.0 / 720.0, 1e-4);
  EXPECT_NEAR(w.y, 51, 1e-4);
  const engine::Vec2 s = cam.WorldToScreenPoint(w);
  EXPECT_NEAR(s.x, 1280, 1e-2);
  EXPECT_NEAR(s.y, 720, 1e-2);
}

TEST(Camera, HitTestOrdersTopmostFirstAndSkipsInactive) {
  Harness h;
  auto make = [&](const char* name, float z, int order) -> engine::SceneObject& {
    auto& o = h.world().CreateObject(name);
    o.transform().set_localPosition({0, 0, z});
    o.set_sortingOrder(order);
    // Centred on the object, the box reaches from -5 to 5, which is why the point at y = 6 hits
    // nothing.
    o.AddComponent<engine::BoxCollider>().size = {10, 10};
    return o;
  };
  make("back", 20, 0);
  make("front", 19, 0);
  make("front_higher", 19, 5);
  auto& hidden = make("hidden", 1, 0);
  // Its z is the smallest of all, so it would head the list if inactive objects were counted.
  hidden.SetActive(false);
  auto& scaled = make("far_scaled", 30, 0);
  scaled.transform().set_localPosition({30, 0, 30});
  // The box now spans -10 to 70 and holds x = 0. Unscaled it would span 25 to 35 and be missed.
  scaled.transform().set_localScale({8, 1, 1});  // 80 wide around x = 30

  auto hits = engine::HitTest(h.world(), {0, 0});
  std::vector<std::string> names;
  for (auto* c : hits) names.push_back(c->name());
  // At z 19 the higher sorting order comes first; among objects of equal order the smaller z does.
  // The first two were created after "back", so creation order can't explain the result.
  EXPECT_EQ(names, (std::vector<std::string>{"front_higher", "front", "back", "far_scaled"}));
  EXPECT_TRUE(engine::HitTest(h.world(), {0, 6}).empty());
}

TEST(Camera, LayersByNameOrNumberAndSeesStaysWithinTheLayerRange) {
  Harness h;
  auto& figure = h.world().CreateObject("Figure");
  figure.set_layer("Popup");
  EXPECT_EQ(figure.layer(), *engine::LayerFromName("Popup"));
  figure.set_layer("Nowhere");  // refused: the layer stays
  EXPECT_EQ(figure.layer(), *engine::LayerFromName("Popup"));
  EXPECT_TRUE(h.log().Contains("\"Figure\": no layer named \"Nowhere\""));
  figure.set_layer(0);
  EXPECT_EQ(engine::LayerName(figure.layer()), "Default");

  auto& cam = h.world().CreateObject("UiCamera").AddComponent<engine::Camera>();
  cam.culling_mask = engine::LayerMask({"UI", "Popup"});
  EXPECT_TRUE(cam.Sees(*engine::LayerFromName("UI")));
  EXPECT_TRUE(cam.Sees(*engine::LayerFromName("Popup")));
  EXPECT_FALSE(cam.Sees(*engine::LayerFromName("Default")));
  cam.culling_mask = -1;  // everything, yet nothing outside the range
  // The mask has all its bits set, so it can't be what refuses these layers. Shifting a 32-bit
  // value by a negative count or by 32 or more is undefined in C++, so a range check has to give
  // the answer.
  for (int layer : {-1, 32, 40, 1000}) EXPECT_FALSE(cam.Sees(layer)) << layer;
  EXPECT_TRUE(cam.Sees(31));

  auto& odd = h.world().CreateObject("Odd");
  odd.set_layer(40);
  odd.AddComponent<engine::BoxCollider>().size = {10, 10};
  // The box covers the point and nothing else here has a collider, so the empty result is down to
  // layer 40.
  EXPECT_TRUE(engine::HitTest(h.world(), {0, 0}).empty());
}

}  // namespace
