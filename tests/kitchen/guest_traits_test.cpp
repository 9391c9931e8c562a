#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite2d/touch_button.hpp"
#include "tests/kitchen/guest_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKGuest;
using Brasswick::ColorType;
using ID = BWKGuest::ID;
using F = _Food_Type;

class GuestTraits : public GuestKitchen {
 protected:
  void SetUp() override {
    GuestKitchen::SetUp();
    MakeTables({"Y", "Y", "Y", "Y", "Y", "Y"});
  }
  // A guest sitting at table t (slot t) in the given state, with a figure.
  GuestInfo& Seat(int t, ID kind, BWKGuest::States state = BWKGuest::READY_TO_ORDER) {
    GuestInfo& g = Slot(t);
    g.exist = true;
    kitchen->setSpriteAttr(EnumValue(kind), g, 0);
    g.SetState(state);
    kitchen->Table[t].empty = false;
    kitchen->Table[t].guestObjectIndex = t;
    return g;
  }
  // A button object as the set-up makes them (shown, with a touch area).
  engine::SceneObject& Button(const char* name) {
    engine::SceneObject& b = world().CreateObject(name);
    b.AddComponent<engine::sprite2d::TouchButton>();
    return b;
  }
};

TEST_F(GuestTraits, NoiseHurtsTheNeighboursByTheNeighbourRule) {
  GuestInfo& musician = Seat(4, ID::h_musician, BWKGuest::THINK_ORDER);
  GuestInfo& left = Seat(3, ID::m_univ);
  GuestInfo& right = Seat(5, ID::m_univ);
  GuestInfo& immune = Seat(1, ID::prin);
  Seat(2, ID::rich_girl_musician, BWKGuest::THINK_ORDER);
  kitchen->Guest_Sprite[2].noiseStartTime = 100;  // not yet
  musician.noiseStartTime = 0;
  kitchen->makeNoiseProcess();
  EXPECT_FLOAT_EQ(left.health, 70 - 20);
  EXPECT_FLOAT_EQ(right.health, 70);  // table 4 does not count table 5
  EXPECT_FLOAT_EQ(musician.noiseStartTime, kitchen->currentTime + 15);
  EXPECT_EQ(Effects(), std::vector<std::string>{"emoti_angry"});
  kitchen->Guest_Sprite[2].noiseStartTime = 0;
  kitchen->makeNoiseProcess();
  EXPECT_FLOAT_EQ(immune.health, 30);  // a prin does not mind noise
  EXPECT_FLOAT_EQ(left.health, 70 - 20 - 25);
}

TEST_F(GuestTraits, WavesOfTheDrunkenGuest) {
  GuestInfo& drunk = Seat(1, ID::drunken_man, BWKGuest::THINK_ORDER);
  GuestInfo& t1000 = Seat(0, ID::t1000);
  GuestInfo& other = Seat(2, ID::sports);
  drunk.waveStartTime = 0;
  kitchen->makeWaveProcess();
  EXPECT_FLOAT_EQ(t1000.health, 40);
  EXPECT_FLOAT_EQ(other.health, 50 - 12);
  EXPECT_FLOAT_EQ(drunk.waveStartTime, kitchen->currentTime + 9);
}

TEST_F(GuestTraits, FearAndThePolice) {
  GuestInfo& fellow = Seat(1, ID::fellow, BWKGuest::THINK_ORDER);
  GuestInfo& near = Seat(2, ID::m_univ);
  GuestInfo& far = Seat(4, ID::m_univ);
  for (GuestInfo* g : {&near, &far}) {
    kitchen->SetFoodSpriteToObject(g->gameObjectOrderFood, F::PAY_MONEY, 0, 0, 0);
    kitchen->SetFoodSpriteToObject(g->gameObjectQuestion, F::QUESTION, 0, 0, 0);
    g->gameObjectQuestion->SetActive(false);
  }
  // A fellow frightens only its direct neighbours: their orders hide behind a question mark.
  kitchen->setQuestionOrderProcess();
  EXPECT_TRUE(near.gameObjectQuestion->activeSelf());
  EXPECT_FALSE(far.gameObjectQuestion->activeSelf());
  kitchen->PoliceAndFellow(1);
  EXPECT_EQ(Effects(), std::vector<std::string>{"emoti_fear"});

  // With a police guest seated nobody hides an order, and the frightened show police marks.
  Seat(0, ID::police);
  kitchen->setQuestionOrderProcess();
  EXPECT_FALSE(near.gameObjectQuestion->activeSelf());
  kitchen->PoliceAndFellow(1);
  EXPECT_EQ(Effects().back(), "emoti_police");
  EXPECT_TRUE(harness.log().Contains("Police"));

  // When the only police guest is missed, the fellow frightens again at once.
  const std::size_t before = Effects().size();
  kitchen->DeleteMissGuest(0);
  EXPECT_EQ(Effects().size(), before + 1);
  EXPECT_EQ(Effects().back(), "emoti_fear");
  (void)fellow;
}

