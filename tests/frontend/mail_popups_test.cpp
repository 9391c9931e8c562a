// The mailbox, the coupon-code entry and the coupon view: rows and positions, claims in both authority
// modes against the fake server (refusals, a second tap, a clamped item, transport failure), the coupon
// date.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/coupon_popup.hpp"
#include "frontend/mailbox_popup.hpp"
#include "frontend/tteokbokki_coupon_popup.hpp"
#include "profile/server_manager.hpp"
#include "tests/frontend/menu_server_test_fixture.hpp"
#include "tests/support/fake_game_server.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

// Drives the mailbox through taps and direct calls, then compares the device's fields with the
// fake server's record. Mail() writes the same mail to both sides, OpenMailbox() fills the popup
// from the device's fields, a tap on ClaimButton sends gmRequest.php, and Drain() comes before the
// results are read. SetDBMoved picks who does the crediting and has to be set before the claim:
// with 1 the device adds the mail to its own amounts, with 0 it takes over the amounts the server
// holds. The last two tests need no server and use the plain menu fixture for the coupon popups.
const std::string kMailbox = "MenuScene/Popup/MailBoxPopup";
const std::string kPanel = kMailbox + "/Panel";

// Helpers for setting mail up and reading the open popup. They reach the user through its
// singleton, so a value set by a test is the one the popup and the claim work with.
class MailboxTest : public MenuServerTest {
 protected:
  static UserManager* user() { return UserManager::Instance(); }
  MailboxPopup* mailbox() { return menu->GetPopup<MailboxPopup>(MenuScene::kPopupMailbox); }
  // The results of Find and GetComponent are used without a check, so the path has to name an
  // existing object that carries a Label.
  std::string Text(const std::string& path) { return Find(kPanel + "/" + path)->GetComponent<engine::ui::Label>()->text(); }
  // Shown by the mailbox, whether or not the mailbox itself is open.
  bool Shown(const std::string& path) { return Find(path)->activeSelf(); }
  float X(const std::string& row) { return Find(kPanel + "/" + row)->transform().localPosition().x; }
  // The device's mail and the server's, alike.
  void Mail(int join, int dia, int gold, int card, int item, int item_index) {
    // Both sides need the same mail: the popup shows the device's fields, while the server decides
    // by its own record whether there is anything to claim.
    user()->event_join = join;
    user()->gm_dia = dia;
    user()->gm_gold = gold;
    user()->gm_card = card;
    user()->gm_item = item;
    user()->gm_item_index = item_index;
    // The server side starts from a new record on each call, so cash, gold or items changed on an
    // earlier record are gone. A test that needs other server amounts changes them after Mail(),
    // as the server-mode claim does.
    json record = FakeGameServer::NewRecord(1);
    record["gm_join"] = join;
    record["gm_cash"] = dia;
    record["gm_gold"] = gold;
    record["gm_card"] = card;
    record["gm_item"] = item;
    record["gm_item_index"] = item_index;
    server.SetRecord(id(), record);
  }
  void OpenMailbox() {
    // The button copies the user's mail into the popup, so mail has to be set before this call; a
    // later change to the fields needs InitMailBox.
    menu->ButtonMailbox();
    // Waits a little past the opening slide, because a popup ignores touches while it is still
    // moving and the next tap would be lost.
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  }

};

