// One row of a shop tab (diamonds, gold, cards, item sets), as the shop catalogue describes it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/json_util.hpp"
#include "core/currency.hpp"
#include "core/gift_item.hpp"

class CashShopItem {
 public:
  int productId = 0;  // the row's icon is "product" followed by this number
  float price = 0;
  int currency2 = Currency::kCash;  // a Currency kind
  int quantity = 1;
  int bonus = 0;
  int event_bonus = 0;
  std::vector<GiftItem> items;
  bool limited = false;
  std::string sku;                // the store product id
  std::string currency = "KRW";  // currency code of the price text

  CashShopItem() = default;
  // Rows are read leniently and never refused: a key of the wrong type reads by the JSON rules.
  explicit CashShopItem(const json_util::json& node);
  // Text that is not JSON gives a row of defaults (logged).
  explicit CashShopItem(std::string_view text);

  bool Parse(const json_util::json& node);
};
