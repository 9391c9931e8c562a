/*
 * Fills one row of a store tab from a catalogue item and turns a click on the row into a purchase.
 * Awake finds the row's children by name, Init writes their sprites and texts and keeps the item's
 * index and kind, and OnClick uses those two to find the enclosing tab and call its Purchase.
 * Awake has to run before Init, which skips every child whose ref is still empty.
 */
#include "frontend/cash_shop_slot.hpp"

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "screens/scene_build.hpp"
#include "frontend/shop_popups.hpp"
#include "profile/iap_manager.hpp"

using engine::SceneObject;

namespace {

bool Korean() {
  GameManager* game = GameManager::Instance();
  return game != nullptr && game->multiLang == GameManager::KOREAN_LANG;
}

void SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
  if (engine::ui::Label* l = label.get()) l->set_text(std::move(text));
}

// Item-set texts exist for sets 0 to 7 only; any other number from the catalogue names no text.
constexpr int kItemSets = 8;

// The set number is added to the first ID, so the eight IDs behind it must be consecutive: set 3
// from kString_Item_Set_0 gives the fourth name. The range check keeps other numbers from reaching
// an unrelated string and returns an empty text instead.
std::string ItemSetText(GameStringData::ID first, int set) {
  if (set < 0 || set >= kItemSets) {
    engine::Log::Warning("CashShopSlot: item set " + std::to_string(set) + " has no text");
    return {};
  }
  return GameManager::GetGameString(static_cast<GameStringData::ID>(first + set));
}

std::string LineBreaks(std::string text) {
  // Replaces the two characters backslash and n with one real line break. The break then stands at
  // the found position, so the search goes on one behind it: in a\nb the match is at 1 and the
  // next search starts at 2.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace

void CashShopSlot::Awake() {
  SceneObject& row = gameObject();
  icon = scene_build::ComponentAtPath<engine::ui::Sprite>(&row, "Icon");
  limited = scene_build::ComponentAtPath<engine::ui::Sprite>(&row, "Limited");
  if (SceneObject* o = row.FindChild("EventBonus")) eventBonus = o->ref();
  labelQuantity = scene_build::ComponentAtPath<engine::ui::Label>(&row, "Quantity");
  labelTotal = scene_build::ComponentAtPath<engine::ui::Label>(&row, "Total");
  currency = scene_build::ComponentAtPath<engine::ui::Sprite>(&row, "Currency");
  labelPrice = scene_build::ComponentAtPath<engine::ui::Label>(&row, "Price");
}

void CashShopSlot::Init(int index, ShoppingType shoppingType, const CashShopItem& shop_item, bool big_bonus) {
  const bool korean = Korean();
  if (engine::ui::Sprite* mark = limited.get()) mark->set_spriteName(korean ? "limited" : "en_limited");
  sku_product_id = shop_item.sku;
  shoppingType_ = shoppingType;
  index_ = index;
  if (engine::ui::Sprite* i = icon.get()) {
    i->set_spriteName("product" + std::to_string(shop_item.productId));
    i->MakePixelPerfect();
  }
  // A row is marked when its own item is limited or when the caller asks for the mark through
  // big_bonus.
  if (engine::ui::Sprite* mark = limited.get()) mark->gameObject().SetActive(big_bonus || shop_item.limited);
  if (SceneObject* e = eventBonus.get()) e->SetActive(false);

  const std::string quantity = BWK::ToCommaString(shop_item.quantity);
  const std::string dia = GameManager::GetGameString(GameStringData::kString_Shop_Dia);
  const std::string gold = GameManager::GetGameString(GameStringData::kString_Shop_Gold);
  switch (shoppingType) {
    case ShoppingCash: SetText(labelQuantity, dia + " " + quantity + (korean ? "개" : "")); break;
    case ShoppingGold: SetText(labelQuantity, quantity + gold); break;
    case ShoppingCashGold: SetText(labelQuantity, dia + " " + quantity); break;
    case ShoppingTicket:
      SetText(labelQuantity, quantity + " " + GameManager::GetGameString(GameStringData::kString_Shop_Card));
      break;
    case ShoppingItem:
      // For item sets the quantity field holds the set number, not an amount; it picks the name
      // here and the detail text in the second switch.
      SetText(labelQuantity, ItemSetText(GameStringData::kString_Item_Set_0, shop_item.quantity));
      break;
  }

  switch (shoppingType) {
    case ShoppingCash:
    case ShoppingGold: {
      // Summed wide: the three amounts come from the catalogue.
      const long long sum = static_cast<long long>(shop_item.quantity) + shop_item.bonus + shop_item.event_bonus;
      const bool shown = sum > 0;
      if (engine::ui::Label* l = labelTotal.get()) {
        l->gameObject().SetActive(shown);
        // The sum is capped before it is narrowed to int: 2,000,000,000 plus a bonus of
        // 500,000,000 shows as 2,147,483,647 instead of wrapping.
        if (shown) l->set_text("* " + BWK::ToCommaString(static_cast<int>(std::min<long long>(sum, INT32_MAX))) + " *");
      }
      break;
    }
    case ShoppingCashGold:
    case ShoppingTicket:
      // The bonus of these two kinds is shown as gold. Without one the text is emptied, so a
      // reused row keeps nothing from its previous item.
      SetText(labelTotal, shop_item.bonus > 0 ? BWK::ToCommaString(shop_item.bonus) + " " + gold : std::string());
      break;
    case ShoppingItem:
      SetText(labelTotal, LineBreaks(ItemSetText(GameStringData::kString_Item_Set_Detail_0, shop_item.quantity)));
      break;
  }

  if (engine::ui::Sprite* c = currency.get()) {
    c->set_spriteName(shop_item.currency);
    c->gameObject().SetActive(false);
  }
  // Stands as the price until a better one is known: it stays when the device is offline, when
  // there is no IAPManager, or when the product has no entry in priceString.
  SetText(labelPrice, "BUY");
  if (engine::device().InternetReachable())
    if (IAPManager* iap = IAPManager::Instance()) {
      auto it = iap->priceString.find(sku_product_id);
      if (it != iap->priceString.end()) SetText(labelPrice, it->second);
    }
  if (engine::ui::Sprite* c = currency.get()) c->MakePixelPerfect();
}

void CashShopSlot::OnClick() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // Climbs from the row's parent to the root and returns the nearest component of the requested
  // tab type, or null when no ancestor has one.
  auto holder = [this]<typename T>() -> T* {
    for (SceneObject* o = gameObject().parent(); o != nullptr; o = o->parent())
      if (T* tab = o->GetComponent<T>()) return tab;
    return nullptr;
  };
  ShopTabPopup* tab = nullptr;
  switch (shoppingType_) {
    case ShoppingCash: tab = holder.operator()<DiamondPopup>(); break;
    case ShoppingGold: tab = holder.operator()<GoldPopup>(); break;
    // This kind may lie in either of two tabs, so the gold tab is tried when no diamond tab
    // encloses the row.
    case ShoppingCashGold:
      tab = holder.operator()<DiamondPopup>();
      if (tab == nullptr) tab = holder.operator()<GoldPopup>();
      break;
    case ShoppingTicket: tab = holder.operator()<TicketPopup>(); break;
    case ShoppingItem: tab = holder.operator()<ItemShopPopup>(); break;
  }
  if (tab == nullptr) {
    engine::Log::Warning("CashShopSlot: the row lies in no tab of its kind");
    return;
  }
  tab->Purchase(index_);
}