// InitMailBox takes join, diamonds, gold, cards, item count and item index in that order. Visible
// rows are 180 apart and centred on 0, so n rows start at -90 * (n - 1): one row at 0, two at -90
// and 90, four at -270, -90, 90 and 270.
TEST_F(MailboxTest, RowsArePlacedByHowManyAreShown) {
  MailboxPopup* box = mailbox();
  ASSERT_NE(box, nullptr);
  // The event-join reward stands in for whatever else was passed.
  box->InitMailBox(1, 3, 4, 5, 6, 2);
  EXPECT_TRUE(box->event_join);
  EXPECT_TRUE(Shown(kPanel + "/Gm_Dia"));
  EXPECT_TRUE(Shown(kPanel + "/Gm_Gold"));
  EXPECT_FALSE(Shown(kPanel + "/Gm_Card"));
  EXPECT_FALSE(Shown(kPanel + "/Gm_Item"));
  EXPECT_EQ(Text("Gm_Dia/Label"), "+20");
  EXPECT_EQ(Text("Gm_Gold/Label"), "+10000");
  EXPECT_EQ(X("Gm_Dia"), -90);
  EXPECT_EQ(X("Gm_Gold"), 90);
  // The DB_ fields hold what the popup was filled with, so they have to agree with the labels: the
  // fixed join reward, and zero for the cards and items although 5 and 6 were passed in.
  EXPECT_EQ(box->DB_dia, MailboxPopup::GM_DIA);
  EXPECT_EQ(box->DB_gold, MailboxPopup::GM_GOLD);
  EXPECT_EQ(box->DB_card, 0);
  EXPECT_EQ(box->DB_item, 0);

  // A row needs an amount above zero. Gold of -5 is hidden like the zeros, which leaves the card
  // row alone in the centre.
  box->InitMailBox(0, 0, -5, 7, 0, 0);
  EXPECT_FALSE(Shown(kPanel + "/Gm_Dia"));
  EXPECT_FALSE(Shown(kPanel + "/Gm_Gold"));
  EXPECT_TRUE(Shown(kPanel + "/Gm_Card"));
  EXPECT_EQ(Text("Gm_Card/Label"), "+7");
  EXPECT_EQ(X("Gm_Card"), 0);

  // With no join reward the passed amounts are shown as they are, and all four rows appear in the
  // order diamonds, gold, card, item.
  box->InitMailBox(0, 1, 2, 3, 4, 1);
  EXPECT_EQ(X("Gm_Dia"), -270);
  EXPECT_EQ(X("Gm_Gold"), -90);
  EXPECT_EQ(X("Gm_Card"), 90);
  EXPECT_EQ(X("Gm_Item"), 270);
  EXPECT_EQ(Text("Gm_Item/Label"), "+4");
  EXPECT_EQ(Find(kPanel + "/Gm_Item")->transform().localPosition().y, MailboxPopup::kRowY);
  EXPECT_EQ(Find(kPanel + "/Gm_Item")->GetComponent<engine::ui::Sprite>()->spriteName(), "item_flying_dish");
  EXPECT_EQ(Text("Message"), GameManager::GetString(StringData::kStringMailDelivered));
  EXPECT_EQ(Text("ClaimButton/ClaimLabel"), GameManager::GetString(StringData::kStringMailClaim));

  const std::string_view sprites[] = {"item_speed", "item_flying_dish", "item_energy", "item_tree",
                                      "item_three_hand", "item_alarm", "item_giftbox"};
  // Indices 0 to 6 have their own sprite. Anything else, below zero as well as above six, falls
  // back to the drink sprite instead of reading outside the table.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(MailboxPopup::ItemSprite(i), sprites[i]) << i;
  for (int i : {7, 99, -1}) EXPECT_EQ(MailboxPopup::ItemSprite(i), "item_drink") << i;
}

TEST_F(MailboxTest, TheMenuButtonFillsTheMailboxFromTheRecord) {
  // Only the device's fields are set, since the menu button reads those. Hidden rows leave no gap:
  // gold and item are the two visible ones and take -90 and 90.
  user()->gm_gold = 500;
  user()->gm_item = 2;
  user()->gm_item_index = 4;
  OpenMailbox();
  EXPECT_TRUE(PopupActive(MenuScene::kPopupMailbox));
  EXPECT_FALSE(Active(kPanel + "/Gm_Dia"));
  EXPECT_EQ(Text("Gm_Gold/Label"), "+500");
  EXPECT_EQ(X("Gm_Gold"), -90);
  EXPECT_EQ(X("Gm_Item"), 90);
  EXPECT_EQ(Find(kPanel + "/Gm_Item")->GetComponent<engine::ui::Sprite>()->spriteName(), "item_three_hand");
}

