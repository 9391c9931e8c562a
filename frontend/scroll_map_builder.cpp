/*
 * Assembles the menu's stage map in code. BuildStageMap registers the templates, puts the panel,
 * scroll view and ScrollMap on one object, and hangs the pictures, the barrier and the weather
 * under a content child. The stage buttons, guide dots and flighter are not made here: ScrollMap
 * instantiates them later from the template paths it is given. The child names and component
 * places chosen here are therefore a contract with the code that looks them up.
 */
#include "frontend/scroll_map_builder.hpp"

#include <string>

#include "engine/camera.hpp"
#include "engine/particles/particle_effect.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_position.hpp"
#include "engine/world.hpp"
#include "frontend/bird_script.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "frontend/scroll_map.hpp"
#include "frontend/stage_button.hpp"
#include "frontend/weather.hpp"
#include "kitchen/kitchen_content.hpp"

using engine::SceneObject;
using namespace scene_build;

namespace {

constexpr std::string_view kStageButtonTemplate = "Menu/StageButton";
constexpr std::string_view kStageGuideTemplate = "Menu/StageGuide";
constexpr std::string_view kStageFriendTemplate = "Menu/StageFriend";
constexpr std::string_view kFlighterTemplate = "Menu/Flighter";
constexpr engine::Vec2 kScreen{1280, 720};

// The Button and StageButton components sit on the template's root, because ScrollMap::BuildPool
// looks for StageButton on the instantiated object itself and gives up on the pool when it is not
// there.
void BuildStageButton(SceneObject& root) {
  root.AddComponent<engine::BoxCollider>().size = {110, 110};
  auto& button = root.AddComponent<engine::ui::Button>();
  StageButton& stage = root.AddComponent<StageButton>();
  for (int g = 0; g < StageButton::kGuestKinds; ++g)
    stage.GuestPrefabs[static_cast<std::size_t>(g)] = "Game/Guest/guest_" + std::to_string(g + 1);
  // The listener holds a reference and tests it on each click, so it does not rely on the
  // component still being there.
  button.AddListener([self = stage.ref_as<StageButton>()] {
    if (StageButton* b = self.get()) b->Button();
  });
  SpriteChild(root, "Point", "stage_point_lock", {110, 110});
  Child(root, "Guest", {-60, 80, -1}).SetActive(false);
  SceneObject& balloon = SpriteChild(root, "Balloon", "stage_button_lock", {120, 120}, {0, 90, 0});
  auto& bob = balloon.AddComponent<engine::ui::TweenPosition>();
  bob.from = {0, 90, 0};
  bob.to = {0, 105, 0};
  bob.duration = 0.6f;
  bob.style = engine::ui::Tweener::Style::PingPong;
  // The balloon stands still at its own height, y 90, until the tween is enabled; it then swings
  // up to 105 and back, 0.6 seconds each way.
  bob.set_enabled(false);
  SpriteChild(balloon, "allClear", "stage_all_clear", {80, 40}, {0, 40, 0}).SetActive(false);
  // The number stands large over the balloon: it is what tells a stage button from the map around it.
  auto& number = *LabelChild(root, "StageNumber", {}, {0, 90, 0}).GetComponent<engine::ui::Label>();
  number.set_fontSize(44);
  number.set_depth(5);
  SceneObject& stars = Child(root, "Stars", {0, -60, 0});
  // Five stars 30 apart, centred on the third: x runs from -60 for Star1 to 60 for Star5.
  for (int k = 1; k <= 5; ++k)
    SpriteChild(stars, "Star" + std::to_string(k), "stage_star", {30, 30}, {static_cast<float>(k - 3) * 30, 0, 0});
  SceneObject& reward = SpriteChild(root, "StageClearReward", "gift_box_icon98x98", {70, 70}, {0, 100, 0});
  SpriteChild(reward, "Background", "stage_reward_glow", {120, 120}).GetComponent<engine::ui::Sprite>()->set_depth(-1);
  reward.SetActive(false);
}

// The sprite must be on the root: ScrollMap::BuildPool takes it from there for its dots. The
// locked look is only a start, as ScrollMap chooses between the clear and the locked sprite
// whenever it places the dots.
void BuildStageGuide(SceneObject& root) {
  auto& dot = root.AddComponent<engine::ui::Sprite>();
  dot.set_atlas("UI");
  dot.set_spriteName("stage_point_lock");
  dot.set_size({24, 24});
}

void BuildStageFriend(SceneObject& root) {
  auto& picture = root.AddComponent<engine::ui::Sprite>();
  picture.set_atlas("UI");
  picture.set_spriteName("stage_friend");
  picture.set_size({60, 60});
}

void BuildFlighter(SceneObject& root) {
  auto& sprite = root.AddComponent<engine::ui::Sprite>();
  sprite.set_atlas("UI");
  sprite.set_spriteName("map_bird");
  sprite.set_size({80, 60});
  root.AddComponent<engine::BoxCollider>().size = {80, 60};
  auto& button = root.AddComponent<engine::ui::Button>();
  BirdScript& bird = root.AddComponent<BirdScript>();
  bird.speed_ = 40.0f;  // the scene's flying speed; a bird tapped down falls at BirdScript::kFallSpeed
  button.AddListener([self = bird.ref_as<BirdScript>()] {
    if (BirdScript* b = self.get()) b->OnClick();
  });
}

void BuildWeather(SceneObject& parent, MenuScene* menu) {
  // At y 400 the emitters lie 40 above the top edge of a 720-high view centred on 0, and their
  // area is as wide as that view, 1280.
  SceneObject& weather = Child(parent, "Weather", {0, 400, 0});
  Weather& component = weather.AddComponent<Weather>();
  SceneObject& snow = Child(weather, "Snow");
  auto& snow_effect = snow.AddComponent<engine::particles::ParticleEffect>();
  snow_effect.kind = engine::particles::EffectKind::Snow;
  snow_effect.area = {1280, 1};
  SceneObject& rain = Child(weather, "Rain");
  auto& rain_effect = rain.AddComponent<engine::particles::ParticleEffect>();
  rain_effect.kind = engine::particles::EffectKind::Rain;
  rain_effect.area = {1280, 1};
  rain_effect.fallSpeed = 30.0f;
  rain_effect.lifetime = 1.0f;
  component.snow = snow_effect.ref_as<engine::particles::ParticleEffect>();
  component.rain = rain_effect.ref_as<engine::particles::ParticleEffect>();
  // Without a menu scene the weather is still built, but no one is given its controller.
  if (menu) menu->weatherController = component.ref_as<Weather>();
}

}  // namespace

