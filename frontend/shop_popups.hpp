// The store window's four tabs (diamonds, gold, item sets, recipe cards): each lists one list of the shop
// catalogue as CashShopSlot rows and starts a store purchase when a row is touched. A tab that finds the
// device offline when it is activated closes itself with the network message.
#pragma once
#include <string_view>
#include <vector>

#include "core/cash_shop_item.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/cash_shop_slot.hpp"

// What the four tabs share; each tab names its list, its purchase kind, its row types and its header.
class ShopTabPopup : public BasePopup {
 public:
  int selected_ = 0;
  bool purchasable = false;
  engine::Ref<engine::SceneObject> Top_Gold;
  engine::Ref<engine::SceneObject> Top_Dia;
  engine::Ref<engine::SceneObject> Top_Ticket;
  engine::Ref<engine::SceneObject> Top_Item;
  engine::Ref<engine::SceneObject> CloseButton;
  bool OnEnabled = false;

  void Init() override;
  // An offline activation has closed the tab already: there is nothing to open.
  void Open(bool ani) override;
  void SetupShop();
  void Purchase(int index);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 protected:
  enum class Tab { kDiamond, kGold, kItem, kTicket };
  explicit ShopTabPopup(Tab tab) : tab_(tab) {}
  // Activates another tab in place (no slide) and deactivates this one; the dimming stays.
  void SwitchTo(int popup_index);

 private:
  const std::vector<CashShopItem>* List() const;
  int Kind() const;
  Tab tab_;
};

class DiamondPopup : public ShopTabPopup {
 public:
  DiamondPopup() : ShopTabPopup(Tab::kDiamond) {}
  void Init() override { ShopTabPopup::Init(); }
  void TabGold();
  void TabTicket();
  void TabItemShop();
};

class GoldPopup : public ShopTabPopup {
 public:
  GoldPopup() : ShopTabPopup(Tab::kGold) {}
  void Init() override { ShopTabPopup::Init(); }
  void TabDiamond();
  void TabTicket();
  void TabItemShop();
};

class ItemShopPopup : public ShopTabPopup {
 public:
  ItemShopPopup() : ShopTabPopup(Tab::kItem) {}
  void Init() override { ShopTabPopup::Init(); }
  void TabDiamond();
  void TabTicket();
  void TabGold();
};

class TicketPopup : public ShopTabPopup {
 public:
  TicketPopup() : ShopTabPopup(Tab::kTicket) {}
  void Init() override { ShopTabPopup::Init(); }
  void TabDiamond();
  void TabGold();
  void TabItemShop();
};

// Rows each tab's grid holds; a longer list stops at the last row with a warning.
inline constexpr int kShopGridRows = 10;

// The popup objects at their menu indices: panel content and the tab's class.
void BuildDiamondPopup(engine::SceneObject& popup);
void BuildGoldPopup(engine::SceneObject& popup);
void BuildItemShopPopup(engine::SceneObject& popup);
void BuildTicketPopup(engine::SceneObject& popup);