// Claims while the device does the crediting. Five attempts reach the mailbox, two taps and three
// direct calls, and they have to end in one request and one credit: cash 10 + 3, gold 100 + 1500,
// tickets 1 + 2 and four more of item 1.
TEST_F(MailboxTest, LocalClaimTappedTwiceIsSentAndCreditedOnce) {
  GameConfigManager::SetDBMoved(1);
  Mail(0, 3, 1500, 2, 4, 1);
  user()->set_cash(10);
  user()->set_gold(100);
  user()->set_upgrade_ticket(1);
  // The starting count comes from the fixture's user, so it is read here and the check adds 4 to
  // it.
  const int items = user()->GetItemId(1);
  // Cleared first, so that the flag found true at the end can only have been raised by the claim.
  GameConfigManager::SetDBDataChanged(false);
  // The one-second delay keeps the first request unanswered while the second tap and the direct
  // call arrive.
  server.Script("gmRequest.php", Answer::Status(0).Delayed(1.0));
  OpenMailbox();
  TapNextFrame(kPanel + "/ClaimButton");
  TapNextFrame(kPanel + "/ClaimButton");
  // A direct call goes around the touch handling, so Claim itself has to turn down a repeat while
  // a request is out.
  mailbox()->Claim();
  ASSERT_TRUE(Drain());
  EXPECT_TRUE(mailbox()->closing());
  mailbox()->Claim();  // during the close slide
  h.StepSeconds(BasePopup::kCloseDuration + 0.2);
  mailbox()->Claim();  // closed
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("gmRequest.php"), 1u);
  EXPECT_EQ(user()->cash(), 13);
  EXPECT_EQ(user()->gold(), 1600);
  EXPECT_EQ(user()->upgrade_ticket(), 3);
  EXPECT_EQ(user()->GetItemId(1), items + 4);
  EXPECT_EQ(user()->gm_dia + user()->gm_gold + user()->gm_card + user()->gm_item + user()->event_join, 0);
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_FALSE(PopupActive(MenuScene::kPopupMailbox));
  h.StepSeconds(1.0);
  EXPECT_FALSE(Active("MenuScene/UserInterface/BottomLeft/Mailbox")) << "no mail waits";
}

// An answer that arrives but grants nothing, either a negative status or a body that is not JSON,
// ends in the plain message box. That differs from a transport failure, which offers a retry.
TEST_F(MailboxTest, ARefusedOrUnreadableAnswerCreditsNothingAndKeepsTheMail) {
  GameConfigManager::SetDBMoved(1);
  for (const Answer& answer : {Answer::Status(-1), Answer::Text("<html>busy</html>", "text/html")}) {
    Mail(0, 3, 1500, 0, 0, 0);
    user()->set_cash(10);
    user()->set_gold(100);
    GameConfigManager::SetDBDataChanged(false);
    // Drops the answer scripted in the previous round, so the one set next is the one this round's
    // claim receives.
    server.ClearScripts();
    server.Script("gmRequest.php", answer);
    OpenMailbox();
    TapNextFrame(kPanel + "/ClaimButton");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(user()->cash(), 10);
    EXPECT_EQ(user()->gold(), 100);
    EXPECT_EQ(user()->gm_dia, 3);
    EXPECT_EQ(user()->gm_gold, 1500);
    EXPECT_FALSE(GameConfigManager::DBDataChanged());
    EXPECT_TRUE(PopupActive(MenuScene::kPopupMailbox)) << "the mail stays to be claimed again";
    ASSERT_TRUE(Active(kMessageBox));
    EXPECT_EQ(Find(kMessageBox + "/Message")->GetComponent<engine::ui::Label>()->text(),
              GameManager::GetString(StringData::kStringErrorUnknown));
    // The refused claim leaves the box and the mailbox open. Both are closed here and the fade is
    // lifted, so the next answer starts from the bare menu.
    menu->OnCloseMessageBox();
    menu->ClosePopup(MenuScene::kPopupMailbox, false);
    menu->PopupFade(false);
  }
}

