// The store tabs: the starter row and the index shift after it was bought, the row texts, a catalogue
// longer than the grid, rows the store sells nothing for, offline activation and tab switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_string_data.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/shop_popups.hpp"
#include "profile/iap_manager.hpp"
#include "tests/frontend/menu_test_fixture.hpp"

namespace dorvana::testing {
namespace {

class ShopPopupsTest : public MenuTest {
 protected:
  std::string TabPath(MenuScene::PopupIndex i) { return menu->GetPopupGameObject(i)->Path(); }
  // Rows are counted from 0 at the top of the grid. The number is the place on screen, which
  // differs from the slot's index_ once the starter pack is bought.
  std::string RowPath(MenuScene::PopupIndex i, int k) {
    return TabPath(i) + "/Panel/ScrollView/Grid/Row" + std::to_string(k);
  }
  // The row must exist in the grid, as neither the object nor its component is checked for null
  // here.
  CashShopSlot& Row(MenuScene::PopupIndex i, int k) { return *Find(RowPath(i, k))->GetComponent<CashShopSlot>(); }
  std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::ui::Label>()->text(); }
  std::string Message() { return Text(kMessageBox + "/Message"); }
  // Looks the product up among the purchases not yet finished, which shows what a tap really
  // ordered.
  bool Pending(std::string_view sku) {
    const auto pending = IAPManager::PendingPurchases();
    return std::any_of(pending.begin(), pending.end(), [&](const auto& p) { return p.sku == sku; });
  }
  // Steps until the purchasing service reports ready (the tab starts it at opening).
  void WaitForStore() {
    // Bounded to 120 frames, so that a service that never gets ready fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 120 && !IAPManager::Instance()->IsInitialized(); ++i) h.Step();
    ASSERT_TRUE(IAPManager::Instance()->IsInitialized());
  }
  GameManager& game() { return *GameManager::Instance(); }
};

TEST_F(ShopPopupsTest, TheStarterRowLeadsUntilBoughtAndTheRowsBuyTheirListIndex) {
  struct Case {
    int first_order;
    int first_index;
    CashShopSlot::ShoppingType first_type;
    bool limited;
  };
  // With first_order 0 the list starts at index 0, the starter pack, which counts as a gold row
  // and carries the limited mark. With 1 it starts at index 1, a plain diamond row.
  const Case cases[] = {{0, 0, CashShopSlot::ShoppingCashGold, true}, {1, 1, CashShopSlot::ShoppingCash, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_order);
    // Set before the tab opens, because the rows are laid out from it.
    UserManager::Instance()->set_first_order(c.first_order);
    OpenAndSettle(menu->kPopupDiamond);
    ASSERT_TRUE(PopupActive(menu->kPopupDiamond));
    CashShopSlot& first = Row(menu->kPopupDiamond, 0);
    EXPECT_EQ(first.index_, c.first_index);
    EXPECT_EQ(first.shoppingType_, c.first_type);
    EXPECT_EQ(Active(RowPath(menu->kPopupDiamond, 0) + "/Limited"), c.limited);
    if (c.first_order == 0) {  // the starter pack's total is its bonus gold
      EXPECT_EQ(Text(RowPath(menu->kPopupDiamond, 0) + "/Total"),
                "70,000 " + GameManager::GetGameString(GameStringData::kString_Shop_Gold));
    }
    // Rows past the list are hidden.
    const int shown = static_cast<int>(game().shop_cash.size()) - c.first_index;
    // With the starter pack bought, a list of n entries fills n - 1 rows: row n - 2 is the last
    // one up and row n - 1 is hidden.
    EXPECT_TRUE(Active(RowPath(menu->kPopupDiamond, shown - 1)));
    EXPECT_FALSE(Active(RowPath(menu->kPopupDiamond, shown)));
    // Both the tab and the fade are taken down, so that the next case opens on the bare menu.
    menu->ClosePopup(menu->kPopupDiamond, false);
    menu->PopupFade(false);
  }

  // With the starter pack bought, the first row buys product 1 of the diamond list.
  OpenAndSettle(menu->kPopupDiamond);
  // The price text comes from the purchasing service, so it can be compared once that is ready.
  // first_order is still 1 from the last case.
  WaitForStore();
  EXPECT_EQ(Text(RowPath(menu->kPopupDiamond, 0) + "/Price"),
            IAPManager::Instance()->priceString.at("cooking.murv.diamond5"));
  TapNextFrame(RowPath(menu->kPopupDiamond, 0));
  h.StepSeconds(0.5);
  // Row 0 orders the product at list index 1. Had the row number been used as the index, the
  // starter pack would be pending instead.
  EXPECT_TRUE(Pending("cooking.murv.diamond5"));
  EXPECT_FALSE(Pending("cooking.murv.start"));
  EXPECT_TRUE(Active(kMessageBox));
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringPurchaseDiamond));
  // The flag is already down again: the message box shown above is the answer to it, and leaving
  // it up would show the message anew.
  EXPECT_FALSE(game().successfulBuy);
}

