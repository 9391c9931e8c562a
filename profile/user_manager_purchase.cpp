// What each store product grants when the device holds the record (the server is not asked).
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "profile/user_manager.hpp"

namespace {

// A zero count or a false flag means the product leaves that balance alone, because userPurchase
// skips it.
struct PurchaseGrant {
  std::string_view sku;
  int diamonds;
  int gold;
  int cards;
  bool starter_pack;
  // Count added to each boost item 0 to 9.
  std::array<int, UserManager::MAX_ITEM_ID> items;
};

constexpr std::array<int, UserManager::MAX_ITEM_ID> kNoItems{};

// The columns hold the full amounts granted, and the number in a sku need not match them:
// "cooking.murv.diamond15" grants 17 diamonds. A row may mix kinds: "cooking.murv.ticket3" adds
// 20000 gold and 80 cards. The array size is written out, so a 29th row does not compile until it
// is raised.
constexpr std::array<PurchaseGrant, 28> kPurchaseGrants = {{
    {"cooking.murv.diamond5", 5, 0, 0, false, kNoItems},
    {"cooking.murv.diamond15", 17, 0, 0, false, kNoItems},
    {"cooking.murv.diamond50", 30, 0, 0, false, kNoItems},
    {"cooking.murv.diamond150", 65, 0, 0, false, kNoItems},
    {"cooking.murv.diamond250", 150, 0, 0, false, kNoItems},
    {"cooking.murv.diamond500", 450, 0, 0, false, kNoItems},
    {"cooking.murv.diamond1000", 1000, 0, 0, false, kNoItems},
    {"cooking.murv.gold5", 0, 5000, 0, false, kNoItems},
    {"cooking.murv.gold15", 0, 16000, 0, false, kNoItems},
    {"cooking.murv.gold50", 0, 30000, 0, false, kNoItems},
    {"cooking.murv.gold150", 0, 70000, 0, false, kNoItems},
    {"cooking.murv.gold250", 0, 170000, 0, false, kNoItems},
    {"cooking.murv.gold500", 0, 470000, 0, false, kNoItems},
    {"cooking.murv.start", 70, 70000, 0, true, kNoItems},
    {"cooking.murv.ticket1", 0, 0, 20, false, kNoItems},
    {"cooking.murv.ticket2", 0, 0, 35, false, kNoItems},
    {"cooking.murv.ticket3", 0, 20000, 80, false, kNoItems},
    {"cooking.murv.ticket4", 0, 70000, 250, false, kNoItems},
    {"cooking.murv.ticket5", 0, 120000, 550, false, kNoItems},
    {"cooking.murv.ticket6", 0, 250000, 1200, false, kNoItems},
    {"cooking.murv.item1", 0, 0, 0, false, {0, 0, 0, 10, 0, 10, 0, 0, 0, 0}},
    {"cooking.murv.item2", 0, 0, 0, false, {0, 0, 0, 0, 0, 0, 30, 30, 0, 0}},
    {"cooking.murv.item3", 0, 0, 0, false, {0, 0, 30, 40, 0, 0, 0, 0, 0, 0}},
    {"cooking.murv.item4", 0, 0, 0, false, {30, 0, 20, 0, 0, 0, 0, 0, 0, 0}},
    {"cooking.murv.item5", 0, 0, 0, false, {0, 20, 0, 0, 30, 0, 0, 0, 0, 0}},
    {"cooking.murv.item6", 0, 0, 0, false, {30, 0, 30, 30, 0, 30, 30, 30, 0, 0}},
    {"cooking.murv.item7", 0, 0, 0, false, {35, 35, 35, 35, 35, 35, 35, 35, 0, 0}},
    {"cooking.murv.item8", 0, 0, 0, false, {100, 100, 100, 100, 100, 100, 100, 100, 0, 0}},
}};

}  // namespace

// The sku has to match a row exactly; an unknown one changes nothing. Each call adds the grant
// again, so call it once per purchase. For "cooking.murv.start" it adds 70 diamonds, sets the
// first order to 1 and adds 70000 gold.
void UserManager::userPurchase(std::string_view sku) {
  auto grant = std::find_if(kPurchaseGrants.begin(), kPurchaseGrants.end(),
                            [&](const PurchaseGrant& g) { return g.sku == sku; });
  if (grant == kPurchaseGrants.end()) return;

  // The batch lives until the function returns, so it spans all the writes of one grant.
  engine::PrefsBatch batch(engine::prefs());
  if (grant->diamonds != 0) add_cash(grant->diamonds);
  if (grant->starter_pack) set_first_order(1);
  // set_gold takes the new balance, not a difference, so the current one is read first; tickets
  // work the same way.
  if (grant->gold != 0) set_gold(gold() + grant->gold);
  if (grant->cards != 0) set_upgrade_ticket(upgrade_ticket() + grant->cards);
  // The position in the row is the item id: "cooking.murv.item2" calls AddItemId(6, 30) and
  // AddItemId(7, 30).
  for (int item = 0; item < MAX_ITEM_ID; ++item)
    if (grant->items[item] != 0) AddItemId(item, grant->items[item]);
}
