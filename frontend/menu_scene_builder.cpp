/*
 * Builds the whole object tree of the menu scene in code and binds the menu buttons to their
 * MenuScene handlers. BuildMenuScene is the entry point: it creates the ads object, then an
 * inactive root with the MenuScene component, fills the root branch by branch and switches it on
 * at the end. Popups and menu buttons come from two constant tables, so adding one is mostly a
 * matter of adding a row. Much of the tree is tied together by object names and paths, and the
 * table-made buttons must exist before badges and counts are hung on them. Covers, blockers and
 * tweens are made switched off and wait for the running scene.
 */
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
#include "engine/ui/widget.hpp"
#include "engine/world.hpp"
#include "frontend/attendance_popup.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/coupon_popup.hpp"
#include "frontend/device_change_popup.hpp"
#include "frontend/gamble_free_item_popup.hpp"
#include "frontend/gamble_free_popup.hpp"
#include "frontend/gamble_popup.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/history_giftbox_popup.hpp"
#include "frontend/language_popup.hpp"
#include "frontend/mailbox_popup.hpp"
#include "frontend/nick_name_popup.hpp"
#include "frontend/option_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "frontend/shop_popups.hpp"
#include "frontend/scroll_map_builder.hpp"
#include "frontend/tteokbokki_coupon_popup.hpp"
#include "frontend/mission_list_popup.hpp"
#include "frontend/ranking_board_popup.hpp"
#include "frontend/stage_ranking_board_popup.hpp"
#include "frontend/unlock_stage_open_popup.hpp"
#include "profile/admob_manager.hpp"
#include "frontend/user_interface.hpp"
#include "frontend/upgrades/upgrade_character_popup.hpp"
#include "frontend/upgrades/upgrade_food_cooking_popup.hpp"
#include "frontend/upgrades/upgrade_pet_popup.hpp"
#include "frontend/upgrades/upgrade_store_manager.hpp"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace scene_build;

// Gives the object a plain BasePopup, for rows whose popup has no builder of its own, such as
// kPopupInviteCode and kPopupSpecialShop.
void BuildBasePopup(SceneObject& popup) { popup.AddComponent<BasePopup>(); }

// For an index that has an object but no popup component: the object keeps just its empty "Panel",
// and MenuScene::GetPopup returns null for it.
void BuildNoPopup(SceneObject& /*popup*/) {}

