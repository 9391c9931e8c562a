// The pet popup: prices by level, the maximum, local and server purchases, refusals and the back key.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "profile/server_manager.hpp"
#include "tests/upgrades/upgrade_popup_test_fixture.hpp"
#include "frontend/upgrades/upgrade_pet_popup.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

// Active and Find take the whole scene path, so their calls put kPanel in front; Text and
// SpriteName add it themselves and take only the part below the panel.
const std::string kPanel = "MenuScene/Popup/UpgradePetPopup/Panel";

class PetPopupTest : public UpgradePopupTest {
 protected:
  PetPopupTest() : UpgradePopupTest(kPanel) {}
  // Opens the popup by the menu's own button handler and steps just past the opening time, so the
  // tests press buttons on a popup that has finished opening. The result can be null, which most
  // callers assert first.
  UpgradePetPopup* Open() {
    menu->ButtonUpgradePet();
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
    return menu->GetPopup<UpgradePetPopup>(MenuScene::kPopupUpgradePet);
  }
};

TEST(PetPricesTest, TablesByLevel) {
  struct Case {
    int level, cards, gold;
  };
  // The index is the level the pet has now, not the one being bought: at level 3 the step to 4
  // costs 5 cards and 20,000 gold. From 44 on the price stays the same, so the last entries
  // repeat.
  for (const Case c : {Case{0, 1, 1000}, Case{1, 2, 5000}, Case{3, 5, 20000}, Case{39, 85, 200000},
                       Case{44, 100, 700000}, Case{45, 100, 700000}, Case{49, 100, 700000}}) {
    EXPECT_EQ(UpgradePetPopup::kPetCard[1][c.level], c.cards) << c.level;
    EXPECT_EQ(UpgradePetPopup::kPetGold[2][c.level], c.gold) << c.level;
  }
}

TEST_F(PetPopupTest, OwnedPetShowsTheNextStepAndTheMaximum) {
  // With 1 a purchase is settled on the device at once; the server tests below pass 0 and have to
  // drain the requests before they look at the result.
  GameConfigManager::SetDBMoved(1);
  user()->SetPet(0, 1);
  user()->SetUpgradePet(0, 3);
  user()->set_upgrade_ticket(4);
  user()->set_gold(50000);
  UpgradePetPopup* pet = Open();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(Text("CostCard/Card"), "5");
  EXPECT_EQ(Text("Gold"), "20,000");
  EXPECT_TRUE(Active(kPanel + "/BackButton")) << "4 cards do not cover 5";
  EXPECT_FALSE(Active(kPanel + "/UpgradeButton"));
  EXPECT_FALSE(Active(kPanel + "/MaxLevel"));
  // The gauge fills up to the present level: at level 3 the third piece is lit and the fourth is
  // still the empty one.
  EXPECT_EQ(SpriteName("Guage/Rect3"), "level_up_unit");
  EXPECT_EQ(SpriteName("Guage/Rect4"), "level_up_unit_back");

  // Levels from a bad record stay inside the price tables; above 44 is the maximum.
  user()->set_upgrade_ticket(0);
  // -2 is priced as level 0, 1 card, and 60 as the maximum, 100 cards. With no tickets even the
  // single card is out of reach, so the upgrade button stays hidden for all three. 45 comes last
  // because the gauge check after the loop reads what it drew.
  for (int level : {60, -2, 45}) {
    user()->SetUpgradePet(0, level);
    pet->ViewPet();
    const bool max = level > 44;
    EXPECT_EQ(Active(kPanel + "/MaxLevel"), max) << level;
    EXPECT_EQ(SpriteName("MaxRect"), max ? "pet_max" : "pet_max_gray") << level;
    EXPECT_FALSE(Active(kPanel + "/UpgradeButton")) << level;
    EXPECT_EQ(Text("CostCard/Card"), max ? "100" : "1") << level;
  }
  EXPECT_EQ(SpriteName("Guage/Rect45"), "level_up_unit");
}

TEST_F(PetPopupTest, LocalBuyAndLevelUpSpendByTheTables) {
  GameConfigManager::SetDBMoved(1);
  user()->set_cash(60);
  user()->set_gold(20000);
  user()->set_upgrade_ticket(3);
  UpgradePetPopup* pet = Open();
  ASSERT_NE(pet, nullptr);
  pet->Tab_Pet_1();
  EXPECT_EQ(Text("CostDia/Dia"), "50");
  ASSERT_TRUE(Active(kPanel + "/BuyButton"));
  pet->ButtonBuyPet();
  // The pet costs 50 diamonds and 10,000 gold together: 60 - 50 leaves 10, and 20,000 - 10,000
  // leaves 10,000.
  EXPECT_EQ(user()->GetPet(1), 1);
  EXPECT_EQ(user()->cash(), 10);
  EXPECT_EQ(user()->gold(), 10000);
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  ASSERT_TRUE(Active(kPanel + "/UpgradeButton"));
  // A bought pet starts at level 0, so this step takes 1 card and 1,000 gold: 3 cards become 2 and
  // 10,000 gold becomes 9,000.
  pet->ButtonUpgradePet();
  EXPECT_EQ(user()->GetUpgradePet(1), 1);
  EXPECT_EQ(user()->upgrade_ticket(), 2);
  EXPECT_EQ(user()->gold(), 9000);
  // Without 50 diamonds the grey buy button shows and the price is red.
  pet->Tab_Pet_2();
  EXPECT_TRUE(Active(kPanel + "/BackBuyButton"));
  EXPECT_FALSE(Active(kPanel + "/BuyButton"));
  EXPECT_EQ(Find(kPanel + "/CostDia/Dia")->GetComponent<engine::ui::Label>()->color().g, 0.0f);
}

