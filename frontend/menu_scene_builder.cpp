#include "frontend/menu_scene_builder.hpp"

#include <array>

#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/ui/tween_position.hpp"
#include "engine/ui/tween_scale.hpp"
#include "engine/ui/ui_root.hpp"
#include "engine/world.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "frontend/scene_build.hpp"
#include "profile/admob_manager.hpp"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace scene_build;

void BuildBasePopup(SceneObject& popup) { popup.AddComponent<BasePopup>(); }

void BuildNoPopup(SceneObject& /*popup*/) {}

namespace {

struct PopupRow {
  menu::PopupIndex index;
  PopupBuilder build;
};

// One row per popup object: a popup's own issue replaces BuildBasePopup by its class's builder.
constexpr std::array<PopupRow, menu::kMaxPopupIndex> kPopupRows = {{
    {menu::kPopupOption, BuildBasePopup},
    {menu::kPopupCoupon, BuildBasePopup},
    {menu::kPopupNickName, BuildBasePopup},
    {menu::kPopupInviteCode, BuildBasePopup},
    {menu::kPopupDeviceChange, BuildBasePopup},
    {menu::kPopupHistoryGiftbox, BuildBasePopup},
    {menu::kPopupTteokbokkiCoupon, BuildBasePopup},
    {menu::kPopupDiamond, BuildBasePopup},
    {menu::kPopupGold, BuildBasePopup},
    {menu::kPopupItemShop, BuildBasePopup},
    {menu::kPopupTicket, BuildBasePopup},
    {menu::kPopupGambleCash, BuildBasePopup},
    {menu::kPopupGambleFree, BuildBasePopup},
    {menu::kPopupGambleFreeItem, BuildBasePopup},
    {menu::kPopupGambleResult, BuildBasePopup},
    {menu::kPopupRankingBoard, BuildBasePopup},
    {menu::kPopupStageRankingBoard, BuildBasePopup},
    {menu::kPopupUnlockStageOpen, BuildBasePopup},
    {menu::kPopupAttendance, BuildBasePopup},
    {menu::kPopupMissionList, BuildBasePopup},
    {menu::kPopupGuestList, BuildNoPopup},
    {menu::kPopupLanguageList, BuildBasePopup},
    {menu::kPopupUpgradeFoodCooking, BuildBasePopup},
    {menu::kPopupUpgradeCharacter, BuildBasePopup},
    {menu::kPopupUpgradePet, BuildBasePopup},
    {menu::kPopupSpecialShop, BuildBasePopup},
    {menu::kPopupMailbox, BuildBasePopup},
}};

constexpr Vec2 kBoxButton{264, 90};

SceneObject& CaptionButton(SceneObject& parent, std::string name, std::string sprite, Vec2 size, Vec3 pos,
                           std::string_view caption) {
  SceneObject& b = ButtonChild(parent, std::move(name), std::move(sprite), size, pos);
  LabelChild(b, std::string(caption));
  return b;
}

void BuildBoxes(SceneObject& popup) {
  SceneObject& notification = Child(popup, "NotificationPanel");
  notification.AddComponent<engine::ui::Panel>().set_depth(100);

  SceneObject& blue = SpriteChild(notification, "MessageBoxBlue", "messagebox_bg_blue", {640, 400});
  SceneObject& blue_title = SpriteChild(blue, "Title", "messagebox_title_brown", {506, 76}, {0, 170, 0});
  LabelChild(blue_title, "TitleLabel");
  CaptionButton(blue, "OK", "messagebox_ok_brown", kBoxButton, {0, -130, 0}, "ButtonLabel");
  LabelChild(blue, "Message", {}, {0, 20, 0});

  SceneObject& brown = SpriteChild(notification, "MessageBoxBrown", "messagebox_bg_brown", {640, 400});
  SceneObject& brown_title = ButtonChild(brown, "Title", "messagebox_title_brown", {506, 76}, {0, 170, 0});
  LabelChild(brown_title, "TitleLabel");
  CaptionButton(brown, "OK", "messagebox_ok_brown", kBoxButton, {150, -130, 0}, "ButtonLabel");
  CaptionButton(brown, "Cancel", "messagebox_cancel_brown", kBoxButton, {-150, -130, 0}, "ButtonLabel");
  LabelChild(brown, "Message", {}, {0, 20, 0});
  ButtonChild(brown, "LearnMore", "ad_view_full_en", {200, 80}, {0, -40, 0});

  // The scene fade: a full-screen cover whose alpha the menu plays forward at its first frame.
  SceneObject& screen = SpriteChild(notification, "Screen", "black", {1280, 720});
  auto& fade = screen.AddComponent<engine::ui::TweenAlpha>();
  fade.from = 1.0f;
  fade.to = 0.0f;
  fade.duration = 0.5f;
  fade.set_enabled(false);
}

void BuildPopups(SceneObject& root) {
  SceneObject& popup = Child(root, "Popup");
  popup.set_layer(kPopupLayer);
  SceneObject& camera = Child(popup, "PopupCamera");
  camera.AddComponent<engine::Camera>().culling_mask = 1 << kPopupLayer;
  for (const PopupRow& row : kPopupRows) {
    SceneObject& o = Child(popup, std::string(MenuScene::PopupObjectName(row.index)));
    o.SetActive(false);
    Child(o, "Panel");
    row.build(o);
  }
  BuildBoxes(popup);
  SceneObject& spinner = SpriteChild(popup, "_Loading", "loading", {96, 96});
  spinner.AddComponent<engine::BoxCollider>().size = {1280, 720};  // swallows touches while shown
}

}  // namespace

void BuildMenuScene(engine::World& world) {
  SceneObject& ads = world.CreateObject(std::string(AdmobManager::kObjectName));
  ads.AddComponent<AdmobManager>();

  SceneObject& root = world.CreateObject("MenuScene");
  root.SetActive(false);
  root.set_tag("GameController");
  root.AddComponent<engine::ui::UIRoot>();
  root.AddComponent<MenuScene>();
  // The popups come first, so that their camera answers touches before the map's.
  BuildPopups(root);
  SceneObject& camera = Child(root, "Camera");
  camera.AddComponent<engine::Camera>().culling_mask = ~(1 << kPopupLayer);
  SceneObject& map = Child(root, "MapScrollView");
  map.AddComponent<engine::ui::Panel>();
  map.AddComponent<engine::ui::ScrollView>();
  SceneObject& ui = Child(root, "UserInterface");
  SceneObject& dimmer = SpriteChild(ui, "Screen", "black", {1280, 720});
  dimmer.GetComponent<engine::ui::Sprite>()->set_alpha(0.0f);
  dimmer.GetComponent<engine::ui::Sprite>()->set_depth(50);
  auto& dim = dimmer.AddComponent<engine::ui::TweenAlpha>();
  dim.from = 0.0f;
  dim.to = 0.6f;
  dim.duration = 0.25f;
  dim.set_enabled(false);
  root.SetActive(true);
}
