/*
 * Runs the four shop tabs (diamonds, gold, items, tickets) on one shared base and builds their
 * objects. tab_ decides which product list, purchase kind and header look a popup uses, so the
 * derived classes add little more than their header clicks. OnEnable checks the network first, and
 * Open and Init do nothing if it failed. Init then fills the grid rows from the list, a purchase
 * goes out by list index, and Update picks up the success flag from the game manager. The builders
 * at the end must use the child names that Awake and SetupShop look up.
 */
#include "frontend/shop_popups.hpp"

#include <string>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/iap_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::SetSpriteName;

void ShopTabPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  // A name that is not found leaves its reference as it was, so a panel lacking one header still
  // wakes up.
  auto find = [&](std::string_view name, engine::Ref<SceneObject>& into) {
    if (SceneObject* o = panel->FindChild(name)) into = o->ref();
  };
  find("Top_Gold", Top_Gold);
  find("Top_Dia", Top_Dia);
  find("Top_Ticket", Top_Ticket);
  find("Top_Item", Top_Item);
  find("CloseButton", CloseButton);
}

// Being offline closes the popup at once and leaves OnEnabled false, which turns the Open and Init
// calls that follow into no-ops. The flag is worked out again each time the popup is enabled.
void ShopTabPopup::OnEnable() {
  if (engine::device().InternetReachable()) {
    OnEnabled = true;
    return;
  }
  OnEnabled = false;
  BasePopup::OnClose();
  if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringNetworkError);
}

void ShopTabPopup::Open(bool ani) {
  if (!OnEnabled) return;
  BasePopup::Open(ani);
}

void ShopTabPopup::Init() {
  if (!OnEnabled) return;
  GameManager* game = GameManager::Instance();
  const std::string lang = (game != nullptr && game->multiLang == GameManager::KOREAN_LANG) ? "_kr" : "_en";
  // Builds names such as "gold_title_en" for the open tab and "diamond_Inactive_en" for the
  // others. Without a game manager the English art is used.
  auto header = [&](std::string_view name, bool open) {
    return std::string(name) + (open ? "_title" : "_Inactive") + lang;
  };
  SetSpriteName(Top_Dia, header("diamond", tab_ == Tab::kDiamond));
  SetSpriteName(Top_Gold, header("gold", tab_ == Tab::kGold));
  SetSpriteName(Top_Ticket, header("recipecard", tab_ == Tab::kTicket));
  SetSpriteName(Top_Item, header("item", tab_ == Tab::kItem));
  SetSpriteName(CloseButton, "tab_close");
  BasePopup::Init();
  selected_ = 0;
  purchasable = true;
  SetupShop();
  if (IAPManager* iap = IAPManager::Instance()) iap->InitZeltoIAP();
}

// Points into the game manager's own list and copies nothing, so the pointer is for use right away
// and not for keeping. Null when there is no game manager.
const std::vector<CashShopItem>* ShopTabPopup::List() const {
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return nullptr;
  switch (tab_) {
    case Tab::kDiamond: return &game->shop_cash;
    case Tab::kGold: return &game->shop_gold;
    case Tab::kItem: return &game->shop_item;
    case Tab::kTicket: return &game->shop_ticket;
  }
  return nullptr;
}

int ShopTabPopup::Kind() const {
  switch (tab_) {
    case Tab::kDiamond: return IAPManager::BUY_CASH;
    case Tab::kGold: return IAPManager::BUY_GOLD;
    case Tab::kItem: return IAPManager::BUY_ITEM;
    case Tab::kTicket: return IAPManager::BUY_TICKET;
  }
  return IAPManager::BUY_CASH;
}