// One slot is filled again for each case, so every text must be rewritten by Init, including those
// that become empty.
TEST_F(ShopPopupsTest, RowTextsFollowTheRowKind) {
  OpenAndSettle(menu->kPopupTicket);
  CashShopSlot& slot = Row(menu->kPopupTicket, 0);
  const std::string row = RowPath(menu->kPopupTicket, 0);
  // Builds the expected detail text. The string table spells a line break as a backslash and an n,
  // two characters, and the label is expected to hold a real newline.
  auto detail = [](int n) {
    std::string t = GameManager::GetGameString(static_cast<GameStringData::ID>(GameStringData::kString_Item_Set_Detail_0 + n));
    // The search goes on from the place just replaced; the newline put there cannot match again,
    // so the loop ends.
    for (std::size_t at = t.find("\\n"); at != std::string::npos; at = t.find("\\n", at)) t.replace(at, 2, "\n");
    return t;
  };
  const std::string gold = GameManager::GetGameString(GameStringData::kString_Shop_Gold);
  struct Case {
    const char* what;
    int lang;
    CashShopSlot::ShoppingType type;
    int quantity, bonus;
    std::string quantity_text, total_text;
  };
  // The total is quantity plus bonus, 1000 + 100 = 1,100. Gold shows a total even with no bonus,
  // cards do not. For item sets the quantity is the number of the set and not an amount: 3 picks
  // the texts of set 3, while 8 and -1 have no texts and leave both labels empty.
  const Case cases[] = {
      {"diamonds, Korean", GameManager::KOREAN_LANG, CashShopSlot::ShoppingCash, 1000, 100, "{dia} 1,000개", "* 1,100 *"},
      {"diamonds, English", 0, CashShopSlot::ShoppingCash, 1000, 100, "{dia} 1,000", "* 1,100 *"},
      {"gold", 0, CashShopSlot::ShoppingGold, 5000, 0, "5,000" + gold, "* 5,000 *"},
      {"cards without bonus", 0, CashShopSlot::ShoppingTicket, 20, 0,
       "20 " + GameManager::GetGameString(GameStringData::kString_Shop_Card), ""},
      {"item set 3", 0, CashShopSlot::ShoppingItem, 3, 0,
       GameManager::GetGameString(GameStringData::kString_Item_Set_3), detail(3)},
      {"item set past the texts", 0, CashShopSlot::ShoppingItem, 8, 0, "", ""},
      {"negative item set", 0, CashShopSlot::ShoppingItem, -1, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The language has to be set before Init, which picks the words and the limited sprite by it.
    game().multiLang = c.lang;
    CashShopItem item;
    item.quantity = c.quantity;
    item.bonus = c.bonus;
    item.productId = 7;
    slot.Init(4, c.type, item, false);
    std::string quantity_text = c.quantity_text;
    // Resolved here and not in the table, since the word depends on the language this case has
    // just set. The marker is five characters long.
    if (quantity_text.starts_with("{dia}"))  // the word of the language in use
      quantity_text.replace(0, 5, GameManager::GetGameString(GameStringData::kString_Shop_Dia));
    EXPECT_EQ(Text(row + "/Quantity"), quantity_text);
    EXPECT_EQ(Text(row + "/Total"), c.total_text);
    EXPECT_EQ(Find(row + "/Icon")->GetComponent<engine::ui::Sprite>()->spriteName(), "product7");
    EXPECT_EQ(Find(row + "/Limited")->GetComponent<engine::ui::Sprite>()->spriteName(),
              c.lang == GameManager::KOREAN_LANG ? "limited" : "en_limited");
  }
}

TEST_F(ShopPopupsTest, ALongCatalogueStopsAtTheLastRowAndRowsWithoutAProductBuyNothing) {
  // The diamond list longer than the grid.
  menu->OnFetchShopsJson(menu->kPopupDiamond);
  // Lets the opening run out before the tab is closed and its list replaced.
  h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  menu->ClosePopup(menu->kPopupDiamond, false);
  UserManager::Instance()->set_first_order(0);
  // Taken as a copy, because the assign below overwrites the list this element belongs to.
  const CashShopItem row = game().shop_cash.back();
  // Three entries more than there are rows, so the layout has to stop at the grid's end and say so
  // in the log.
  game().shop_cash.assign(kShopGridRows + 3, row);
  menu->Popup(menu->kPopupDiamond, false);
  h.Step();
  EXPECT_TRUE(h.log().ContainsSubstring("the rest are not shown"));
  EXPECT_TRUE(Active(RowPath(menu->kPopupDiamond, kShopGridRows - 1)));
  // With first_order 0 nothing is shifted, and the last row holds the list index equal to its own
  // number.
  EXPECT_EQ(Row(menu->kPopupDiamond, kShopGridRows - 1).index_, kShopGridRows - 1);
  menu->ClosePopup(menu->kPopupDiamond, false);

  // A special offer after the item sets: the store registered no product for it.
  menu->OnFetchShopsJson(menu->kPopupItemShop);
  CashShopItem special;
  special.sku = "cooking.murv.special1";
  special.quantity = 2;
  // Added after the fetch has brought the item sets and before Popup lays the rows out again.
  game().shop_item.push_back(special);
  menu->Popup(menu->kPopupItemShop, false);
  WaitForStore();
  // This list has no starter entry to skip, so the place in the list is also the row number.
  const int special_row = static_cast<int>(game().shop_item.size()) - 1;
  ASSERT_TRUE(Active(RowPath(menu->kPopupItemShop, special_row)));
  // With the store ready and still no price for this sku, the label shows the plain word.
  EXPECT_EQ(Text(RowPath(menu->kPopupItemShop, special_row) + "/Price"), "BUY");
  // The row lies below the visible part of the list; its click handler is what a touch runs.
  Row(menu->kPopupItemShop, special_row).OnClick();
  h.StepSeconds(0.5);
  // The click leaves no trace: no order, no success flag and no message box.
  EXPECT_TRUE(IAPManager::PendingPurchases().empty());
  EXPECT_FALSE(game().successfulBuy);
  EXPECT_FALSE(Active(kMessageBox));
}

TEST_F(ShopPopupsTest, OfflineTabsCloseAndTabSwitchesKeepTheStoreUp) {
  engine::device().SetInternetReachable(false);
  // The opening is asked for while offline; one frame later the tab is gone and the network
  // message is up in its place.
  menu->StartPopup(menu->kPopupGold);
  h.Step();
  EXPECT_FALSE(PopupActive(menu->kPopupGold));
  EXPECT_TRUE(Active(kMessageBox));
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringNetworkError));
  menu->ButtonCloseMessageBox();
  h.StepSeconds(1.0);

  engine::device().SetInternetReachable(true);
  // Set before the tabs are opened, since the title sprites checked below are chosen by language.
  game().multiLang = GameManager::KOREAN_LANG;
  OpenAndSettle(menu->kPopupDiamond);
  TapNextFrame(TabPath(menu->kPopupDiamond) + "/Panel/Top_Ticket");
  EXPECT_FALSE(PopupActive(menu->kPopupDiamond));
  ASSERT_TRUE(PopupActive(menu->kPopupTicket));
  const std::string panel = TabPath(menu->kPopupTicket) + "/Panel/";
  // The open tab wears its title sprite, the others their inactive one.
  EXPECT_EQ(Find(panel + "Top_Ticket")->GetComponent<engine::ui::Sprite>()->spriteName(), "recipecard_title_kr");
  EXPECT_EQ(Find(panel + "Top_Dia")->GetComponent<engine::ui::Sprite>()->spriteName(), "diamond_Inactive_kr");

  // A purchase reported while the card tab is up shows the purchase message there too.
  game().successfulBuy = true;
  h.Step();
  // One frame is enough for the flag to be taken and cleared, so one purchase gives one message.
  EXPECT_FALSE(game().successfulBuy);
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringPurchaseDiamond));
  menu->ButtonCloseMessageBox();
  h.StepSeconds(1.0);

  // Switching to a tab while offline closes it with the network message.
  engine::device().SetInternetReachable(false);
  // The tap closes the card tab and does not bring up the gold one, so no store tab is left open
  // behind the message.
  TapNextFrame(panel + "Top_Gold");
  EXPECT_FALSE(PopupActive(menu->kPopupTicket));
  EXPECT_FALSE(PopupActive(menu->kPopupGold));
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringNetworkError));
}

}  // namespace
}  // namespace dorvana::testing