TEST_F(GuestTraits, SmellDirtiesTheNeighboursSkinsOnly) {
  kitchen->Table[2].color = ColorType::V;
  Seat(1, ID::m_rectal);
  Seat(0, ID::m_univ);
  kitchen->MakeDirtyTable(1);
  EXPECT_EQ(kitchen->Table[1].color, ColorType::Y);  // the colour stays, only the skin changes
  EXPECT_EQ(Effects(), std::vector<std::string>{"emoti_dirty"});  // the guest at table 0, not the VIP table
  EXPECT_EQ(Clip(kitchen->Table[0].tableColor.get()), "desk_smell");

  // While the smelly guest sits, its neighbours stay dirty; once it has gone they are clean again.
  kitchen->makeCleanTableProcess();
  EXPECT_EQ(Clip(kitchen->Table[0].tableColor.get()), "desk_smell");
  EXPECT_EQ(Clip(kitchen->Table[3].tableColor.get()), "desk");
  kitchen->Table[1].empty = true;
  kitchen->makeCleanTableProcess();
  EXPECT_EQ(Clip(kitchen->Table[0].tableColor.get()), "desk");
  EXPECT_EQ(Clip(kitchen->Table[1].tableColor.get()), "desk");
  EXPECT_EQ(Clip(kitchen->Table[1].chair.get()), "chair");
}

TEST_F(GuestTraits, ChangesOfMindAndTheMathGuest) {
  Load(F::PPOKI);
  Load(F::KIMBOB);
  kitchen->makeChangeMindInterval = 4;
  GuestInfo& girl = Seat(0, ID::rich_girl);
  girl.orderFood = F::PPOKI;
  girl.orderFoodIndex = 1;
  girl.changeMindStartTime = 0;
  girl.stateTime = 2;
  kitchen->makeChangeMindProcess();
  EXPECT_EQ(girl.state, BWKGuest::THINK_ORDER);
  EXPECT_FLOAT_EQ(girl.stateTime, 2);  // the state clock runs on
  EXPECT_EQ(girl.orderFood, F::KIMBOB);
  EXPECT_EQ(girl.orderFoodIndex, 0);
  EXPECT_TRUE(girl.questionChangeOn);
  EXPECT_FLOAT_EQ(girl.changeMindStartTime, kitchen->currentTime + 4);

  GuestInfo& math = Seat(1, ID::math);
  math.orderFoodIndex = 1;
  for (int i = 0; i < 170; ++i) {  // 2.83 s
    Tick();
    kitchen->UpdateGuestLogic();
  }
  EXPECT_EQ(math.state, BWKGuest::READY_TO_ORDER);
  for (int i = 0; i < 12; ++i) {
    Tick();
    kitchen->UpdateGuestLogic();
  }
  EXPECT_EQ(math.state, BWKGuest::THINK_ORDER);
  EXPECT_EQ(math.orderFoodIndex, 0);
  EXPECT_FLOAT_EQ(math.specialActionTimer, 0);
}

TEST_F(GuestTraits, TheBabyDrainsFasterWhenAngry) {
  GuestInfo& baby = Seat(0, ID::baby);
  auto drain = [&](double seconds) {
    const float start = baby.health;
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      Tick();
      kitchen->reduceEnergy(baby);
      kitchen->setBabyProcess();
    }
    return (start - baby.health) / seconds;
  };
  baby.health = 60;  // at or below 80 % of its 80: angry
  EXPECT_NEAR(drain(1), 5, 0.05);
  baby.health = 79;
  EXPECT_NEAR(drain(0.5), 1, 0.05);
  baby.SetState(BWKGuest::THINK_ORDER);
  baby.health = 10;
  EXPECT_NEAR(drain(1), 1, 0.05);  // only while ordering or paying
}