namespace {

// Pairs a popup index with the function that fills its object. The table is sized by
// kMaxPopupIndex, so a surplus row does not compile, while a missing one leaves a
// value-initialised row at the end without a usable builder, which BuildPopups would still try to
// call.
struct PopupRow {
  // Used just to look up the object's name. The position of the row, not this value, decides the
  // order in which the popups are created.
  menu::PopupIndex index;
  PopupBuilder build;
};

// One row per popup object: a popup's own issue replaces BuildBasePopup by its class's builder.
constexpr std::array<PopupRow, menu::kMaxPopupIndex> kPopupRows = {{
    {menu::kPopupOption, BuildOptionPopup},
    {menu::kPopupCoupon, BuildCouponPopup},
    {menu::kPopupNickName, BuildNickNamePopup},
    {menu::kPopupInviteCode, BuildBasePopup},
    {menu::kPopupDeviceChange, BuildDeviceChangePopup},
    {menu::kPopupHistoryGiftbox, BuildHistoryGiftboxPopup},
    {menu::kPopupTteokbokkiCoupon, BuildTteokbokkiCouponPopup},
    {menu::kPopupDiamond, BuildDiamondPopup},
    {menu::kPopupGold, BuildGoldPopup},
    {menu::kPopupItemShop, BuildItemShopPopup},
    {menu::kPopupTicket, BuildTicketPopup},
    {menu::kPopupGambleCash, BuildGamblePopup},
    {menu::kPopupGambleFree, BuildGambleFreePopup},
    {menu::kPopupGambleFreeItem, BuildGambleFreeItemPopup},
    {menu::kPopupGambleResult, BuildGambleResultPopup},
    {menu::kPopupRankingBoard, BuildRankingBoardPopup},
    {menu::kPopupStageRankingBoard, BuildStageRankingBoardPopup},
    {menu::kPopupUnlockStageOpen, BuildUnlockStageOpenPopup},
    {menu::kPopupAttendance, BuildAttendancePopup},
    {menu::kPopupMissionList, BuildMissionListPopup},
    {menu::kPopupGuestList, BuildNoPopup},
    {menu::kPopupLanguageList, BuildLanguagePopup},
    {menu::kPopupUpgradeFoodCooking, BuildUpgradeFoodCookingPopup},
    {menu::kPopupUpgradeCharacter, BuildUpgradeCharacterPopup},
    {menu::kPopupUpgradePet, BuildUpgradePetPopup},
    {menu::kPopupSpecialShop, BuildBasePopup},
    {menu::kPopupMailbox, BuildMailboxPopup},
}};

// Shared by the OK button of both boxes and by Cancel, so a change here also changes the gap
// between the brown box's two buttons.
constexpr Vec2 kBoxButton{264, 90};
// Wider and taller than any phone screen shows at the popups' camera.
constexpr Vec2 kWholeScreen{10000, 10000};

// Makes a button with a label under it. The caption is passed as the label object's name, not as
// its text: LabelChild takes the name first, as in "Label", "0" for the counters. "ButtonLabel" is
// therefore a name to find the label by, and no text is set here.
SceneObject& CaptionButton(SceneObject& parent, std::string name, std::string sprite, Vec2 size, Vec3 pos,
                           std::string_view caption) {
  SceneObject& b = ButtonChild(parent, std::move(name), std::move(sprite), size, pos);
  LabelChild(b, std::string(caption));
  return b;
}

// Builds the two dialog boxes, the touch blocker behind them and the scene fade, all under one
// panel. The box buttons get no action here; MenuScene::BindBoxButton attaches one by button name,
// so the names "OK" and "Cancel" have to stay in step with it.
void BuildBoxes(SceneObject& popup) {
  SceneObject& notification = Child(popup, "NotificationPanel");
  notification.AddComponent<engine::ui::Panel>().set_depth(100);
  // Behind the boxes and over every popup: while a box is up, no touch reaches what lies beneath it.
  // A bare widget gives it its depth and draws nothing.
  SceneObject& blocker = Child(notification, "Blocker");
  blocker.AddComponent<engine::ui::Widget>().set_depth(-1);
  blocker.AddComponent<engine::BoxCollider>().size = kWholeScreen;
  // Off until a box is up; left on, it would hold back the touches meant for the popups and the
  // menu.
  blocker.SetActive(false);

  // The message box has a single choice, so its one OK button sits in the middle at x 0.
  SceneObject& blue = SpriteChild(notification, "MessageBoxBlue", "messagebox_bg_blue", {640, 400});
  SceneObject& blue_title = SpriteChild(blue, "Title", "messagebox_title_brown", {506, 76}, {0, 170, 0});
  LabelChild(blue_title, "TitleLabel");
  CaptionButton(blue, "OK", "messagebox_ok_brown", kBoxButton, {0, -130, 0}, "ButtonLabel");
  LabelChild(blue, "Message", {}, {0, 20, 0});

  SceneObject& brown = SpriteChild(notification, "MessageBoxBrown", "messagebox_bg_brown", {640, 400});
  // Unlike the blue box's title, which is a plain sprite, this title is a button and can be
  // pressed.
  SceneObject& brown_title = ButtonChild(brown, "Title", "messagebox_title_brown", {506, 76}, {0, 170, 0});
  LabelChild(brown_title, "TitleLabel");
  // With positions taken as centres, OK covers x 18 to 282 and Cancel -282 to -18. That leaves 36
  // units between them and keeps both inside the 640 wide box, whose edges are at -320 and 320.
  CaptionButton(brown, "OK", "messagebox_ok_brown", kBoxButton, {150, -130, 0}, "ButtonLabel");
  CaptionButton(brown, "Cancel", "messagebox_cancel_brown", kBoxButton, {-150, -130, 0}, "ButtonLabel");
  LabelChild(brown, "Message", {}, {0, 20, 0});
  // Sits just above the two answers: 80 high around y -40 it ends at -80, and the 90 high buttons
  // around -130 begin at -85. A taller picture would overlap them.
  ButtonChild(brown, "LearnMore", "ad_view_full_en", {200, 80}, {0, -40, 0});

  // The scene fade: a full-screen cover whose alpha the menu plays forward at its first frame.
  SceneObject& screen = SpriteChild(notification, "Screen", "black", {1280, 720});
  // Runs from opaque black to clear in half a second, so playing it forward reveals the scene. It
  // is disabled here so that the half second does not start before the menu asks for it.
  auto& fade = screen.AddComponent<engine::ui::TweenAlpha>();
  fade.from = 1.0f;
  fade.to = 0.0f;
  fade.duration = 0.5f;
  fade.set_enabled(false);
}

// The player panel: nickname, level, experience, serving character and the store-page button.
void BuildPlayerPanel(SceneObject& top_left) {
  // The UserInterface component gets direct references to its widgets here, so it does not depend
  // on the names of these children. A new widget needs both its object and the assignment to the
  // matching field.
  SceneObject& panel = Child(top_left, "Profile", {-420, 300, 0});
  auto& ui = panel.AddComponent<UserInterface>();
  // These two helpers turn a fresh object into a typed reference to its widget. The component is
  // dereferenced unchecked, so pass only objects that carry that widget.
  auto sprite = [](SceneObject& o) { return o.GetComponent<engine::ui::Sprite>()->ref_as<engine::ui::Sprite>(); };
  auto label = [](SceneObject& o) { return o.GetComponent<engine::ui::Label>()->ref_as<engine::ui::Label>(); };
  ui.charIcon = sprite(SpriteChild(panel, "CharIcon", "my_char00", {80, 80}, {-120, 0, 0}));
  ui.charTimer = label(LabelChild(panel, "CharTimer", {}, {-120, -50, 0}));
  SceneObject& progress = SpriteChild(panel, "TimeProgress", "time_progress", {80, 10}, {-120, -40, 0});
  // A filled sprite can be drawn in part, which lets it show a fraction as a progress bar. The
  // experience bar below uses the same type.
  progress.GetComponent<engine::ui::Sprite>()->set_type(engine::ui::Sprite::Type::Filled);
  ui.timeProgress = sprite(progress);
  ui.userName = label(LabelChild(panel, "UserName", {}, {0, 20, 0}));
  ui.level = label(LabelChild(panel, "Level", {}, {0, -5, 0}));
  ui.exp = label(LabelChild(panel, "Exp", {}, {80, -5, 0}));
  SceneObject& bar = SpriteChild(panel, "ExpBar", "exp_bar", {160, 12}, {40, -25, 0});
  bar.GetComponent<engine::ui::Sprite>()->set_type(engine::ui::Sprite::Type::Filled);
  ui.expBar = sprite(bar);
  ui.gift = SpriteChild(panel, "Gift", "free_gift", {40, 40}, {-160, 30, 0}).ref();
  // The click callback holds a reference and asks it for the component at each press, so a press
  // after the panel is gone does nothing instead of using a dangling pointer.
  engine::Ref<UserInterface> self = ui.ref_as<UserInterface>();
  ui.updateButton = ButtonChild(panel, "UpdateButton", "update_button", {80, 40}, {140, 20, 0}, [self] {
                      if (UserInterface* u = self.get()) u->ButtonUpdate();
                    }).ref();
}

// The status bar's counters: a label that pulses while it counts and a floating "+n" label.
void Counter(SceneObject& parent, std::string name, std::string sprite, Vec3 pos) {
  // The collider and the button are added by hand to a sprite, and no press action is attached
  // here. The children must keep the names "Label" and "PlusLabel" in all three counters, since
  // the caller gets nothing back to reach them by.
  SceneObject& c = SpriteChild(parent, std::move(name), std::move(sprite), {180, 50}, pos);
  c.AddComponent<engine::BoxCollider>().size = {180, 50};
  c.AddComponent<engine::ui::Button>();
  SceneObject& label = LabelChild(c, "Label", "0");
  // Swells the number by 15 percent and back, 0.2 seconds each way. Ping-pong repeats without end,
  // so whoever enables the tween must also disable it when the count is over.
  auto& pulse = label.AddComponent<engine::ui::TweenScale>();
  pulse.from = {1, 1, 1};
  pulse.to = {1.15f, 1.15f, 1};
  pulse.duration = 0.2f;
  pulse.style = engine::ui::Tweener::Style::PingPong;
  pulse.set_enabled(false);
  SceneObject& plus = LabelChild(c, "PlusLabel", {}, {75, -15, 0});
  plus.transform().set_localScale({0.7f, 0.7f, 1});
  // Hidden by alpha rather than by switching the object off, so the alpha tween alone can bring it
  // into view.
  plus.GetComponent<engine::ui::Label>()->set_alpha(0);
  // Just the presence and the disabled state of the three tweens are arranged here; their ranges
  // and durations keep the component defaults until something sets them.
  for (engine::ui::Tweener* t : std::initializer_list<engine::ui::Tweener*>{
           &plus.AddComponent<engine::ui::TweenScale>(), &plus.AddComponent<engine::ui::TweenPosition>(),
           &plus.AddComponent<engine::ui::TweenAlpha>()})
    t->set_enabled(false);
}

// A side button whose position tween bobs it while it has something to show.
void Bobbing(SceneObject& button) {
  // The range is taken from where the button stands now, so the button must be placed first. The
  // gift box at y -300 gets a range of -300 to -290; if it were moved later, the tween would pull
  // it back to the old spot.
  auto& bob = button.AddComponent<engine::ui::TweenPosition>();
  bob.from = button.transform().localPosition();
  bob.to = bob.from + Vec3{0, 10, 0};
  bob.duration = 0.5f;
  bob.set_enabled(false);
}

// One table-made button. The handler must be a public MenuScene method without parameters or
// result; one that needs an argument has to be wrapped in such a method first.
struct MenuButton {
  std::string_view parent;  // under "UserInterface"
  std::string_view name;
  std::string_view sprite;
  // Offset from the parent. The four corner objects are given no position of their own, so the
  // corner groups buttons but does not place them: the scroll arrows stand at x -600 and 600, both
  // under "BottomRight".
  Vec3 position;
  void (MenuScene::*handler)();
};

// The menu buttons and the handler each is bound to.
constexpr std::array<MenuButton, 26> kMenuButtons = {{
    {"TopLeft", "Option", "option_button", {-580, 300, 0}, &MenuScene::ButtonOption},
    {"TopLeft", "FreeDia", "offer_01", {-480, 300, 0}, &MenuScene::ButtonFreeGamble},
    {"TopLeft", "HistoryGiftbox", "history_giftbox", {-380, 300, 0}, &MenuScene::ButtonHistoryGiftbox},
    {"TopLeft", "OfferWall", "offer_wall", {-280, 300, 0}, &MenuScene::ButtonOfferWall},
    {"TopLeft", "PpokiAd", "ad_view_full_en", {-180, 300, 0}, &MenuScene::ButtonPpokiAd},
    {"TopLeft", "Language", "language_button", {-580, 200, 0}, &MenuScene::ButtonLanguageList},
    {"TopLeft", "DeviceChange", "device_change", {-480, 200, 0}, &MenuScene::ButtonDeviceChange},
    {"TopRight", "Events", "events_button", {200, 200, 0}, &MenuScene::ButtonEventsMessage},
    {"TopRight", "Invite", "invite_button", {300, 200, 0}, &MenuScene::ButtonFriends},
    {"BottomLeft", "Giftbox", "gift_box_icon98x98", {-580, -300, 0}, &MenuScene::ButtonGiftbox},
    {"BottomLeft", "Gamble", "gamble_button", {-480, -300, 0}, &MenuScene::ButtonGamble},
    {"BottomLeft", "FreeItem", "gift_box_icon98x98", {-380, -300, 0}, &MenuScene::ButtonFreeItem},
    {"BottomLeft", "Characters", "characters_button", {-280, -300, 0}, &MenuScene::ButtonUpgradeWindowWithCharacter},
    {"BottomLeft", "ItemShop", "item_shop_button", {-180, -300, 0}, &MenuScene::ButtonUpgradeWindow},
    {"BottomLeft", "Mailbox", "mailbox_button", {-80, -300, 0}, &MenuScene::ButtonMailbox},
    {"BottomLeft", "Pet", "pet_button", {20, -300, 0}, &MenuScene::ButtonUpgradePet},
    {"BottomRight", "GrandOpen", "grand_open", {180, -300, 0}, &MenuScene::AppOpenBonus},
    {"BottomRight", "Ranking", "ranking", {280, -300, 0}, &MenuScene::ButtonRankingBoard},
    {"BottomRight", "RankingLocked", "ranking_lock", {280, -300, 0}, &MenuScene::ButtonRankingLocked},
    {"BottomRight", "MissionList", "mission_list_button", {380, -300, 0}, &MenuScene::ButtonMissionListBoard},
    {"BottomRight", "ItemShopTab", "item_shop_tab", {480, -300, 0}, &MenuScene::ButtonItemShop},
    {"BottomRight", "UnlockStage", "unlock_stage", {580, -300, 0}, &MenuScene::ButtonUnlockStage},
    {"BottomRight", "ScrollLeft", "scroll_left", {-600, 0, 0}, &MenuScene::ButtonScrollLeft},
    {"BottomRight", "ScrollRight", "scroll_right", {600, 0, 0}, &MenuScene::ButtonScrollRight},
    {"BottomRight", "ScrollLeftEnd", "scroll_left_end", {-600, -80, 0}, &MenuScene::ButtonScrollLeftEnd},
    {"BottomRight", "ScrollRightEnd", "scroll_right_end", {600, -80, 0}, &MenuScene::ButtonScrollRightEnd},
}};

// Builds the corners, the status bar, the table-made buttons and then their extras. The button
// loop has to come before the loops below it, which look the buttons up by path.
void BuildUserInterface(SceneObject& root, MenuScene& menu) {
  SceneObject& ui = Child(root, "UserInterface");
  SceneObject& top_left = Child(ui, "TopLeft");
  SceneObject& top_right = Child(ui, "TopRight");
  SceneObject& bottom_left = Child(ui, "BottomLeft");
  SceneObject& bottom_right = Child(ui, "BottomRight");
  BuildPlayerPanel(top_left);
  SceneObject& treasure = SpriteChild(top_left, "Treasure", "treasure_icon", {60, 60}, {-380, 200, 0});
  LabelChild(treasure, "Label", "0");
  Counter(top_right, "Gold", "gold_bar", {200, 320, 0});
  Counter(top_right, "Cash", "cash_bar", {400, 320, 0});
  Counter(top_right, "Ticket", "ticket_bar", {580, 320, 0});
  SceneObject& heart = ButtonChild(top_right, "Heart", "heart_bar", {120, 50}, {0, 320, 0});
  LabelChild(heart, "Label", "0");
  SceneObject& message = SpriteChild(top_right, "GameMessage", "game_message_bg", {500, 40}, {200, 260, 0});
  LabelChild(message, "Label");
  // Whatever is not one of the three tested names falls through to "BottomRight", so a misspelt
  // parent in kMenuButtons gives no error and the button lands there.
  auto parent_of = [&](std::string_view name) -> SceneObject& {
    if (name == "TopLeft") return top_left;
    if (name == "TopRight") return top_right;
    if (name == "BottomLeft") return bottom_left;
    return bottom_right;
  };
  // Each button's callback copies this reference, not the raw menu, so that a press after the menu
  // has gone is ignored.
  engine::Ref<MenuScene> self = menu.ref_as<MenuScene>();
  // "Ranking" and "RankingLocked" are both created at the same position, so they overlap until one
  // of them is hidden.
  for (const MenuButton& b : kMenuButtons) {
    SceneObject& o = ButtonChild(parent_of(b.parent), std::string(b.name), std::string(b.sprite), {96, 96}, b.position,
                                 [self, handler = b.handler] {
                                   if (MenuScene* m = self.get()) (m->*handler)();
                                 });
    (void)o;
  }
  // These paths must match the parent and name of rows in kMenuButtons: the result of Find is
  // dereferenced without a check. Renaming a row means changing it in the loops here too.
  for (std::string_view path : {"TopLeft/FreeDia", "BottomLeft/FreeItem"}) {
    SceneObject& button = *ui.Find(path);
    LabelChild(button, "LabelTimer", {}, {0, -40, 0});
    SpriteChild(button, "New", "new_badge", {40, 40}, {30, 30, 0});
  }
  for (std::string_view path : {"TopRight/Events", "BottomLeft/Characters", "BottomLeft/ItemShop", "BottomLeft/Pet",
                                "BottomRight/MissionList"})
    SpriteChild(*ui.Find(path), "New", "new_badge", {40, 40}, {30, 30, 0});
  for (std::string_view path : {"BottomRight/Ranking", "BottomRight/RankingLocked"})
    SpriteChild(*ui.Find(path), "Treasure", "treasure_icon", {40, 40}, {-30, 30, 0});
  // Bobbing reads the position that the button loop has already set, so these calls cannot move
  // ahead of it.
  for (std::string_view path : {"BottomLeft/Giftbox", "BottomLeft/Gamble"}) {
    SceneObject& button = *ui.Find(path);
    LabelChild(button, "LabelCount", {}, {30, 30, 0});
    Bobbing(button);
  }
  // A second object named "Screen", separate from the fade under "NotificationPanel"; look either
  // up by its path, not by its bare name.
  SceneObject& dimmer = SpriteChild(ui, "Screen", "black", {1280, 720});
  // The tween below is disabled and does not set the alpha yet, so the cover is made clear by
  // hand; otherwise the black sprite would hide the menu from the start.
  dimmer.GetComponent<engine::ui::Sprite>()->set_alpha(0.0f);
  dimmer.GetComponent<engine::ui::Sprite>()->set_depth(50);
  auto& dim = dimmer.AddComponent<engine::ui::TweenAlpha>();
  dim.from = 0.0f;
  // Stops at 0.6, so what lies beneath stays visible but darkened.
  dim.to = 0.6f;
  dim.duration = 0.25f;
  dim.set_enabled(false);
}

// Creates the popup branch in a fixed order: camera, blocker, one object per table row, then the
// dialog boxes and the spinner.
void BuildPopups(SceneObject& root) {
  SceneObject& popup = Child(root, "Popup");
  // This layer divides the drawing between cameras: "PopupCamera" shows nothing else, and the
  // scene's own camera masks it out. Without it the popups would be drawn by the wrong camera.
  popup.set_layer(engine::Layer("Popup"));
  SceneObject& camera = Child(popup, "PopupCamera");
  camera.AddComponent<engine::Camera>().culling_mask = engine::Layers({"Popup"});
  // Under every popup: while one is up, the popups' camera takes every touch, so that the map and the
  // menu buttons get none. Without a widget and made before the popups, it loses to each of their
  // touch areas.
  SceneObject& blocker = Child(popup, "Blocker");
  blocker.AddComponent<engine::BoxCollider>().size = kWholeScreen;
  blocker.SetActive(false);
  // Each object is switched off before its builder runs, so no popup shows while the scene is
  // being put together. "Panel" is also made first, so a builder can count on finding it. The name
  // comes from PopupObjectName, which keeps it in step with the menu's own mapping from index to
  // name.
  for (const PopupRow& row : kPopupRows) {
    SceneObject& o = Child(popup, std::string(MenuScene::PopupObjectName(row.index)));
    o.SetActive(false);
    Child(o, "Panel");
    row.build(o);
  }
  BuildBoxes(popup);
  SceneObject& spinner = SpriteChild(popup, "_Loading", "loading", {96, 96});
  // Sized to the 1280 by 720 layout, not to the 96 by 96 picture, so touches far from the spinner
  // are held back too.
  spinner.AddComponent<engine::BoxCollider>().size = {1280, 720};  // swallows touches while shown
}

}  // namespace

