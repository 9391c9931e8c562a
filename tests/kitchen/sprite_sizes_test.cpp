// Every picture the kitchen draws has the size the committed size table gives it: no 2D sprite falls back
// to the one-unit default, through a stage played to its end, and no part of a kitchen screen is left at
// the widget's default size.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/camera.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/sprite_collection.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_root.hpp"
#include "kitchen/kitchen_content.hpp"
#include "kitchen/sprite_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/stage_runner.hpp"

namespace dorvana::testing {
namespace {

using engine::SceneObject;

// Whether some active camera draws the object's layer.
bool Seen(engine::World& world, const SceneObject& o) {
  bool seen = false;
  world.VisitObjects([&](SceneObject& c) {
    if (seen || !c.activeInHierarchy()) return;
    for (const engine::Camera* camera : c.GetComponents<engine::Camera>())
      seen = seen || (camera->enabled() && camera->Sees(o.layer()));
  });
  return seen;
}

// "collection/sprite" of every drawn 2D sprite that has no size of its own.
std::set<std::string> UnsizedSprites(engine::World& world) {
  std::set<std::string> out;
  const auto& library = world.GetSystem<engine::sprite2d::CollectionLibrary>();
  world.VisitObjects([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto* s = o.GetComponent<engine::sprite2d::Sprite>();
    if (!s || !s->enabled() || !(s->color().a > 0) || !Seen(world, o)) return;
    if (!library.SizeOf(s->collection(), s->spriteName())) out.insert(s->collection() + "/" + s->spriteName());
  });
  return out;
}

TEST(SpriteSizesTest, EveryRegisteredKitchenSpriteHasARowOfTheSizeTable) {
  Harness h;
  ASSERT_TRUE(RegisterKitchenContent(h.world()));
  for (const auto& line : h.log().lines()) EXPECT_EQ(line.text.find("Sprites/sizes"), std::string::npos) << line.text;
  const auto& library = h.world().GetSystem<engine::sprite2d::CollectionLibrary>();
  // Proportions as on the phone: a guest about a table's height, a dish about a third of a table, a
  // button of 60 px (3 units at 20 px a unit).
  const engine::Vec2 guest = library.SizeOf("guest_m_univ", "in_line_waiting_0").value_or(engine::Vec2{});
  const engine::Vec2 table = library.SizeOf("table_color", "desk_0").value_or(engine::Vec2{});
  const engine::Vec2 dish = library.SizeOf("plate", "mid_0_0").value_or(engine::Vec2{});
  const engine::Vec2 pause = library.SizeOf("buttons", "pause").value_or(engine::Vec2{});
  EXPECT_NEAR(guest.y / table.y, 1.0f, 0.2f);
  EXPECT_NEAR(dish.x / table.x, 1.0f / 3, 0.05f);
  EXPECT_EQ(pause, (engine::Vec2{3, 3}));
}

TEST(SpriteSizesTest, NoDrawnSpriteOfAPlayedStageFallsBackToTheDefaultSize) {
  // Stage 4 brings cookers, drinks, side dishes and every kind of mark; the bot plays it to its end.
  StageRunOptions options;
  options.stage = 4;
  options.products = {kFiveChairs};
  KitchenSession session(options);
  ASSERT_TRUE(session.ready());
  engine::World& world = session.harness().world();
  std::set<std::string> unsized;
  int frames = 0;
  for (; frames < 60 * 300 && session.Step(true); ++frames)
    if (frames % 15 == 0) unsized.merge(UnsizedSprites(world));
  unsized.merge(UnsizedSprites(world));
  EXPECT_GT(frames, 600);
  EXPECT_TRUE(unsized.empty()) << [&] {
    std::string names;
    for (const std::string& n : unsized) names += n + " ";
    return names;
  }();
}

TEST(SpriteSizesTest, EveryKitchenScreenLaysOutItsPiecesAndItsButtonsTakeTouchesOverThem) {
  StageRunOptions options;
  options.stage = 4;
  KitchenSession session(options);
  ASSERT_TRUE(session.ready());
  engine::World& world = session.harness().world();
  SceneObject* ui = world.FindPath("Kitchen/Ui");
  ASSERT_NE(ui, nullptr);
  const engine::Vec2 widget_default{100, 100};  // what a widget measures until its builder sizes it
  for (std::string_view screen : {"MessagePopup", "Gacha", "Congra", "CongraGold", "ReviewPopup",
                                  "PopUpRankingChange", "MissionSuccess", "MissionFailed", "RankingResult",
                                  "GameContinue", "Pause", "RankingChange", "MissionNoti"}) {
    SceneObject* o = ui->FindChild(screen);
    ASSERT_NE(o, nullptr) << screen;
    ASSERT_NE(o->FindChild("Dim"), nullptr) << screen << " dims the kitchen";
    std::function<void(SceneObject&, const std::string&)> walk = [&](SceneObject& node, const std::string& path) {
      if (const auto* sprite = node.GetComponent<engine::ui::Sprite>()) {
        EXPECT_NE(sprite->size(), widget_default) << path << " keeps the widget's default size";
      }
      if (const auto* box = node.GetComponent<engine::BoxCollider>()) {
        EXPECT_GE(std::min(box->size.x, box->size.y), 48.0f) << path;
        if (const auto* sprite = node.GetComponent<engine::ui::Sprite>()) {
          EXPECT_EQ(box->size, sprite->size()) << path << " takes touches over its whole picture";
        }
      }
      for (SceneObject* child : node.children()) walk(*child, path + "/" + child->name());
    };
    walk(*o, std::string(screen));
    EXPECT_EQ(o->layer(), ui->FindChild("UiCamera")->layer()) << screen;
  }
  // The HUD and the popups have their own camera, in UI pixels; the kitchen's camera does not draw them.
  const auto* ui_camera = ui->FindChild("UiCamera")->GetComponent<engine::Camera>();
  const auto* kitchen_camera = world.FindPath("Kitchen/Camera")->GetComponent<engine::Camera>();
  SceneObject* score = ui->Find("GameUI/Score");
  ASSERT_NE(score, nullptr);
  EXPECT_TRUE(ui_camera->Sees(score->layer()));
  EXPECT_FALSE(kitchen_camera->Sees(score->layer()));
  EXPECT_FLOAT_EQ(ui_camera->orthographicSize, 360);
}

}  // namespace
}  // namespace dorvana::testing