// Gold spent elsewhere while the popup is open: it redraws, and neither purchase pays with gold it lacks.
TEST_F(PetPopupTest, ABalanceThatFallsUnderThePopupRedrawsItAndNothingIsSpent) {
  GameConfigManager::SetDBMoved(1);
  user()->SetPet(0, 1);
  user()->SetUpgradePet(0, 3);
  user()->set_upgrade_ticket(10);
  user()->set_cash(100);
  user()->set_gold(50000);
  UpgradePetPopup* pet = Open();
  ASSERT_NE(pet, nullptr);
  ASSERT_TRUE(Active(kPanel + "/UpgradeButton"));
  user()->set_gold(1000);  // the level costs 20,000
  h.Step();
  EXPECT_FALSE(Active(kPanel + "/UpgradeButton"));
  EXPECT_TRUE(Active(kPanel + "/BackButton"));
  // The handler is called although its button is hidden, which shows that it checks the balance
  // itself and does not rely on the button's state.
  pet->ButtonUpgradePet();
  EXPECT_EQ(user()->gold(), 1000);
  EXPECT_EQ(user()->upgrade_ticket(), 10);
  EXPECT_EQ(user()->GetUpgradePet(0), 3);
  // The same for buying the next pet: 50 diamonds and 10,000 gold.
  pet->Tab_Pet_1();
  ASSERT_TRUE(Active(kPanel + "/BackBuyButton"));
  // The 100 diamonds would cover the price of 50, but the 1,000 gold does not cover 10,000. A
  // purchase needs both, so the diamonds must stay untouched too.
  pet->ButtonBuyPet();
  EXPECT_EQ(user()->GetPet(1), 0);
  EXPECT_EQ(user()->cash(), 100);
  EXPECT_EQ(user()->gold(), 1000);
}

TEST_F(PetPopupTest, ServerBuyIsChargedRefusedAndSentOnce) {
  GameConfigManager::SetDBMoved(0);
  json record = FakeGameServer::NewRecord(1);
  record["cash"] = 10;
  record["gold"] = 50000;
  server.SetRecord(id(), record);
  user()->set_cash(100);  // the device believes it can pay
  user()->set_gold(50000);
  UpgradePetPopup* pet = Open();
  ASSERT_NE(pet, nullptr);
  pet->ButtonBuyPet();
  // The second press comes while the first request is still unanswered and must not send another,
  // hence the count of 1 below.
  pet->ButtonBuyPet();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("sushiBuyPetRequest.php"), 1u);
  EXPECT_EQ(user()->GetPet(0), 0) << "a refusal applies nothing";
  EXPECT_TRUE(Active(kPanel + "/CostDia"));

  server.SetRecord(id(), [] {
    json r = FakeGameServer::NewRecord(1);
    r["cash"] = 80;
    r["gold"] = 30000;
    return r;
  }());
  // The new record can pay: 80 - 50 leaves 30 diamonds and 30,000 - 10,000 leaves 20,000 gold.
  pet->ButtonBuyPet();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.Record(id())->value("cash", 0), 30);
  EXPECT_EQ(server.Record(id())->value("gold", 0), 20000);
  EXPECT_EQ(user()->GetPet(0), 1);
  // The device held 100, and taking 50 from that would give 50. The 30 shows that the balance is
  // taken over from the server's record.
  EXPECT_EQ(user()->cash(), 30);
  EXPECT_TRUE(Active(kPanel + "/CostCard"));
}

TEST_F(PetPopupTest, ServerLevelUpChargesTheStoredLevel) {
  GameConfigManager::SetDBMoved(0);
  json record = FakeGameServer::NewRecord(1);
  record["pet_0"] = 1;
  record["upgrade_pet_0"] = 3;
  record["upgrade_ticket"] = 6;
  record["gold"] = 25000;
  server.SetRecord(id(), record);
  user()->SetPet(0, 1);
  user()->SetUpgradePet(0, 3);
  user()->set_upgrade_ticket(6);
  user()->set_gold(25000);
  UpgradePetPopup* pet = Open();
  // Level 3 costs 5 cards and 20,000 gold, so 6 cards become 1 and 25,000 gold becomes 5,000.
  pet->ButtonUpgradePet();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.Record(id())->value("upgrade_pet_0", 0), 4);
  EXPECT_EQ(server.Record(id())->value("upgrade_ticket", 0), 1);
  EXPECT_EQ(server.Record(id())->value("gold", 0), 5000);
  EXPECT_EQ(user()->GetUpgradePet(0), 4);
  // Now short of cards: the server refuses and nothing moves.
  pet->ButtonUpgradePet();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.Record(id())->value("upgrade_pet_0", 0), 4);
  EXPECT_EQ(user()->GetUpgradePet(0), 4);
}

TEST_F(PetPopupTest, BackKeyClosesOnlyWhileTouchable) {
  GameConfigManager::SetDBMoved(1);
  Open();
  menu->MessageBox(std::string("hello"));
  h.StepSeconds(0.6);
  h.Back();
  h.Step(3);
  EXPECT_TRUE(PopupActive(MenuScene::kPopupUpgradePet)) << "the key belonged to the box";
  h.StepSeconds(1.0);
  ASSERT_FALSE(menu->MessageBoxShown());
  // The same key now closes the popup; the assertion before it makes sure that the message box is
  // no longer there to take the press.
  h.Back();
  h.Step(3);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupUpgradePet));
}

}  // namespace
}  // namespace dorvana::testing