// Creates the ads object and the complete menu tree in the given world. It does not look for an
// existing scene, so a second call would create a second set of objects.
void BuildMenuScene(engine::World& world) {
  // A separate world object, not a child of the root, so switching the root on or off leaves it
  // alone. It is made first, so it already exists when the menu becomes active.
  SceneObject& ads = world.CreateObject(std::string(AdmobManager::kObjectName));
  ads.AddComponent<AdmobManager>();

  SceneObject& root = world.CreateObject("MenuScene");
  // Inactive until everything is built, so the menu does not come to life before the popups, map
  // and widgets it works with exist.
  root.SetActive(false);
  root.set_tag("GameController");
  root.AddComponent<engine::ui::UIRoot>();
  // Added before the branches because BuildUserInterface needs the component to bind the buttons
  // to.
  MenuScene& menu = root.AddComponent<MenuScene>();
  // The popups come first, so that their camera answers touches before the map's.
  BuildPopups(root);
  SceneObject& camera = Child(root, "Camera");
  // Everything but the popups and the upgrade store window, which have cameras of their own.
  camera.AddComponent<engine::Camera>().culling_mask = ~engine::Layers({"Popup", "StoreWindow"});
  SceneObject& map = Child(root, "MapScrollView");
  BuildStageMap(map);
  BuildUserInterface(root, menu);
  BuildUpgradeStoreWindow(root);
  // Must stay the last step; anything built after it would be added to a menu that is already
  // active.
  root.SetActive(true);
}