// For index 99 the picture and the credit follow different rules: the sprite falls back to the
// drink, while the two items go to the highest item id, MAX_ITEM_ID - 1.
TEST_F(MailboxTest, AnItemIndexPastTheItemsIsCreditedToTheLastItem) {
  GameConfigManager::SetDBMoved(1);
  Mail(0, 0, 0, 0, 2, 99);
  const int last = user()->GetItemId(UserManager::MAX_ITEM_ID - 1);
  OpenMailbox();
  EXPECT_EQ(Find(kPanel + "/Gm_Item")->GetComponent<engine::ui::Sprite>()->spriteName(), "item_drink");
  TapNextFrame(kPanel + "/ClaimButton");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user()->GetItemId(UserManager::MAX_ITEM_ID - 1), last + 2);
  EXPECT_EQ(user()->gm_item, 0);
  // A new server record begins with three of item_9, so two more make five. The server credits its
  // own record even when the device does its own crediting.
  EXPECT_EQ(ServerInt("item_9"), 3 + 2) << "the fake server clamps the same way";
}

// With the server in charge, the device replaces its amounts by the server's. The join reward is
// 20 diamonds and 10000 gold, so the record goes from 5 and 2000 to 25 and 12000, and the device's
// 999 is overwritten rather than added to.
TEST_F(MailboxTest, ServerClaimAppliesTheServersCreditAndASecondClaimIsRefused) {
  GameConfigManager::SetDBMoved(0);
  Mail(1, 0, 0, 0, 0, 0);  // the event-join reward
  // A copy is edited and written back, and it has to be taken after Mail(), which puts a new
  // record in place.
  json record = *server.Record(id());
  record["cash"] = 5;
  record["gold"] = 2000;
  server.SetRecord(id(), record);
  user()->set_cash(999);  // the device's own view does not count in the server mode
  OpenMailbox();
  TapNextFrame(kPanel + "/ClaimButton");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(ServerInt("cash"), 25);
  EXPECT_EQ(ServerInt("gold"), 12000);
  // A successful claim removes the key from the record, which is how the next claim finds nothing
  // waiting.
  EXPECT_FALSE(server.Record(id())->contains("gm_join"));
  EXPECT_EQ(user()->cash(), 25);
  EXPECT_EQ(user()->gold(), 12000);
  EXPECT_EQ(user()->event_join, 0);
  h.StepSeconds(BasePopup::kCloseDuration + 0.2);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupMailbox));

  // Nothing waits on the server any more: a claim from a stale mailbox is refused and changes nothing.
  mailbox()->InitMailBox(1, 0, 0, 0, 0, 0);
  // Opened by its id and not through OpenMailbox(), whose button would refill the popup from the
  // device's fields, now empty, and remove the stale mail this step needs.
  OpenAndSettle(MenuScene::kPopupMailbox);
  TapNextFrame(kPanel + "/ClaimButton");
  ASSERT_TRUE(Drain());
  // The second claim does reach the server, so the count is two; the refusal comes from the server
  // and not from the popup.
  EXPECT_EQ(server.CountOf("gmRequest.php"), 2u);
  EXPECT_EQ(user()->cash(), 25);
  EXPECT_EQ(ServerInt("cash"), 25);
  EXPECT_TRUE(Active(kMessageBox));
}

// Two different failures: without internet the claim stops before any request, with a message box;
// a request that fails on the way leads to the confirm box, whose OK sends it again.
TEST_F(MailboxTest, WithoutInternetNothingIsSentAndATransportFailureOffersTheRetry) {
  GameConfigManager::SetDBMoved(1);
  Mail(0, 4, 0, 0, 0, 0);
  user()->set_cash(0);
  OpenMailbox();
  // Switched off after the mailbox is open, so the claim is what meets the missing network. The
  // mailbox stays open and the same popup is tapped again below.
  h.world().device().SetInternetReachable(false);
  TapNextFrame(kPanel + "/ClaimButton");
  EXPECT_TRUE(Active(kMessageBox));
  EXPECT_EQ(server.CountOf("gmRequest.php"), 0u);
  menu->OnCloseMessageBox();
  h.world().device().SetInternetReachable(true);

  // The trailing 1 limits the failure to a single request, so the retry gets the fake server's
  // normal answer.
  server.Script("gmRequest.php", Answer::HttpError(500), 1);
  TapNextFrame(kPanel + "/ClaimButton");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user()->cash(), 0);
  ASSERT_TRUE(Active(kConfirmBox)) << "the retry box";
  // The retry box has to finish sliding in before its OK can be tapped.
  h.StepSeconds(MenuScene::kBoxSlide + 0.1);
  TapNextFrame(kConfirmBox + "/OK");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("gmRequest.php"), 2u);
  EXPECT_EQ(user()->cash(), 4) << "credited once, by the retried claim";
  EXPECT_EQ(user()->gm_dia, 0);
}

