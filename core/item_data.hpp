// The number of consumable item kinds: the size of the player's item counts and the bound of item loops.
#pragma once
#include <string_view>

// Row record of an item kind; the game keeps no table of it.
struct stItemData {
  std::string_view name;
  int price = 0;
  int currency = 0;
  bool auto_equip = false;
  bool bonus_exp = false;
  bool bonus_gold = false;
  int bonus_value = 0;

  constexpr stItemData() = default;
  constexpr stItemData(std::string_view name, int price, int currency, bool auto_equip, bool bonus_exp,
                       bool bonus_gold, int bonus_value)
      : name(name),
        price(price),
        currency(currency),
        auto_equip(auto_equip),
        bonus_exp(bonus_exp),
        bonus_gold(bonus_gold),
        bonus_value(bonus_value) {}
};

class ItemData {
 public:
  ItemData() = delete;

  static constexpr int Count = 18;
};
