#include "kitchen/game_scene.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/kitchen_content.hpp"
#include "kitchen/kitchen_popups_scene.hpp"
#include "kitchen/kitchen_retry_panel.hpp"
#include "kitchen/load_stage.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/pop_up_mission_noti_script.hpp"
#include "kitchen/popup_mission_guide_script.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/tween_color.hpp"

namespace {

// The layer of the kitchen's UI tree: the one the menu's popups use.
constexpr int kKitchenUiLayer = scene_build::kPopupLayer;

// The in-game popups under "Ui"; each stays an empty, hidden object until its screen is built on it.
constexpr std::array<std::string_view, 9> kPopups = {"Pause",          "GameContinue",  "MissionNoti",
                                                     "MissionGuide",   "MissionFailed", "MissionSuccess",
                                                     "RankingChange",  "RankingResult", "NetworkRetryPopup"};

}  // namespace

void BuildGameScene(engine::World& world) {
  if (!RegisterKitchenContent(world)) engine::Log::Error("GameScene: the kitchen content is missing");

  engine::SceneObject& root = world.CreateObject("Kitchen");
  root.set_tag("GameController");
  auto& loader = root.AddComponent<Load_Store_Texture>();
  auto& stage_loader = root.AddComponent<load_stage>();
  root.AddComponent<Tween_Color>();
  auto& kitchen = root.AddComponent<SpriteManager>();
  kitchen.loadStoreTexture = loader.ref_as<Load_Store_Texture>();
  kitchen.stageLoader = stage_loader.ref_as<load_stage>();

  engine::SceneObject& camera = world.CreateObject("Camera", &root);
  auto& kitchen_camera = camera.AddComponent<engine::Camera>();
  kitchen_camera.orthographicSize = 18;
  kitchen_camera.culling_mask = ~(1 << kKitchenUiLayer);
  camera.transform().set_localPosition({0, 0, -10});

  // The HUD and the popups are laid out in UI pixels: they have a camera of their own, which draws them
  // over the kitchen and takes their touches first, and the kitchen's camera leaves their layer alone.
  engine::SceneObject& ui = world.CreateObject("Ui", &root);
  ui.AddComponent<engine::ui::UIRoot>();
  engine::SceneObject& ui_camera = world.CreateObject("UiCamera", &ui);
  auto& pixels = ui_camera.AddComponent<engine::Camera>();
  pixels.culling_mask = 1 << kKitchenUiLayer;
  pixels.orthographicSize = static_cast<float>(std::max(1, world.device().ScreenHeight())) / 2;
  // The HUD comes first in the tree, so that the dimmer and every popup are drawn over it.
  engine::SceneObject& hud = world.CreateObject("GameUI", &ui);
  if (const auto* node = KitchenNode("GameUI")) BuildKitchenNode(hud, *node);
  engine::SceneObject& screen = world.CreateObject("Screen", &ui);
  auto& dimmer = screen.AddComponent<engine::ui::Sprite>();
  dimmer.set_atlas("game_ui");
  dimmer.set_spriteName("screen");
  dimmer.set_size({1280, 720});
  dimmer.set_color({0, 0, 0, 0.6f});
  screen.SetActive(false);
  for (std::string_view name : kPopups) world.CreateObject(std::string(name), &ui).SetActive(false);
  BuildMissionNotiPopup(*ui.FindChild("MissionNoti"));
  BuildMissionGuidePopup(*ui.FindChild("MissionGuide"));
  BuildNetworkRetryPopup(*ui.FindChild("NetworkRetryPopup"));
  kitchen_popups_scene::BuildKitchenPopups(ui);

  engine::SceneObject& spinner = world.CreateObject("_Loading", &ui);
  auto& spinner_sprite = spinner.AddComponent<engine::ui::Sprite>();
  spinner_sprite.set_atlas("game_ui");
  spinner_sprite.set_spriteName("loading");
  spinner_sprite.set_size({64, 64});

  if (auto* display = hud.GetComponent<GameUserInterface>()) kitchen.gameUI = display->ref_as<GameUserInterface>();
  for (std::string_view name : {"MissionNoti", "NetworkRetryPopup"})
    if (engine::SceneObject* popup = ui.FindChild(name)) kitchen_popups_scene::AddBackdrop(*popup);
  // Each modal screen is a panel over the HUD, a later one over an earlier (a message box over the continue
  // offer, the roulette and the congratulations over the result), and the busy spinner over them all: draw
  // order and touches follow panel depth before widget depth.
  int depth = 10;
  for (engine::SceneObject* child : ui.children())
    if (child->FindChild("Dim")) child->AddComponent<engine::ui::Panel>().set_depth(depth++);
  spinner.AddComponent<engine::ui::Panel>().set_depth(depth);
  scene_build::SetLayer(ui, kKitchenUiLayer);

  for (int i = 0; i < SpriteManager::kCharacterCount; ++i)
    kitchen.CharacterPrefabs[static_cast<std::size_t>(i)] =
        Prefab::Load("Game/Character/character_" + std::to_string(i));
  for (int i = 0; i < SpriteManager::MAX_PET; ++i)
    kitchen.PetPrefabs[static_cast<std::size_t>(i)] = Prefab::Load("Game/Pet/pet_" + std::to_string(i));
  for (int k = 1; k <= SpriteManager::kGuestKinds; ++k)
    kitchen.GuestPrefabs[static_cast<std::size_t>(k - 1)] = Prefab::Load("Game/Guest/guest_" + std::to_string(k));
  // Touch_Prefab stays empty: each station's template is chosen by its upgrade level when it is made.
}