TEST_F(MailboxTest, TheFakeServerRefusesAClaimWithoutMail) {
  GameConfigManager::SetDBMoved(0);
  Mail(0, 0, 0, 0, 0, 0);
  OpenMailbox();
  // Refills the open popup with one diamond that exists on neither side, so the claim is sent
  // although the server has nothing to give.
  mailbox()->InitMailBox(0, 1, 0, 0, 0, 0);
  TapNextFrame(kPanel + "/ClaimButton");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(ServerInt("cash"), 0);
  EXPECT_EQ(user()->cash(), 0);
  EXPECT_TRUE(Active(kMessageBox));
}

// ---------------------------------------------------------------- coupons

TEST_F(MenuTest, TheCouponViewShowsTheCodeAndTheExpiryDate) {
  auto* view = menu->GetPopup<TteokbokkiCouponPopup>(MenuScene::kPopupTteokbokkiCoupon);
  ASSERT_NE(view, nullptr);
  const std::string panel = "MenuScene/Popup/TteokbokkiCouponPopup/Panel";
  auto text = [&](const std::string& name) { return Find(panel + "/" + name)->GetComponent<engine::ui::Label>()->text(); };
  // The date is shown without its time and without leading zeros: 03 becomes 3 and 05 becomes 5.
  view->SetCouponCode("TTEOK-123", "2020-03-05 00:00:00");
  EXPECT_EQ(text("Code"), "TTEOK-123");
  EXPECT_EQ(text("ExpireDate"), "2020년 3월 5일");
  // A date with an English month name is accepted too and is shown in the same Korean form.
  view->SetCouponCode("X", "Dec 27, 2026");
  EXPECT_EQ(text("ExpireDate"), "2026년 12월 27일");
  // An unreadable date becomes the first day of year 1. The code is still updated, and the
  // previous coupon's date does not remain.
  view->SetCouponCode("Y", "not a date");
  EXPECT_EQ(text("ExpireDate"), "1년 1월 1일");
  EXPECT_EQ(text("Code"), "Y");
}

// The coupon entry opens on top of the options popup. OK neither closes it nor clears the typed
// code, and the back key takes away the entry alone, so the map camera stays without touch while
// the options are up.
TEST_F(MenuTest, TheCouponEntryOverTheOptionsDoesNothingAndClosesToThem) {
  OpenAndSettle(MenuScene::kPopupOption);
  TapNextFrame("MenuScene/Popup/OptionPopup/Panel/_Toggles/Eng/Coupon");
  h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  ASSERT_TRUE(PopupActive(MenuScene::kPopupCoupon));
  auto* coupon = menu->GetPopup<CouponPopup>(MenuScene::kPopupCoupon);
  ASSERT_NE(coupon, nullptr);
  coupon->input_->set_value("CODE1234");
  h.log().Clear();
  TapNextFrame("MenuScene/Popup/CouponPopup/Panel/OK");
  EXPECT_TRUE(PopupActive(MenuScene::kPopupCoupon));
  EXPECT_EQ(coupon->input_->value(), "CODE1234");
  h.Back();
  h.StepSeconds(BasePopup::kCloseDuration + 0.2);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupCoupon));
  EXPECT_TRUE(PopupActive(MenuScene::kPopupOption)) << "one back key, the topmost popup";
  EXPECT_FALSE(Find("MenuScene/Camera")->GetComponent<engine::Camera>()->touch_enabled) << "still dimmed";
}

}  // namespace
}  // namespace dorvana::testing
