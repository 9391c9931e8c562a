// Screens built the way the game's scenes build theirs (a UI root with its camera, sprites, buttons with
// labels, a clipped scroll panel), for the window tests and the drawing benchmark.
#pragma once
#include <string>

#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"

namespace dorvana::testing {

constexpr int kUiLayer = 5;

// A UI root at the origin with a camera of half-height 360 under it: UI position (0, 0) is the middle of a
// 1280 x 720 screen and one unit is one pixel.
inline engine::SceneObject& MakeUiRoot(engine::World& world, std::string name = "Ui", int layer = kUiLayer) {
  engine::SceneObject& root = world.CreateObject(std::move(name));
  root.set_layer(layer);
  root.AddComponent<engine::ui::UIRoot>();
  engine::SceneObject& cam = world.CreateObject("Camera", &root);
  cam.set_layer(layer);
  engine::Camera& camera = cam.AddComponent<engine::Camera>();
  camera.orthographicSize = 360;
  camera.culling_mask = 1 << layer;
  return root;
}

inline engine::SceneObject& AddSprite(engine::World& world, engine::SceneObject& parent, std::string name,
                                      std::string sprite, engine::Vec3 position, engine::Vec2 size, int depth = 0) {
  engine::SceneObject& o = world.CreateObject(std::move(name), &parent);
  o.set_layer(parent.layer());
  o.transform().set_localPosition(position);
  auto& s = o.AddComponent<engine::ui::Sprite>();
  s.set_spriteName(std::move(sprite));
  s.set_size(size);
  s.set_depth(depth);
  return o;
}

inline engine::ui::Label& AddLabel(engine::World& world, engine::SceneObject& parent, std::string name,
                                   std::string text, engine::Vec3 position, int font_size = 24, int depth = 0) {
  engine::SceneObject& o = world.CreateObject(std::move(name), &parent);
  o.set_layer(parent.layer());
  o.transform().set_localPosition(position);
  auto& l = o.AddComponent<engine::ui::Label>();
  l.set_text(std::move(text));
  l.set_fontSize(font_size);
  l.set_depth(depth);
  return l;
}

// A button: its picture, its touch area of the same size and a caption above the picture.
inline engine::SceneObject& AddButton(engine::World& world, engine::SceneObject& parent, std::string name,
                                      std::string sprite, engine::Vec3 position, engine::Vec2 size,
                                      std::string caption, int depth = 1) {
  engine::SceneObject& o = AddSprite(world, parent, std::move(name), std::move(sprite), position, size, depth);
  o.AddComponent<engine::BoxCollider>().size = size;
  o.AddComponent<engine::ui::Button>();
  if (!caption.empty()) {
    engine::ui::Label& l = AddLabel(world, o, "Label", std::move(caption), {0, -size.y / 4, 0}, 22, depth + 1);
    l.set_color(engine::Color::Black());
  }
  return o;
}

// A screen like the menu: background, status bar with counters, a clipped map of 15 stage buttons,
// a row of menu buttons with captions and a title.
inline engine::SceneObject& BuildMenuLikeScreen(engine::World& world) {
  engine::SceneObject& root = MakeUiRoot(world);
  AddSprite(world, root, "Background", "menu_bg", {0, 0, 0}, {1280, 720}, -10);
  engine::SceneObject& bar = AddSprite(world, root, "StatusBar", "status_bar", {0, 320, 0}, {1280, 80}, 5);
  const char* counters[] = {"gold", "cash", "health"};
  for (int i = 0; i < 3; ++i) {
    AddSprite(world, bar, std::string("Icon_") + counters[i], std::string("icon_") + counters[i],
              {-500.0f + 300.0f * i, 0, 0}, {60, 60}, 6);
    AddLabel(world, bar, std::string("Count_") + counters[i], std::to_string(1000 * (i + 1)),
             {-420.0f + 300.0f * i, 0, 0}, 28, 7);
  }
  engine::SceneObject& map = world.CreateObject("ScrollView", &root);
  map.set_layer(root.layer());
  auto& panel = map.AddComponent<engine::ui::Panel>();
  panel.set_clipping(engine::ui::Panel::Clipping::SoftClip);
  panel.SetClipRegion({0, 20}, {1280, 440});
  panel.set_depth(1);
  map.AddComponent<engine::ui::ScrollView>();
  for (int s = 0; s < 15; ++s) {
    AddButton(world, map, "Stage" + std::to_string(s + 1), "stage_button_" + std::to_string(s % 3),
              {-560.0f + 160.0f * s, (s % 2) ? 80.0f : -40.0f, 0}, {120, 120}, std::to_string(s + 1), 2);
  }
  const char* buttons[] = {"Option", "Mail", "Shop", "Ranking", "Mission", "Play"};
  for (int b = 0; b < 6; ++b) {
    AddButton(world, root, std::string("Button") + buttons[b], std::string("btn_") + buttons[b],
              {-500.0f + 200.0f * b, -290, 0}, {180, 90}, buttons[b], 8);
  }
  AddLabel(world, root, "Title", "Dorvana", {0, 250, 0}, 48, 9);
  return root;
}

}  // namespace dorvana::testing
