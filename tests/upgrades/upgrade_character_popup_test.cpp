// The character popup: prices from a bad record, the step line, server upgrades and the health refill.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "profile/server_manager.hpp"
#include "tests/upgrades/upgrade_popup_test_fixture.hpp"
#include "frontend/upgrades/upgrade_character_popup.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

const std::string kPanel = "MenuScene/Popup/UpgradeCharacterPopup/Panel";

class CharacterPopupTest : public UpgradePopupTest {
 protected:
  CharacterPopupTest() : UpgradePopupTest(kPanel) {}
  // Goes in by the menu's own button and waits a little longer than the slide-in, so that the
  // checks and taps that follow meet a popup at rest.
  UpgradeCharacterPopup* Open() {
    menu->ButtonUpgradeWindowWithCharacter();
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
    return menu->GetPopup<UpgradeCharacterPopup>(MenuScene::kPopupUpgradeCharacter);
  }
};

// A record from outside data: a character and a step beyond the price tables.
class BadCharacterRecordTest : public CharacterPopupTest {
 protected:
  // Product 11 holds the character and upgrade_char the step within it. Cards and gold are
  // plentiful, so that what the popup hides is hidden because of the level and not for lack of
  // money.
  void SetUpRecord() override {
    user()->SetProductId(11, 9);
    user()->set_upgrade_char(20);
    user()->set_upgrade_ticket(500);
    user()->set_gold(500000);
  }
};

TEST_F(BadCharacterRecordTest, MenuAndPopupStayInsideThePriceTables) {
  // The menu's badge was computed at creation with the clamped prices (character 5, step 14).
  EXPECT_TRUE(Active("MenuScene/UserInterface/BottomLeft/Characters/New"));
  // Past the last character the popup shows MaxLevel and neither of the two level-up buttons,
  // while the price label still reads the last row of the table.
  Open();
  EXPECT_TRUE(Active(kPanel + "/MaxLevel"));
  EXPECT_FALSE(Active(kPanel + "/UpgradeButton"));
  EXPECT_FALSE(Active(kPanel + "/BackButton"));
  EXPECT_EQ(Text("CostCard"), "150");
  EXPECT_EQ(SpriteName("NextChar"), "char_8");
  EXPECT_EQ(user()->GetProductId(11), 9) << "the stored values stay";
  // The same from below: character -1 and step -3 read the first row, 2 cards and 100 gold.
  // ViewCharacter redraws the open popup, so it need not be opened again.
  user()->SetProductId(11, -1);
  user()->set_upgrade_char(-3);
  menu->GetPopup<UpgradeCharacterPopup>(MenuScene::kPopupUpgradeCharacter)->ViewCharacter();
  EXPECT_EQ(Text("CostCard"), "2");
  EXPECT_EQ(Text("CostGold"), "100");
}

TEST_F(CharacterPopupTest, LocalStepsRunIntoTheNextCharacter) {
  GameConfigManager::SetDBMoved(1);
  user()->SetProductId(11, 0);
  // Step 14 is the last of a character: paying for it moves on to the next character at step 0
  // instead of step 15. The balances go from 20 to 5 cards and from 25000 to 5000 gold.
  user()->set_upgrade_char(14);
  user()->set_upgrade_ticket(20);
  user()->set_gold(25000);
  UpgradeCharacterPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text("CostCard"), "15");
  EXPECT_EQ(Text("CostGold"), "20,000");
  EXPECT_EQ(SpriteName("Guage/Rect14"), "level_up_unit");
  ASSERT_TRUE(Active(kPanel + "/UpgradeButton"));
  popup->ButtonUpgrade();
  EXPECT_EQ(user()->GetProductId(11), 1);
  EXPECT_EQ(user()->upgrade_char(), 0);
  EXPECT_EQ(user()->upgrade_ticket(), 5);
  EXPECT_EQ(user()->gold(), 5000);
  // The serving character follows the level at once, without a reload of the scene.
  EXPECT_EQ(GameManager::Instance()->main_serve, 1);
  EXPECT_EQ(SpriteName("Guage/Rect1"), "level_up_unit_back");
  EXPECT_EQ(SpriteName("CurrentChar"), "char_1");
  EXPECT_EQ(SpriteName("NextChar"), "char_2");
  EXPECT_TRUE(Active(kPanel + "/UpgradeButton")) << "5 cards and 5000 gold cover 5 and 3000";
}

