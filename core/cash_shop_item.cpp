/*
 * Fills a shop row from a JSON node, or from text that is parsed first and then takes the same
 * path through Parse.
 */
#include "core/cash_shop_item.hpp"

#include "engine/log.hpp"

CashShopItem::CashShopItem(const json_util::json& node) { Parse(node); }

CashShopItem::CashShopItem(std::string_view text) {
  // On a parse failure Parse is not reached, so the member initialisers stand.
  if (auto parsed = json_util::Parse(text)) {
    Parse(*parsed);
  } else {
    engine::Log::Warning("shop row refused: its text is not JSON (" + std::to_string(text.size()) + " bytes)");
  }
}

bool CashShopItem::Parse(const json_util::json& node) {
  productId = json_util::GetInt(node, "productId", 0);
  price = json_util::GetFloat(node, "price", 0);
  // "currency" serves twice: as a number it is the currency kind, as text the code of the price.
  currency2 = json_util::GetInt(node, "currency", Currency::kCash);
  quantity = json_util::GetInt(node, "quantity", 1);
  bonus = json_util::GetInt(node, "bonus", 0);
  json_util::ReadInt(node, "event_bonus", event_bonus);
  // The list is replaced only when the key is present; parsing again without "items" keeps the
  // earlier gifts.
  if (json_util::Has(node, "items")) {
    items.clear();
    for (const auto& element : json_util::GetArray(node, "items")) items.emplace_back(element);
  }
  limited = json_util::GetBool(node, "limited", false);
  json_util::ReadString(node, "sku", sku);
  json_util::ReadString(node, "currency", currency);
  return true;
}
