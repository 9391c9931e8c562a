// One row of the event shop that the server's events answer lists (no screen shows these rows).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/json_util.hpp"
#include "core/gift_item.hpp"

class ShopItem {
 public:
  int productId = 0;
  std::string spriteName;  // "product" followed by the row's "spriteId"; empty when it has none
  int price = 0;
  int currency = 0;
  std::vector<GiftItem> items;
  bool limited = false;

  ShopItem() = default;
  explicit ShopItem(const json_util::json& node);
  explicit ShopItem(std::string_view text);

  bool Parse(const json_util::json& node);
};
