// The shop catalogue, the events answer and the roulette lists as the game state holds them, and the
// catalogue resource checked against the store products and what buying each one grants.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "core/cash_shop_item.hpp"
#include "core/constants.hpp"
#include "core/game_string_data.hpp"
#include "core/game_manager.hpp"
#include "core/shop_item.hpp"
#include "engine/world.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using json = json_util::json;

// Follows the shop data from JSON to the goods a purchase grants. Single rows are parsed first,
// without the fixture, and then whole answers go through Parse3, Parse2 and ParseGambleList into
// the lists of the GameManager singleton. The last two tests load the catalogue resource, buy its
// rows through the UserManager singleton and compare what was promised with what arrived. Fixture
// tests keep the Harness alive throughout, and Row builds a row that has nothing but a sku.
class ShopCatalogueTest : public ::testing::Test {
 protected:
  GameManager& gm() { return *Singleton<GameManager>::Instance(); }
  static json Row(const std::string& sku) { return json{{"sku", sku}}; }
  Harness h;
};

TEST(ShopRowTest, CashShopItemReadsEachKeyOrItsDefault) {
  struct Case {
    const char* name;
    json row;
    int currency2;
    std::string currency;
    int quantity;
    float price;
  };
  // One "currency" key feeds two fields. The number 2 gives currency2 2 and the text "2", the code
  // "USD" gives 0 and "USD", and an absent key gives 1 and "KRW". An unreadable quantity becomes
  // 0, unlike an absent one, which becomes 1.
  const Case cases[] = {
      {"absent keys", json::object(), 1, "KRW", 1, 0},
      {"currency as a number", {{"currency", 2}, {"quantity", 5}, {"price", 1200}}, 2, "2", 5, 1200},
      {"currency as a code", {{"currency", "USD"}, {"price", 0.99}}, 0, "USD", 1, 0.99f},
      {"wrong types read leniently", {{"quantity", "many"}, {"price", "cheap"}}, 1, "KRW", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CashShopItem item(c.row);
    EXPECT_EQ(item.currency2, c.currency2);
    EXPECT_EQ(item.currency, c.currency);
    EXPECT_EQ(item.quantity, c.quantity);
    EXPECT_FLOAT_EQ(item.price, c.price);
  }
}

TEST(ShopRowTest, CashShopItemFieldsAndRewards) {
  CashShopItem item(json{{"productId", 7},
                         {"bonus", 100},
                         {"event_bonus", 20},
                         {"limited", true},
                         {"sku", "cooking.murv.gold5"},
                         {"items", json::array({{{"type", "item"}, {"value", 3}, {"quantity", 10}}, {{"type", "gold"}}})}});
  EXPECT_EQ(item.productId, 7);
  EXPECT_EQ(item.bonus, 100);
  EXPECT_EQ(item.event_bonus, 20);
  EXPECT_TRUE(item.limited);
  EXPECT_EQ(item.sku, "cooking.murv.gold5");
  ASSERT_EQ(item.items.size(), 2u);
  EXPECT_TRUE(item.items[0].Is("item"));
  EXPECT_EQ(item.items[0].quantity, 10);
  // An incomplete reward is kept as one with no kind rather than dropped.
  EXPECT_FALSE(item.items[1].type.has_value());

  // Re-reading a row without "items", "sku" or "event_bonus" keeps what those held.
  item.Parse(json{{"quantity", 3}});
  EXPECT_EQ(item.items.size(), 2u);
  EXPECT_EQ(item.sku, "cooking.murv.gold5");
  EXPECT_EQ(item.event_bonus, 20);
  // Unlike the three fields checked above, bonus and limited go back to 0 and false when the new
  // row leaves them out.
  EXPECT_EQ(item.bonus, 0);
  EXPECT_FALSE(item.limited);

  // The string_view picks the constructor that takes unparsed text instead of a parsed row.
  CashShopItem from_text(std::string_view(R"({"quantity": 4})"));
  EXPECT_EQ(from_text.quantity, 4);
  // Text that does not parse leaves an item with its default values rather than raising an error.
  CashShopItem broken(std::string_view("{not json"));
  EXPECT_EQ(broken.quantity, 1);
  EXPECT_EQ(broken.currency, "KRW");
}

TEST(ShopRowTest, ShopItemNamesItsSpriteOnlyWhenGivenOne) {
  ShopItem with_sprite(json{{"productId", 4}, {"price", 300}, {"currency", 2}, {"spriteId", "12"}});
  EXPECT_EQ(with_sprite.productId, 4);
  EXPECT_EQ(with_sprite.price, 300);
  EXPECT_EQ(with_sprite.currency, 2);
  // The sprite id is appended to a fixed prefix, so "12" becomes "product12".
  EXPECT_EQ(with_sprite.spriteName, "product12");
  EXPECT_FALSE(with_sprite.limited);

  ShopItem plain(json::object());
  // Without a sprite id the name stays empty and does not become the bare prefix.
  EXPECT_TRUE(plain.spriteName.empty());
  EXPECT_TRUE(plain.items.empty());
}

TEST_F(ShopCatalogueTest, Parse3FillsTheTabListsInCatalogueOrder) {
  GameManager& g = gm();
  // Puts an entry in the list beforehand, so that finding it empty later proves Parse3 cleared it.
  g.shopItems.emplace_back(json::object());
  // The keys do not map one to one onto the lists: "google" fills shop_cash, while "item" and
  // "special" both go into shop_item, giving 2 + 1 = 3 rows there.
  g.Parse3(json{{"store",
                 {{"google", json::array({Row("a"), Row("b")})},
                  {"gold", json::array({Row("g")})},
                  {"ticket", json::array({Row("t")})},
                  {"item", json::array({Row("i1"), Row("i2")})},
                  {"special", json::array({Row("s")})}}}});
  ASSERT_EQ(g.shop_cash.size(), 2u);
  EXPECT_EQ(g.shop_cash[1].sku, "b");
  EXPECT_EQ(g.shop_gold.size(), 1u);
  EXPECT_EQ(g.shop_ticket.size(), 1u);
  ASSERT_EQ(g.shop_item.size(), 3u);
  EXPECT_EQ(g.shop_item[0].sku, "i1");
  EXPECT_EQ(g.shop_item[2].sku, "s");  // the special offers follow the item sets
  EXPECT_TRUE(g.shopItems.empty());

  // A catalogue with diamond rows only empties the other tabs.
  g.Parse3(json{{"store", {{"google", json::array({Row("c")})}}}});
  EXPECT_EQ(g.shop_cash.size(), 1u);
  EXPECT_TRUE(g.shop_gold.empty());
  EXPECT_TRUE(g.shop_ticket.empty());
  EXPECT_TRUE(g.shop_item.empty());

  // The log says what arrived, not every row.
  EXPECT_FALSE(h.log().ContainsSubstring("\"sku\""));
}

TEST_F(ShopCatalogueTest, Parse2ReplacesTheEventShopAndSetsBonusEnds) {
  GameManager& g = gm();
  g.Parse3(json{{"store", {{"google", json::array({Row("old")})}, {"ticket", json::array({Row("t")})}}}});
  // In this answer only the "google" rows sit under "store"; "gold" and "items" stand beside it,
  // directly inside "shop".
  g.Parse2(json{{"shop",
                 {{"store", {{"google", json::array({Row("new1"), Row("new2")})}}},
                  {"gold", json::array({Row("g")})},
                  {"items", json::array({json{{"spriteId", "3"}}})}}}});
  // Two rows and not three, so the "old" row was replaced rather than added to.
  ASSERT_EQ(g.shop_cash.size(), 2u);
  EXPECT_EQ(g.shop_cash[0].sku, "new1");
  EXPECT_EQ(g.shop_gold.size(), 1u);
  EXPECT_EQ(g.shop_ticket.size(), 1u);  // the events answer has no card or item tabs
  ASSERT_EQ(g.shopItems.size(), 1u);
  EXPECT_EQ(g.shopItems[0].spriteName, "product3");

  const engine::DateTime now = engine::clock().Now();
  // Gives the end a recent date first, so that reading year 1 afterwards proves Parse2 reset it.
  g.event_bonus_cash_end = now;
  g.Parse2(json{{"events", json::array({json{{"group", "shop_gold"}, {"time_left", 60}},
                                        json{{"group", "Shop_Cash"}, {"time_left", 60}},
                                        json{{"group", "shop_gold"}, {"time_left", 3600}}})}});
  // The end falls five seconds short of time_left: 3600 gives 3595, where the first gold entry of
  // 60 would have given 55.
  EXPECT_EQ(g.event_bonus_gold_end, now.AddSeconds(3595));  // the later entry wins
  EXPECT_EQ(g.event_bonus_cash_end.Year(), 1);              // no exact "shop_cash": the smallest date
  EXPECT_EQ(g.shop_cash.size(), 2u);                         // no "shop": the lists stay
}

TEST_F(ShopCatalogueTest, ParseGambleListFillsTheRouletteOfItsType) {
  GameManager& g = gm();
  // Slots 0 and 7 are the two ends of the valid range, and 8 and -1 are the nearest values outside
  // it.
  const json list = json::array({
      json{{"slot", 0}, {"item", {{"type", "gold"}, {"value", 100}, {"quantity", 1}}}},
      json{{"slot", 7}, {"item", {{"type", "heart"}, {"value", 2}, {"quantity", 1}}}},
      json{{"slot", 8}, {"item", {{"type", "cash"}, {"value", 9}, {"quantity", 1}}}},
      json{{"slot", -1}, {"item", {{"type", "cash"}, {"value", 9}, {"quantity", 1}}}},
  });
  g.ParseGambleList(list, kGamblePoint);
  // Must be an ASSERT, because reading through an empty optional on the next line is undefined.
  ASSERT_TRUE(g.point_gamble_items[0]);
  EXPECT_EQ(g.point_gamble_items[0]->value, 100);
  ASSERT_TRUE(g.point_gamble_items[7]);
  EXPECT_TRUE(g.point_gamble_items[7]->Is("heart"));
  // A slot the list does not mention stays empty, and the roulette of another type is left alone.
  EXPECT_FALSE(g.point_gamble_items[1]);
  EXPECT_FALSE(g.cash_gamble_items[0]);
  EXPECT_TRUE(h.log().ContainsSubstring("slot 8 is outside 0 to 7"));
  EXPECT_TRUE(h.log().ContainsSubstring("slot -1 is outside 0 to 7"));

  // A filled slot is re-read; an incomplete reward leaves it as it was.
  g.ParseGambleList(json::array({json{{"slot", 0}, {"item", {{"type", "cash"}, {"value", 5}, {"quantity", 2}}}},
                                 json{{"slot", 7}, {"item", {{"type", "cash"}}}}}),
                    kGamblePoint);
  EXPECT_TRUE(g.point_gamble_items[0]->Is("cash"));
  EXPECT_EQ(g.point_gamble_items[0]->quantity, 2);
  EXPECT_TRUE(g.point_gamble_items[7]->Is("heart"));

  // An element without "slot" reads it as 0, like any absent number.
  g.ParseGambleList(json::array({json{{"item", {{"type", "gold"}, {"value", 7}, {"quantity", 1}}}}}), kGambleStage);
  ASSERT_TRUE(g.stage_gamble_items[0]);
  EXPECT_EQ(g.stage_gamble_items[0]->value, 7);

  g.ParseGambleList(list, kGambleCash);
  EXPECT_TRUE(g.cash_gamble_items[0]);
  g.ParseGambleList(list, static_cast<GambleType>(5));  // any other type is the bonus roulette
  // The earlier kGambleStage call filled slot 0 only, so a reward in slot 7 shows that this list
  // landed in the bonus roulette.
  EXPECT_TRUE(g.stage_gamble_items[7]);
}

TEST_F(ShopCatalogueTest, BuildStageGambleScalesGoldWithTheStage) {
  struct Case {
    int game_stage;
    std::array<int, 4> gold;  // slots 1, 3, 5, 7
  };
  // The amounts fit a stage counted from zero. Stage 9 is the tenth, giving 15 * 10 = 150 and 10 *
  // 10 = 100. Stage 299 would give 4500 and 3000 by the same sums, but the amounts stop at 3000,
  // 2000, 2000 and 1000.
  const Case cases[] = {{9, {150, 100, 100, 100}}, {299, {3000, 2000, 2000, 1000}}, {0, {15, 10, 10, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game_stage);
    GameManager& g = gm();
    // The stage has to be set before the build, which takes no argument and reads it from the game
    // state.
    g.game_stage = c.game_stage;
    g.BuildStageGamble();
    const std::array<int, 4> hearts = {1, 2, 1, 1};
    // Hearts take the even slots and gold the odd ones, so k = 3 checks slots 6 and 7. The hearts
    // are the same at each tested stage.
    for (int k = 0; k < 4; ++k) {
      ASSERT_TRUE(g.stage_gamble_items[2 * k] && g.stage_gamble_items[2 * k + 1]);
      EXPECT_TRUE(g.stage_gamble_items[2 * k]->Is("heart"));
      EXPECT_EQ(g.stage_gamble_items[2 * k]->value, hearts[k]);
      EXPECT_TRUE(g.stage_gamble_items[2 * k + 1]->Is("gold"));
      EXPECT_EQ(g.stage_gamble_items[2 * k + 1]->value, c.gold[k]);
      EXPECT_EQ(g.stage_gamble_items[2 * k + 1]->quantity, 1);
    }
  }
}

// What the catalogue promises on each row is what buying its product grants on the device.
TEST_F(ShopCatalogueTest, TheCatalogueResourceAgreesWithTheStoreGrants) {
  const std::optional<std::string> text = engine::resources().LoadText("Store_Data/fetchShops");
  ASSERT_TRUE(text);
  const std::optional<json> catalogue = json_util::Parse(*text);
  ASSERT_TRUE(catalogue);
  GameManager& g = gm();
  g.Parse3(*catalogue);
  // An empty list would let its loop below pass without checking a single row, hence these four
  // stops.
  ASSERT_FALSE(g.shop_cash.empty());
  ASSERT_FALSE(g.shop_gold.empty());
  ASSERT_FALSE(g.shop_ticket.empty());
  ASSERT_FALSE(g.shop_item.empty());

  UserManager& user = *Singleton<UserManager>::Instance();
  struct Wallet {
    int cash, gold, cards;
    std::array<int, 10> items;
  };
  auto wallet = [&] {
    Wallet w{user.cash(), user.gold(), user.upgrade_ticket(), {}};
    for (int i = 0; i < 10; ++i) w.items[i] = user.GetItemId(i);
    return w;
  };
  // Returns the change in the wallet, not its balance, because purchases pile up in the same
  // player record from row to row.
  auto buy = [&](const CashShopItem& row) {
    const Wallet before = wallet();
    // Only the sku is handed over, so the amounts granted do not come from the row they are
    // compared with.
    user.userPurchase(row.sku);
    const Wallet after = wallet();
    Wallet delta{after.cash - before.cash, after.gold - before.gold, after.cards - before.cards, {}};
    for (int i = 0; i < 10; ++i) delta.items[i] = after.items[i] - before.items[i];
    return delta;
  };
  const std::set<std::string_view> skus(Constants::skus.begin(), Constants::skus.end());
  auto check_sku = [&](const CashShopItem& row) {
    EXPECT_TRUE(skus.count(row.sku)) << row.sku;
  };

  // Row 0 of the diamond and gold tabs is the starter pack: its diamonds, and its gold as the bonus.
  for (const auto* list : {&g.shop_cash, &g.shop_gold}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const CashShopItem& row = (*list)[i];
      SCOPED_TRACE(row.sku);
      check_sku(row);
      const Wallet got = buy(row);
      // On ordinary rows the bonuses are paid in the tab's own currency: a quantity of 100 with
      // bonuses of 20 and 5 must grant 125. The starter pack pays its bonus in gold, so it is
      // checked field by field.
      const int total = row.quantity + row.bonus + row.event_bonus;
      if (i == 0) {
        EXPECT_EQ(row.sku, "cooking.murv.start");
        EXPECT_EQ(got.cash, row.quantity);
        EXPECT_EQ(got.gold, row.bonus);
      } else {
        // The address of the list tells which tab is being read, and so which currency the total
        // belongs to.
        EXPECT_EQ(list == &g.shop_cash ? got.cash : got.gold, total);
      }
    }
  }
  for (const CashShopItem& row : g.shop_ticket) {
    SCOPED_TRACE(row.sku);
    check_sku(row);
    const Wallet got = buy(row);
    EXPECT_EQ(got.cards, row.quantity);
    // On card rows the bonus is gold and is not added to the number of cards.
    EXPECT_EQ(got.gold, row.bonus);
  }
  for (std::size_t i = 0; i < g.shop_item.size(); ++i) {
    const CashShopItem& row = g.shop_item[i];
    SCOPED_TRACE(row.sku);
    check_sku(row);
    // In this tab the quantity is a set number and not an amount, so it must equal the row's
    // position. The amounts are in the row's rewards.
    EXPECT_EQ(row.quantity, static_cast<int>(i));  // the item set whose texts the row shows
    const Wallet got = buy(row);
    // Starts at zero and sums by item id, so two rewards naming the same item add up.
    std::array<int, 10> promised{};
    for (const GiftItem& reward : row.items) {
      // Has to come before the next line, which uses the reward's value as an index. Only for an
      // item is that value an id, and it must lie within 0 to 9.
      ASSERT_TRUE(reward.Is("item"));
      promised[reward.value] += reward.quantity;
    }
    // Compares all ten counts, so an item that was granted but not promised fails as well.
    EXPECT_EQ(got.items, promised);
  }
}

// The English detail text of each item set names as many items, and as many in total, as buying it grants.
TEST_F(ShopCatalogueTest, EachItemSetTextStatesWhatTheSetGrants) {
  const std::optional<std::string> text = engine::resources().LoadText("Store_Data/fetchShops");
  ASSERT_TRUE(text);
  const std::optional<json> catalogue = json_util::Parse(*text);
  ASSERT_TRUE(catalogue);
  gm().Parse3(*catalogue);
  ASSERT_EQ(gm().shop_item.size(), 8u);

  UserManager& user = *Singleton<UserManager>::Instance();
  // Captures the number of kinds and then the total, as in "of 3 items", a line break, and "
  // (Total : 9)" at the very end. In the raw string the \n reaches the regex engine as an escape,
  // which it reads as a line break.
  const std::regex detail(R"(of (\d+) items\n \(Total : (\d+)\)$)");
  for (const CashShopItem& row : gm().shop_item) {
    SCOPED_TRACE(row.sku);
    // The set number is added to the id of the first detail text, so these texts must stay
    // consecutive and in the order of the sets.
    const std::string& words = GameStringData::data[GameStringData::kString_Item_Set_Detail_0 + row.quantity].text;
    // The match keeps iterators into words, so words must stay alive as long as m is read.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(words, m, detail)) << words;

    // Counts are taken anew for each row, since the sets bought earlier are still in the player
    // record.
    std::array<int, 10> before{};
    for (int i = 0; i < 10; ++i) before[i] = user.GetItemId(i);
    user.userPurchase(row.sku);
    int kinds = 0, total = 0;
    for (int i = 0; i < 10; ++i) {
      const int got = user.GetItemId(i) - before[i];
      // Adds one for each item id that grew. Gaining 10 of one item and 5 of another makes 2 kinds
      // and a total of 15.
      kinds += got > 0;
      total += got;
    }
    EXPECT_EQ(std::stoi(m[1]), kinds) << words;
    EXPECT_EQ(std::stoi(m[2]), total) << words;
  }
}

}  // namespace
