// One row of a store tab: icon, limited-offer mark, amount and bonus texts and the store's local price;
// a touch buys the row's product on the tab that holds it.
#pragma once
#include <string>

#include "core/cash_shop_item.hpp"
#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

class CashShopSlot : public engine::Component {
 public:
  enum ShoppingType {
    ShoppingCash = 0,
    ShoppingGold = 1,
    ShoppingCashGold = 2,  // the starter pack
    ShoppingTicket = 3,
    ShoppingItem = 4,
  };

  ShoppingType shoppingType_ = ShoppingCash;
  int index_ = 0;
  engine::Ref<engine::ui::Sprite> icon;
  engine::Ref<engine::ui::Sprite> limited;
  engine::Ref<engine::SceneObject> eventBonus;
  engine::Ref<engine::ui::Label> labelQuantity;
  engine::Ref<engine::ui::Label> labelTotal;
  engine::Ref<engine::ui::Sprite> currency;
  engine::Ref<engine::ui::Label> labelPrice;
  std::string sku_product_id;

  void Init(int index, ShoppingType shoppingType, const CashShopItem& shop_item, bool big_bonus);
  void OnClick();

  void Awake() override;
};