// Gold 450, a refill for 390, then the level-up for 100: the refill redraws the popup, and the level-up
// looks at the gold it pays with, however it was reached.
TEST_F(CharacterPopupTest, ARefillRedrawsTheLevelUpWhichChecksTheGoldWhenItPays) {
  GameConfigManager::SetDBMoved(1);
  user()->SetProductId(11, 0);
  user()->set_upgrade_char(0);
  user()->set_upgrade_ticket(10);
  while (user()->GetGoldForFullHealth() < 101) user()->ReduceHealth(false);
  // Health comes back while the test runs, which only lowers the price, so this first reading is
  // the most the refill can cost.
  const int refill = user()->GetGoldForFullHealth();
  // With a refill of 120, say, the gold is 180: enough for the level-up's 100 at first, but about
  // 60 once the refill is paid.
  user()->set_gold(refill + 60);
  UpgradeCharacterPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text("CostGold"), "100");
  ASSERT_TRUE(Active(kPanel + "/UpgradeButton"));

  TapNextFrame(kPanel + "/ChargeButton");
  h.StepSeconds(0.6);
  ASSERT_TRUE(menu->ConfirmBoxShown());
  TapNextFrame(kConfirmBox + "/OK");
  // The refill pays its price of the moment (health comes back meanwhile): less than 100 gold is left.
  const int left = user()->gold();
  EXPECT_LT(left, 100);
  EXPECT_GE(left, 60);
  EXPECT_EQ(user()->GetHealth(), 100);
  EXPECT_FALSE(Active(kPanel + "/UpgradeButton")) << "redrawn once the refill has paid";
  EXPECT_TRUE(Active(kPanel + "/BackButton"));
  // A level-up that comes anyway, once the box has gone, pays nothing.
  h.StepSeconds(0.6);
  // The popup must be taking touches here, or the refusal could come from its lock rather than
  // from the check of the gold. The call goes round the hidden button on purpose.
  ASSERT_TRUE(popup->IsTouchable());
  popup->ButtonUpgrade();
  EXPECT_EQ(user()->gold(), left);
  EXPECT_EQ(user()->upgrade_ticket(), 10);
  EXPECT_EQ(user()->upgrade_char(), 0);
  h.StepSeconds(0.6);
  EXPECT_EQ(Find(kMessageBox + "/Message")->GetComponent<engine::ui::Label>()->text(),
            GameManager::GetString(StringData::kStringNotEnoughCardGoldMessage));
  menu->OnCloseMessageBox();

  // Gold that arrives under the open popup brings the level-up back.
  user()->set_gold(5000);
  // One frame is enough: the open popup notices the changed gold by itself, with no call to redraw
  // it.
  h.Step();
  EXPECT_TRUE(Active(kPanel + "/UpgradeButton"));
  h.StepSeconds(0.6);
  TapNextFrame(kPanel + "/UpgradeButton");
  EXPECT_EQ(user()->gold(), 4900);
  EXPECT_EQ(user()->upgrade_char(), 1);
}

TEST_F(CharacterPopupTest, ServerUpgradeChargesAndRefuses) {
  GameConfigManager::SetDBMoved(0);
  json record = FakeGameServer::NewRecord(1);
  record["product_11"] = 0;
  record["upgrade_char"] = 3;
  record["upgrade_ticket"] = 4;
  record["gold"] = 800;
  // Server and device start from the same balances, so the first upgrade passes on both sides: 3
  // cards and 700 gold leave 1 and 100.
  server.SetRecord(id(), record);
  user()->SetProductId(11, 0);
  user()->set_upgrade_char(3);
  user()->set_upgrade_ticket(4);
  user()->set_gold(800);
  UpgradeCharacterPopup* popup = Open();
  popup->ButtonUpgrade();
  // Pressed again before the first answer is in; the count below shows that it sends nothing.
  popup->ButtonUpgrade();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("sushiUpgradeCharacterRequest_new.php"), 1u);
  EXPECT_EQ(server.Record(id())->value("upgrade_char", 0), 4);
  EXPECT_EQ(server.Record(id())->value("upgrade_ticket", 0), 1);
  EXPECT_EQ(user()->upgrade_char(), 4);
  EXPECT_EQ(user()->gold(), 100);
  // Short now: refused, nothing applied.
  popup->ButtonUpgrade();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user()->upgrade_char(), 4);
  EXPECT_EQ(server.Record(id())->value("upgrade_char", 0), 4);
}

TEST_F(CharacterPopupTest, RefusedRefillLeavesHealthAsItWas) {
  GameConfigManager::SetDBMoved(0);
  user()->ReduceHealth(false);
  user()->ReduceHealth(false);
  ASSERT_LT(user()->GetHealth(), 100);
  // The server's record will hold 1 gold, so the refill has to cost more than that to be refused.
  ASSERT_GT(user()->GetGoldForFullHealth(), 1);
  json record = FakeGameServer::NewRecord(1);
  record["gold"] = 1;
  server.SetRecord(id(), record);
  // The device believes it has plenty, so the request does go out and the refusal is the server's.
  // Health and the device's gold must then both stay as they were.
  user()->set_gold(100000);
  UpgradeCharacterPopup* popup = Open();
  EXPECT_EQ(Text("ChargePercent"), std::to_string(user()->GetHealth()) + "%");
  popup->ChargeFullButton();
  h.StepSeconds(0.6);
  ASSERT_TRUE(menu->ConfirmBoxShown());
  TapNextFrame(kConfirmBox + "/OK");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("chargeRequest.php"), 1u);
  EXPECT_LT(user()->GetHealth(), 100);
  EXPECT_EQ(user()->gold(), 100000);

  // The same refill with a record that can pay: health is full and the device takes over the
  // server's gold instead of reckoning its own.
  server.SetRecord(id(), [&] {
    json r = FakeGameServer::NewRecord(1);
    r["gold"] = 100000;
    return r;
  }());
  h.StepSeconds(1.0);
  popup->ChargeFullButton();
  h.StepSeconds(0.6);
  TapNextFrame(kConfirmBox + "/OK");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(user()->GetHealth(), 100);
  EXPECT_EQ(user()->gold(), server.Record(id())->value("gold", 0));
  EXPECT_LT(user()->gold(), 100000);
  // The percentage and the bar are checked a frame later, when the popup has drawn the new health.
  h.Step();
  EXPECT_EQ(Text("ChargePercent"), "100%");
  EXPECT_EQ(SpriteName("ChargeBar"), "charge_100");
}

}  // namespace
}  // namespace dorvana::testing