TEST_F(GuestTraits, LastMomentRescues) {
  GuestInfo& seated = Seat(0, ID::m_univ);
  GuestInfo& waiting = Slot(7);
  waiting.exist = true;
  kitchen->setSpriteAttr(EnumValue(ID::sports), waiting, 0);
  seated.health = 0.001f;
  waiting.health = 20;

  // The DJ wing is used by itself and fills everybody; the routine then gives 30 and, 5 s later, 5 more.
  engine::SceneObject& wing = Button("djbutton");
  kitchen->wingButton = wing.ref();
  Tick();
  EXPECT_FALSE(kitchen->reduceEnergy(seated));
  EXPECT_FALSE(wing.activeSelf());
  EXPECT_FLOAT_EQ(seated.health, 70);
  EXPECT_FLOAT_EQ(waiting.health, 50);
  EXPECT_TRUE(seated.gameObjectLifeUp->activeSelf());
  harness.StepSeconds(5.1);
  EXPECT_FALSE(seated.gameObjectLifeUp->activeSelf());

  // The tree rescues only waiting guests: the seated guest stays at 0 and is lost next time.
  engine::SceneObject& tree = Button("tree");
  kitchen->treeButton = tree.ref();
  seated.health = 0.001f;
  waiting.health = 20;
  Tick();
  EXPECT_FALSE(kitchen->reduceEnergy(seated));
  EXPECT_FLOAT_EQ(waiting.health, 35);
  EXPECT_FLOAT_EQ(seated.health, 0);
  EXPECT_FALSE(tree.activeSelf());
  EXPECT_EQ(kitchen->useTreeCount, 1);
  Tick();
  EXPECT_TRUE(kitchen->reduceEnergy(seated));

  // A second press of the tree in the stage plays the miss clip and does nothing.
  tree.SetActive(true);
  const std::size_t misses = Plays("Sound/miss_food");
  kitchen->ClickTreeButton(tree);
  EXPECT_EQ(Plays("Sound/miss_food"), misses + 1);
  EXPECT_FLOAT_EQ(waiting.health, 35);

  // A frozen guest loses nothing; in a stage without game over a guest at 0 is lost whatever is shown.
  waiting.isfreezeEnergy = true;
  Tick();
  EXPECT_FALSE(kitchen->reduceEnergy(waiting));
  EXPECT_FLOAT_EQ(waiting.health, 35);
  game->stageData.mission = Brasswick::MISSION_NO_GAMEOVER;
  wing.SetActive(true);
  seated.health = 0.001f;
  EXPECT_TRUE(kitchen->reduceEnergy(seated));
}

TEST_F(GuestTraits, TheFreesiaCheersUpTheLine) {
  BWKGuest::freesiaCooldown = 0.02f;
  for (int i : {0, 1, 2}) {
    Slot(i).exist = true;
    kitchen->setSpriteAttr(EnumValue(i == 0 ? ID::flower : ID::m_univ), Slot(i), 0);
    Slot(i).health = 10;
  }
  Slot(2).SetState(BWKGuest::THINK_ORDER);
  Tick();
  kitchen->UpdateGuestLogic();
  EXPECT_FLOAT_EQ(Slot(0).health, 10);
  EXPECT_FLOAT_EQ(Slot(1).health, 10);
  Tick();
  kitchen->UpdateGuestLogic();
  EXPECT_FLOAT_EQ(Slot(0).health, 10);  // not itself
  EXPECT_FLOAT_EQ(Slot(1).health, 13);
  EXPECT_FLOAT_EQ(Slot(2).health, 10);  // only those in line
  EXPECT_FLOAT_EQ(BWKGuest::freesiaCooldown, 1);
}

TEST_F(GuestTraits, TheBearTurnsIntoAnotherGuest) {
  Load(F::PPOKI);
  Load(F::KIMBOB);
  for (int round = 0; round < 12; ++round) {
    GuestInfo& bear = Seat(0, round % 2 ? ID::bear_2 : ID::bear);
    kitchen->setSpriteAttr(EnumValue(round % 2 ? ID::bear_2 : ID::bear), bear, 2);
    bear.SetState(BWKGuest::EATING_MEAL);
    bear.orderFoodArray = {F::PPOKI, F::PPOKI, F::PPOKI, F::PPOKI, F::PPOKI};
    bear.health = 33;
    if (round % 2)
      kitchen->randomChangeGuest_2(0, 0);
    else
      kitchen->randomChangeGuest(0, 0);
    EXPECT_NE(bear.guestId, ID::bear);
    EXPECT_NE(bear.guestId, ID::bear_2);
    EXPECT_FLOAT_EQ(bear.health, 33);  // energy unchanged
    BWKGuest fresh;
    fresh.SetGuestId(bear.guestId, 0);
    EXPECT_FLOAT_EQ(bear.max_health, fresh.max_health);  // never a boss
    EXPECT_EQ(bear.orderFoodArray[0], F::PPOKI);
    EXPECT_TRUE(bear.makeQuestionOnlyTwo);
    ASSERT_NE(bear.gameObject.get(), nullptr);
    ASSERT_NE(bear.gameObjectHp.get(), nullptr);
  }
}

TEST_F(GuestTraits, BlinkingUsesTheColourTweens) {
  engine::SceneObject& bar = world().CreateObject("bar");
  bar.AddComponent<engine::sprite2d::Sprite>();
  kitchen->setHurryColor(bar, true);
  ASSERT_TRUE(tweens->colorTween[0].exist);
  EXPECT_EQ(tweens->colorTween[0].tweenType, _Tween_Color_Type::COLOR_PINGPONG);
  EXPECT_EQ(tweens->colorTween[0].fromColor, (engine::Color{0, 1, 0, 1}));
  kitchen->setNotiAlpha(bar, false);
  EXPECT_EQ(tweens->colorTween[0].tweenType, _Tween_Color_Type::COLOR_SET);  // the same slot
}

}  // namespace
}  // namespace dorvana::testing