// Entries fill the grid's children in order. The row number and the list index are counted apart,
// because the first entry can be left out: with first_order above 0 on the diamond tab, row 0
// shows entry 1, row 1 shows entry 2, and so on. A list longer than the grid is cut off with a
// warning, and rows left over are hidden.
void ShopTabPopup::SetupShop() {
  SceneObject* panel = panel_.get();
  SceneObject* grid = panel != nullptr ? panel->Find("ScrollView/Grid") : nullptr;
  const std::vector<CashShopItem>* list = List();
  if (grid == nullptr || list == nullptr) return;
  std::vector<SceneObject*> rows;
  for (SceneObject* child : grid->children()) rows.push_back(child);
  UserManager* user = UserManager::Instance();
  const bool starter_tab = tab_ == Tab::kDiamond || tab_ == Tab::kGold;
  // Entry 0 of the diamond and gold lists is a starter offer, dropped once first_order is above 0.
  // With no user manager it stays in.
  const std::size_t first = (starter_tab && user != nullptr && user->first_order() > 0) ? 1 : 0;
  std::size_t next = 0;
  for (std::size_t i = first; i < list->size(); ++i) {
    if (next >= rows.size()) {
      engine::Log::Warning("ShopPopup: the list has " + std::to_string(list->size()) + " rows, the grid holds " +
                           std::to_string(rows.size()) + "; the rest are not shown");
      break;
    }
    if (tab_ == Tab::kItem) engine::Log::Info("Count : " + std::to_string(i) + " All = " + std::to_string(list->size()));
    CashShopSlot::ShoppingType type = CashShopSlot::ShoppingItem;
    bool big_bonus = false;
    switch (tab_) {
      case Tab::kDiamond: type = CashShopSlot::ShoppingCash; break;
      case Tab::kGold: type = CashShopSlot::ShoppingGold; break;
      case Tab::kItem: type = CashShopSlot::ShoppingItem; break;
      case Tab::kTicket: type = CashShopSlot::ShoppingTicket; break;
    }
    // Reached with i at 0 only while the starter offer is still in the list; it gets its own slot
    // type and the big bonus look.
    if (starter_tab && i == 0) {
      type = CashShopSlot::ShoppingCashGold;
      big_bonus = true;
    }
    SceneObject* row = rows[next++];
    // An earlier, shorter layout may have hidden this row.
    row->SetActive(true);
    // The slot is given the list index i and not its row number, so that an index handed back to
    // Purchase picks the same entry even when entry 0 was skipped.
    if (auto* slot = row->GetComponent<CashShopSlot>()) slot->Init(static_cast<int>(i), type, (*list)[i], big_bonus);
  }
  for (; next < rows.size(); ++next) rows[next]->SetActive(false);
}

