/*
 * Fills a shop row from a JSON node, or from text that is parsed into one first. Text that is not
 * JSON leaves the row at its defaults and logs only its length.
 */
#include "core/shop_item.hpp"

#include "engine/log.hpp"

ShopItem::ShopItem(const json_util::json& node) { Parse(node); }

ShopItem::ShopItem(std::string_view text) {
  if (auto parsed = json_util::Parse(text)) {
    Parse(*parsed);
  } else {
    engine::Log::Warning("event shop row refused: its text is not JSON (" + std::to_string(text.size()) +
                         " bytes)");
  }
}

bool ShopItem::Parse(const json_util::json& node) {
  productId = json_util::GetInt(node, "productId", 0);
  json_util::ReadInt(node, "price", price);
  json_util::ReadInt(node, "currency", currency);
  if (const auto* sprite = json_util::Find(node, "spriteId")) spriteName = "product" + json_util::AsString(*sprite);
  if (json_util::Has(node, "items")) {
    // Cleared only when the node has "items", so parsing again replaces the list instead of adding
    // to it.
    items.clear();
    for (const auto& element : json_util::GetArray(node, "items")) items.emplace_back(element);
  }
  limited = json_util::GetBool(node, "limited", false);
  return true;
}
