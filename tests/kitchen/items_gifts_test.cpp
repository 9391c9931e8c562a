// Stage-start gifts, the start effects of boosters, and spending an item: on the device in the local
// authority mode, reported to the fake game server on 127.0.0.1 otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_config_manager.hpp"
#include "tests/kitchen/guest_fixture.hpp"
#include "tests/support/fake_game_server.hpp"

namespace dorvana::testing {
namespace {

class Gifts : public GuestKitchen {
 protected:
  // A kitchen as a new stage starts it.
  SpriteManager& Fresh() { return world().CreateObject("fresh").AddComponent<SpriteManager>(); }
};

TEST_F(Gifts, EachGiftNumberSetsItsFlagAndNothingElse) {
  struct Case {
    int gift;
    std::function<bool(const SpriteManager&, const UserManager&)> set;
  };
  const Case cases[] = {
      {0, [](auto& k, auto&) { return k.addStartScore == 100; }},
      {1, [](auto& k, auto&) { return k.addMovingSpeed == 30; }},
      {2, [](auto& k, auto&) { return k.addDjButton; }},
      {3, [](auto& k, auto&) { return k.addFastServiceFood == 1; }},
      {4, [](auto& k, auto&) { return k.addMoreTime == 15; }},
      {5, [](auto& k, auto&) { return k.MAX_HANDS == 3; }},
      {6, [](auto& k, auto&) { return k.addFlyingDish; }},
      {7, [](auto&, auto& u) { return u.upgradeTree == 1; }},
      {8, [](auto& k, auto&) { return k.addFastServiceFood == 1; }},
      {9, [](auto& k, auto&) { return k.addAlarm == 1 && k.freeAlarm; }},
      {10, [](auto& k, auto&) { return k.addSnowman == 1; }},
  };
  // Whether any flag of the table is set on a kitchen.
  auto anything = [&](const SpriteManager& k, const UserManager& u) {
    for (const Case& c : cases)
      if (c.set(k, u)) return true;
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("gift " + std::to_string(c.gift));
    SpriteManager& fresh = Fresh();
    user->upgradeTree = 0;
    fresh.SpinRandomGiftStart(c.gift);
    EXPECT_TRUE(c.set(fresh, *user));
  }
  for (int none : {-1, 11}) {
    SpriteManager& fresh = Fresh();
    user->upgradeTree = 0;
    fresh.SpinRandomGiftStart(none);
    EXPECT_FALSE(anything(fresh, *user)) << none;
  }
  // The speed gift and the speed booster give 30 together, not 60.
  kitchen->SpinRandomGiftStart(1);
  kitchen->SpinRandomGiftStart(1);
  EXPECT_EQ(kitchen->addMovingSpeed, 30);

  user->upgradeTree = 1;
  user->randomGift = 4;
  user->buyPrevItem = 9;
  kitchen->SpinRandomGiftEnd();
  EXPECT_EQ(user->upgradeTree, 0);
  EXPECT_EQ(user->randomGift, -1);
  EXPECT_EQ(user->buyPrevItem, -1);
}

TEST_F(Gifts, BoosterEffectsShowOnlyForActiveBoosters) {
  const std::string sound(SoundData::data[SoundData::kSoundEnergyAutoUp].filename);
  engine::audio::Backend().RegisterClip(sound, 1.0);
  kitchen->life_up = Prefab::Load("Game/life_up");
  Touch_Class& bin = kitchen->Touch_Object[EnumValue(_Cell_Type::TRASHBIN)];
  bin.exist = true;
  bin.touchSprite = world().CreateObject("trashbin").ref();
  auto effects = [&] {
    int n = 0;
    world().VisitObjects([&](engine::SceneObject& o) {
      if (auto* item = o.GetComponent<Anim_Item>(); item && !o.destroyed() && item->_clipName != "life_up") ++n;
    });
    return n;
  };

  kitchen->MakeAllBoosterEffect();
  EXPECT_EQ(effects(), 0);
  EXPECT_EQ(Plays(sound), 0u);

  kitchen->addOneTimeTrashbin = 1;
  kitchen->addEquipUpgrade = 1;  // its stations are not in this kitchen
  kitchen->MAX_HANDS = 3;
  kitchen->MakeAllBoosterEffect();
  EXPECT_EQ(effects(), 2);  // the bin and the server
  EXPECT_EQ(Plays(sound), 1u);
}

TEST_F(Gifts, LocalModeSpendsOnTheDeviceAndNeverBelowZero) {
  user->SetItemId(5, 2);
  EXPECT_TRUE(kitchen->DBMovedUseGameItem(5));
  EXPECT_EQ(user->GetItemId(5), 1);
  user->SetItemId(0, 0);
  EXPECT_FALSE(kitchen->DBMovedUseGameItem(0));
  EXPECT_EQ(user->GetItemId(0), 0);
}

// The item report against the fake server: the server takes one item and answers the record.
class ItemReport : public GuestKitchen {
 protected:
  void SetUp() override {
    GuestKitchen::SetUp();
    ASSERT_TRUE(server.Start());
    harness.settings().Set("server_url", server.base_url());
    harness.settings().Set("http_timeout", "2");
    user->userId = "device-1";
  }
  // Runs the report and steps frames until it has ended.
  void Report(int item) {
    auto handle = kitchen->StartRoutine(kitchen->UseGameItemRequest_(item));
    const std::size_t before = server.CountOf("equipItemUpdate.php");
    ASSERT_TRUE(StepUntilReal([&] { harness.Step(); },
                              [&] { return server.CountOf("equipItemUpdate.php") > before && handle.done(); }));
  }
  FakeGameServer server;
};

TEST_F(ItemReport, AnAcceptedAnswerIsAppliedAndARefusalChangesNothing) {
  nlohmann::json record = FakeGameServer::NewRecord(1);
  record["item_6"] = 2;
  record["item_7"] = 0;
  server.SetRecord("device-1", record);
  user->SetItemId(6, 5);

  Report(6);
  const auto sent = server.RequestsTo("equipItemUpdate.php").back();
  EXPECT_EQ(sent.FieldNames(), (std::vector<std::string>{"user_id", "item_id"}));
  EXPECT_EQ(sent.Field("item_id"), "6");
  EXPECT_TRUE(sent.Header("X-bwk-access-token").has_value());
  EXPECT_EQ(user->GetItemId(6), 1);  // the server's count

  user->SetItemId(7, 4);
  Report(7);  // the server has none: refused
  EXPECT_EQ(user->GetItemId(7), 4);
  EXPECT_EQ(server.Record("device-1")->at("item_7"), 0);

  server.Script("equipItemUpdate.php", Answer::Text("<html>busy</html>", "text/html"), 1);
  Report(6);
  EXPECT_EQ(user->GetItemId(6), 1);
  server.Script("equipItemUpdate.php", Answer::Drop(), 1);
  Report(6);
  EXPECT_EQ(user->GetItemId(6), 1);
}

}  // namespace
}  // namespace dorvana::testing