void RegisterStageMapTemplates(engine::World& world) {
  // The stage buttons name guest templates by path, "Game/Guest/guest_1" and on, so the kitchen's
  // templates have to be registered before a button shows a guest.
  RegisterKitchenContent(world);
  world.RegisterTemplate(std::string(kStageButtonTemplate), BuildStageButton);
  world.RegisterTemplate(std::string(kStageGuideTemplate), BuildStageGuide);
  world.RegisterTemplate(std::string(kStageFriendTemplate), BuildStageFriend);
  world.RegisterTemplate(std::string(kFlighterTemplate), BuildFlighter);
}

void BuildStageMap(SceneObject& map) {
  RegisterStageMapTemplates(map.world());
  // The panel goes on before ScrollMap, whose Awake looks for a Panel on the same object. If it
  // found none, panel_ would stay empty and scrolling would never lay out the slots.
  auto& panel = map.AddComponent<engine::ui::Panel>();
  panel.set_clipping(engine::ui::Panel::Clipping::SoftClip);
  panel.SetClipRegion({0, 0}, kScreen);
  auto& scroll = map.AddComponent<engine::ui::ScrollView>();
  scroll.movement = engine::ui::ScrollView::Movement::Horizontal;
  ScrollMap& stage_map = map.AddComponent<ScrollMap>();
  stage_map.StageButtonPrefab = kStageButtonTemplate;
  stage_map.StageGuidePrefab = kStageGuideTemplate;
  stage_map.StageFriendPrefab = kStageFriendTemplate;
  stage_map.FlighterPrefab = kFlighterTemplate;
  scroll.onValueChange.Add(
      [self = stage_map.ref_as<ScrollMap>()] {
        if (ScrollMap* m = self.get()) m->OnScrollValueChange();
      },
      stage_map.life_token());

  SceneObject& content = Child(map, "Map");
  // ScrollMap puts its pool and the flighter under this object; with no content set it would use
  // the map object instead.
  stage_map.content = content.ref();
  // The pictures start at x 0, 1900 and 3800, the places ScrollMap gives them while the centre is
  // in the first two blocks. It later moves these same three along by their index in ScrollMaps,
  // so the order matters.
  for (int i = 0; i < 3; ++i) {
    SceneObject& picture = SpriteChild(content, "MapPicture" + std::to_string(i), "map_" + std::to_string(i),
                                       {ScrollMap::kPictureLength, kScreen.y}, {static_cast<float>(i) * ScrollMap::kPictureLength, 0, 0});
    picture.GetComponent<engine::ui::Sprite>()->set_depth(-10);
    // ScrollMap finds this child by the name "Locked" and shows it on blocks that are not open
    // yet.
    SpriteChild(picture, "Locked", "map_locked", {200, 200}).SetActive(false);
    stage_map.ScrollMaps[static_cast<std::size_t>(i)] = picture.ref();
  }
  // Made at x 0; ScrollMap::Start moves it to the end of the open blocks.
  SceneObject& lock = SpriteChild(content, "StageLock", "stage_lock_barrier", {120, kScreen.y});
  stage_map.StageLock = lock.ref();
  // The menu scene is expected on the map's direct parent. A map without a parent, or under
  // another object, is built all the same.
  SceneObject* root = map.parent();
  BuildWeather(content, root ? root->GetComponent<MenuScene>() : nullptr);
}