// The network is checked again here, as it can drop while the tab is open. Both refusals show a
// message and leave before selected_ changes or the purchase manager is called.
void ShopTabPopup::Purchase(int index) {
  MenuScene* menu = menuScene_.get();
  if (!engine::device().InternetReachable()) {
    if (menu != nullptr) menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  if (!purchasable) {
    if (menu != nullptr) {
      menu->ShowLoading(false);
      menu->MessageBox(StringData::kStringBillingNotSupported);
    }
    return;
  }
  if (menu != nullptr) menu->ShowLoading(true);
  selected_ = index;
  const std::vector<CashShopItem>* list = List();
  // The sku is looked up for the log line only, with the index checked against the list; the
  // purchase manager works from the kind and the index.
  const std::string sku = (list != nullptr && index >= 0 && static_cast<std::size_t>(index) < list->size())
                              ? (*list)[static_cast<std::size_t>(index)].sku
                              : std::string();
  engine::Log::Info("구매 sku : " + sku);
  if (IAPManager* iap = IAPManager::Instance()) iap->Purchase(Kind(), index);
  // The loading cover comes down as soon as the call returns. The result is not read from the
  // call: success arrives through successfulBuy, which Update handles.
  if (menu != nullptr) menu->ShowLoading(false);
  GameManager* game = GameManager::Instance();
  engine::Log::Info(std::string("successfulBuy = ") + (game != nullptr && game->successfulBuy ? "true" : "false"));
}

void ShopTabPopup::Update() {
  GameManager* game = GameManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (game != nullptr && game->successfulBuy) {
    // Cleared before the message is shown, so one purchase gives one message and not one per
    // frame. The flag lives in the game manager and is shared by the tabs: whichever updates first
    // takes it.
    game->successfulBuy = false;
    if (menu != nullptr) menu->MessageBox(StringData::kStringPurchaseDiamond);
  }
  // The back key going down closes the tab when it is the topmost popup and no box took the key.
  if (engine::input().BackPressed() && (menu == nullptr || (!menu->BackKeyTaken() && menu->IsTopmostPopup(gameObject()))))
    ButtonClose();
}

// Ignored while the popup is not touchable, which also keeps the click sound from playing. The old
// tab is switched off directly and not through ButtonClose, and this happens even when there is no
// menu to open the next one.
void ShopTabPopup::SwitchTo(int popup_index) {
  if (!IsTouchable()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  if (MenuScene* menu = menuScene_.get()) menu->Popup(static_cast<MenuScene::PopupIndex>(popup_index), false);
  gameObject().SetActive(false);
}

// Each tab class has handlers for the three other tabs and none for its own.
void DiamondPopup::TabGold() { SwitchTo(menu::kPopupGold); }
void DiamondPopup::TabTicket() { SwitchTo(menu::kPopupTicket); }
void DiamondPopup::TabItemShop() { SwitchTo(menu::kPopupItemShop); }
void GoldPopup::TabDiamond() { SwitchTo(menu::kPopupDiamond); }
void GoldPopup::TabTicket() { SwitchTo(menu::kPopupTicket); }
void GoldPopup::TabItemShop() { SwitchTo(menu::kPopupItemShop); }
void ItemShopPopup::TabDiamond() { SwitchTo(menu::kPopupDiamond); }
void ItemShopPopup::TabTicket() { SwitchTo(menu::kPopupTicket); }
void ItemShopPopup::TabGold() { SwitchTo(menu::kPopupGold); }
void TicketPopup::TabDiamond() { SwitchTo(menu::kPopupDiamond); }
void TicketPopup::TabGold() { SwitchTo(menu::kPopupGold); }
void TicketPopup::TabItemShop() { SwitchTo(menu::kPopupItemShop); }

// ---------------------------------------------------------------- scene data

#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"

namespace {

// The rows are 100 high and 110 apart, leaving a gap of 10: row 2 sits at y -220. The texts and
// art set here are placeholders in the template sense, with the slot's data coming later through
// CashShopSlot::Init.
void BuildRow(SceneObject& grid, int k) {
  using namespace scene_build;
  SceneObject& row = Child(grid, "Row" + std::to_string(k), {0, -110.0f * static_cast<float>(k), 0});
  row.AddComponent<engine::BoxCollider>().size = {560, 100};
  auto& button = row.AddComponent<engine::ui::Button>();
  row.AddComponent<engine::ui::DragScrollView>();
  SpriteChild(row, "Background", "shop_slot_bg", {560, 100});
  SpriteChild(row, "Icon", "product0", {90, 90}, {-220, 0, 0});
  SpriteChild(row, "Limited", "limited", {80, 40}, {-240, 30, 0});
  Child(row, "EventBonus", {-140, 30, 0});
  LabelChild(row, "Quantity", {}, {-40, 20, 0});
  LabelChild(row, "Total", {}, {-40, -20, 0});
  SpriteChild(row, "Currency", "KRW", {30, 30}, {160, 0, 0});
  LabelChild(row, "Price", "BUY", {210, 0, 0});
  // The slot belongs on the row object itself, where SetupShop looks for it; on a child it would
  // be missed and the row would stay unfilled.
  CashShopSlot& slot = row.AddComponent<CashShopSlot>();
  button.AddListener([self = slot.ref_as<CashShopSlot>()] {
    if (CashShopSlot* s = self.get()) s->OnClick();
  });
}

template <typename T>
T& BuildTab(SceneObject& popup) {
  using namespace scene_build;
  // `popup` must already have a child named "Panel"; the result is used without a check.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "shop_bg", {640, 680});
  SpriteChild(panel, "Top_Dia", "diamond_Inactive_en", {150, 70}, {-225, 300, 0});
  SpriteChild(panel, "Top_Gold", "gold_Inactive_en", {150, 70}, {-75, 300, 0});
  SpriteChild(panel, "Top_Item", "item_Inactive_en", {150, 70}, {75, 300, 0});
  SpriteChild(panel, "Top_Ticket", "recipecard_Inactive_en", {150, 70}, {225, 300, 0});
  SceneObject& view = Child(panel, "ScrollView", {0, 200, 0});
  auto& clip = view.AddComponent<engine::ui::Panel>();
  clip.set_clipping(engine::ui::Panel::Clipping::SoftClip);
  clip.SetClipRegion({0, -250}, {580, 520});
  view.AddComponent<engine::ui::ScrollView>().movement = engine::ui::ScrollView::Movement::Vertical;
  // SetupShop reaches the rows by the path "ScrollView/Grid" and treats every child of the grid as
  // a row, so nothing else may be put under it.
  SceneObject& grid = Child(view, "Grid");
  for (int k = 0; k < kShopGridRows; ++k) BuildRow(grid, k);
  SceneObject& close = ButtonChild(panel, "CloseButton", "tab_close", {80, 80}, {300, 320, 0});
  // Added after the panel's children, so that Awake finds the headers and the close button
  // whenever it runs.
  T& tab = popup.AddComponent<T>();
  OnClick(close, [self = tab.template ref_as<T>()] {
    if (T* p = self.get()) p->ButtonClose();
  });
  return tab;
}

// A header touch area that switches to another tab.
template <typename T>
void HeaderButton(T& tab, std::string_view header, void (T::*handler)()) {
  using namespace scene_build;
  SceneObject* panel = tab.gameObject().FindChild("Panel");
  SceneObject* h = panel != nullptr ? panel->FindChild(header) : nullptr;
  if (h == nullptr) return;
  h->template AddComponent<engine::BoxCollider>().size = {150, 70};
  // The header is a bare sprite until now: it needs the collider to be touched and the button for
  // OnClick to attach the handler to.
  h->template AddComponent<engine::ui::Button>();
  OnClick(*h, [self = tab.template ref_as<T>(), handler] {
    if (T* p = self.get()) (p->*handler)();
  });
}

}  // namespace

// This builder and the three below wire every header but the tab's own, which stays a plain
// sprite, so a tap on the open tab does not switch.
void BuildDiamondPopup(SceneObject& popup) {
  DiamondPopup& tab = BuildTab<DiamondPopup>(popup);
  HeaderButton(tab, "Top_Gold", &DiamondPopup::TabGold);
  HeaderButton(tab, "Top_Ticket", &DiamondPopup::TabTicket);
  HeaderButton(tab, "Top_Item", &DiamondPopup::TabItemShop);
}

void BuildGoldPopup(SceneObject& popup) {
  GoldPopup& tab = BuildTab<GoldPopup>(popup);
  HeaderButton(tab, "Top_Dia", &GoldPopup::TabDiamond);
  HeaderButton(tab, "Top_Ticket", &GoldPopup::TabTicket);
  HeaderButton(tab, "Top_Item", &GoldPopup::TabItemShop);
}

void BuildItemShopPopup(SceneObject& popup) {
  ItemShopPopup& tab = BuildTab<ItemShopPopup>(popup);
  HeaderButton(tab, "Top_Dia", &ItemShopPopup::TabDiamond);
  HeaderButton(tab, "Top_Ticket", &ItemShopPopup::TabTicket);
  HeaderButton(tab, "Top_Gold", &ItemShopPopup::TabGold);
}

void BuildTicketPopup(SceneObject& popup) {
  TicketPopup& tab = BuildTab<TicketPopup>(popup);
  HeaderButton(tab, "Top_Dia", &TicketPopup::TabDiamond);
  HeaderButton(tab, "Top_Gold", &TicketPopup::TabGold);
  HeaderButton(tab, "Top_Item", &TicketPopup::TabItemShop);
}
