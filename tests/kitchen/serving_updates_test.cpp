// The per-frame station and grandma updates: cook timers, finishing, over-cooking and burning, the
// automatic machines and the grandma's queue, on the kitchen clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/kitchen/serving_fixture.hpp"

namespace {

using dorvana::testing::ServingFixture;
using F = _Food_Type;
using C = _Cell_Type;
using K = _Cooking_Type;

// Adds to the serving fixture a food table and a frame loop on the kitchen clock. A test builds
// stations, puts food in with Hands and Arrive, then lets Tick or TickUntil move the clock and
// reads the station's fields. Times in the tests are readings of kitchen->currentTime, which moves
// only when a test ticks or sets it.
class ServingUpdates : public ServingFixture {
 protected:
  // One frame at 60 frames a second. Time bounds below allow up to two of these, because readiness
  // and burning are noticed only on a frame and the clock is a sum of rounded float steps.
  static constexpr float kDt = 1.0f / 60;

  // A raw food names its result in .done, and the cooking time stands in the result's row: FRY_1
  // becomes FRY_COM_1, which takes 6 s. The two 8 s dishes are for the grandma's queue.
  void SetUp() override {
    ServingFixture::SetUp();
    SetFood(F::FRY_1, {.kind = K::FRY, .done = F::FRY_COM_1});
    SetFood(F::FRY_COM_1, {.making = 6, .dish = true});
    SetFood(F::KIMBOB, {.making = 8, .dish = true});
    SetFood(F::SOONDAE, {.making = 8, .dish = true});
  }

  // One kitchen frame of the stations and the grandma.
  void Tick() {
    // The clock moves before the updates, so the stations and the grandma both see the new time
    // within a frame.
    kitchen->currentTime += kDt;
    kitchen->OnCompleteBendingMachine();
    kitchen->GrandMa();
  }
  // Ticks until `done` holds (the clock then) or `limit` seconds have passed (none).
  template <class P>
  std::optional<float> TickUntil(P done, float limit) {
    // The limit is compared with the clock itself, not with the time since the call, so a test
    // whose clock has already run must add currentTime or choose a later reading. A frame is
    // always ticked before the condition is checked; with the clock at or past the limit, nothing
    // ticks and the result is none.
    while (kitchen->currentTime < limit) {
      Tick();
      if (done()) return kitchen->currentTime;
    }
    return std::nullopt;
  }

  // Returns a fryer that already holds FRY_1: the food goes from the hand into the station on
  // arrival. The reference is to the kitchen's own station, so later ticks show through it.
  Touch_Class& LoadFryer(_Timer_Type timer, int upgrade) {
    MakeStation(C::RIGHTSIDE_COOK_LEFT, F::NONE_FOOD, K::FRY, timer, 0, upgrade);
    Hands({F::FRY_1});
    Arrive(C::RIGHTSIDE_COOK_LEFT);
    return Station(C::RIGHTSIDE_COOK_LEFT);
  }
};

TEST_F(ServingUpdates, AFryerIsReadyThenOverCooksAndBurnsByItsTimer) {
  struct Case {
    const char* what;
    _Timer_Type timer;
    int upgrade;
    bool tutorial;
    std::optional<float> burns;  // none: never within 400 s
  };
  const std::vector<Case> cases = {
      {"normal timer", _Timer_Type::NORMAL_TYPE, 0, false, 16.5f},
      {"upgraded timer", _Timer_Type::SPECIAL_TYPE, 2, false, 312.25f},
      {"upgrade 6 still burns", _Timer_Type::SPECIAL_TYPE, 6, false, 312.25f},
      {"upgrade 7 never burns", _Timer_Type::SPECIAL_TYPE, 7, false, std::nullopt},
      {"nothing burns in the tutorial", _Timer_Type::NORMAL_TYPE, 0, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one kitchen. Clearing the stations and setting the clock to 0 lets each case
    // compare its times directly with 6 s and with its burn time.
    kitchen->Touch_Object = {};
    kitchen->currentTime = 0;
    kitchen->tutorialOn = c.tutorial;
    Touch_Class& fryer = LoadFryer(c.timer, c.upgrade);
    ASSERT_TRUE(fryer.making);

    const auto ready = TickUntil([&] { return fryer.foodReady; }, 10);
    ASSERT_TRUE(ready);
    EXPECT_GT(*ready, 6.0f);
    // Ready on the first frames past 6 s, at the latest about 6.033 s.
    EXPECT_LE(*ready, 6.0f + 2 * kDt);
    EXPECT_EQ(ClipOf(fryer.cookTimer.get()), "timer_6");
    EXPECT_EQ(ClipOf(fryer.touchSprite.get()), "done_1");  // the first over-cooking step

    // The limit of 400 lies well past the longest burn time, 312.25 s, so running into it means
    // that the dish does not burn.
    const auto burnt = TickUntil([&] { return fryer.makeFood == F::BURNT; }, 400);
    if (c.burns) {
      ASSERT_TRUE(burnt);
      EXPECT_GT(*burnt, *c.burns - 2 * kDt);
      EXPECT_LE(*burnt, *c.burns + 2 * kDt);
      EXPECT_EQ(ClipOf(fryer.touchSprite.get()), "burnt");
      EXPECT_FALSE(fryer.cookTimer);
      EXPECT_TRUE(fryer.foodReady);  // a burnt dish is still there to be taken
    } else {
      EXPECT_FALSE(burnt);
      // Without burning, the timer is still there at 400 s and shows its last expected clip.
      EXPECT_EQ(ClipOf(fryer.cookTimer.get()), "timer_12");
    }
  }
}

TEST_F(ServingUpdates, ADishTakenWhileOverCookingIsTheCookedDish) {
  Touch_Class& fryer = LoadFryer(_Timer_Type::NORMAL_TYPE, 0);
  ASSERT_TRUE(TickUntil([&] { return fryer.foodReady; }, 10));
  // The condition never holds, so this just runs the clock to 12 s: past readiness at 6 s and
  // short of burning at 16.5 s.
  TickUntil([] { return false; }, 12);
  Arrive(C::RIGHTSIDE_COOK_LEFT);
  EXPECT_EQ(Hand(0), F::FRY_COM_1);
  EXPECT_FALSE(fryer.cookTimer);
}

TEST_F(ServingUpdates, ACookerWithADishOfNoMakingTimeStaysACooker) {
  // A dish missing from the food statistics (time 0), and one whose upgrade help is larger than its time: each
  // cooks for one frame, and the emptied cooker then has nothing to give.
  struct Case {
    const char* what;
    float making, help;
  };
  for (const Case& c : {Case{"no making time", 0, 0}, Case{"help above the time", 3, 5}}) {
    SCOPED_TRACE(c.what);
    SetFood(F::NOODLE_1, {.kind = K::BOIL, .done = F::NOODLE_COM_1});
    SetFood(F::NOODLE_COM_1, {.making = c.making, .dish = true});
    // The second case must not inherit the state that the first left in this station.
    Station(C::LEFTSIDE_COOK_LEFT) = Touch_Class{};
    // The fifth argument is an upgrade level one above the seconds of help: 5 s needs level 6. The
    // time would then be 3 - 5 = -2 s, below zero like no real cooking time.
    MakeStation(C::LEFTSIDE_COOK_LEFT, F::NONE_FOOD, K::BOIL, _Timer_Type::NORMAL_TYPE, c.help > 0 ? c.help + 1 : 0);
    Touch_Class& boiler = Station(C::LEFTSIDE_COOK_LEFT);
    Hands({F::NOODLE_1});
    Arrive(C::LEFTSIDE_COOK_LEFT);
    // Both cases end at one frame rather than 0, which sets a cooker apart from the supply station
    // below, whose time stays 0.
    EXPECT_FLOAT_EQ(boiler.makingTime, kDt);
    // The clock runs on from case to case, so the limit is counted from now.
    ASSERT_TRUE(TickUntil([&] { return boiler.foodReady; }, kitchen->currentTime + 1));
    Arrive(C::LEFTSIDE_COOK_LEFT);
    EXPECT_EQ(Hand(0), F::NOODLE_COM_1);
    // Repeated visits with empty hands show that the cooker does not turn into an endless supply
    // of the dish.
    for (int visit = 0; visit < 3; ++visit) {
      Hands({});
      Arrive(C::LEFTSIDE_COOK_LEFT);
      EXPECT_EQ(Hand(0), F::NONE_FOOD) << "visit " << visit;
    }
  }
  // A supply station's food has no making time on purpose: it gives on every visit.
  SetFood(F::HOTDOG, {.making = 0});
  MakeStation(C::HOTDOG_MAKER, F::HOTDOG, K::NONE);
  EXPECT_EQ(Station(C::HOTDOG_MAKER).makingTime, 0);
  for (int visit = 0; visit < 3; ++visit) {
    Hands({});
    Arrive(C::HOTDOG_MAKER);
    EXPECT_EQ(Hand(0), F::HOTDOG) << "visit " << visit;
  }
}

TEST_F(ServingUpdates, AMakingTimeOfZeroOrBelowCountsAsDone) {
  // A loaded value at or below 0 stays as it is; the timer treats it as done.
  SetFood(F::SERVICE_FOOD, {.making = 12});
  MakeStation(C::SERVICE_FOOD_MAKER, F::SERVICE_FOOD, K::BENDING_MACHINE, _Timer_Type::NORMAL_TYPE, 0);
  Touch_Class& machine = Station(C::SERVICE_FOOD_MAKER);
  machine.makingTime = -3;  // the loaded value stays as it is
  Tick();  // starts by itself
  // With -3 s to wait, the second frame is enough to finish, and no timer may be left behind.
  Tick();
  EXPECT_TRUE(machine.foodReady);
  EXPECT_FALSE(machine.cookTimer);
  EXPECT_FLOAT_EQ(machine.makingTime, -3);
}

TEST_F(ServingUpdates, MachinesRestartByThemselves) {
  SetFood(F::SERVICE_FOOD, {.making = 2});
  SetFood(F::BINGSU, {.making = 2});
  MakeStation(C::SERVICE_FOOD_MAKER, F::SERVICE_FOOD, K::BENDING_MACHINE);
  MakeStation(C::CENTER_FOOD_BINGSU, F::BINGSU, K::BENDING_MACHINE);
  user->upgradeBlender = 1;
  Tick();
  EXPECT_TRUE(Station(C::SERVICE_FOOD_MAKER).making);
  EXPECT_FALSE(Station(C::CENTER_FOOD_BINGSU).making);  // only an upgraded blender starts by itself

  // The machine started on the first frame, so its 2 s end shortly after clock 2, inside the limit
  // of 3.
  ASSERT_TRUE(TickUntil([&] { return Station(C::SERVICE_FOOD_MAKER).foodReady; }, 3));
  EXPECT_EQ(ClipOf(Station(C::SERVICE_FOOD_MAKER).touchSprite.get()), "off");
  Arrive(C::SERVICE_FOOD_MAKER);
  EXPECT_EQ(Hand(0), F::SERVICE_FOOD);
  EXPECT_FALSE(Station(C::SERVICE_FOOD_MAKER).making);
  // Taking the food only frees the machine; the next frame's update starts it again.
  Tick();
  EXPECT_TRUE(Station(C::SERVICE_FOOD_MAKER).making);

  user->upgradeBlender = 2;
  Tick();
  EXPECT_TRUE(Station(C::CENTER_FOOD_BINGSU).making);
}

TEST_F(ServingUpdates, TheMixerSoundStopsWithTheLastMixer) {
  SetFood(F::FRUIT_1, {.kind = K::MIXING, .done = F::FRUIT_COM_1});
  SetFood(F::FRUIT_COM_1, {.making = 2});
  SetFood(F::FRUIT_2, {.kind = K::MIXING, .done = F::FRUIT_COM_2});
  SetFood(F::FRUIT_COM_2, {.making = 4});
  MakeStation(C::MIXER_1, F::NONE_FOOD, K::MIXING);
  MakeStation(C::MIXER_2, F::NONE_FOOD, K::MIXING);
  Hands({F::FRUIT_1, F::FRUIT_2});
  Arrive(C::MIXER_1);
  Arrive(C::MIXER_2);
  EXPECT_EQ(kitchen->Serve_Sprite.mixerIndex, 2);
  EXPECT_EQ(ClipOf(Station(C::MIXER_1).touchSprite.get()), "mixer_on_1");
  EXPECT_EQ(ClipOf(Station(C::MIXER_2).touchSprite.get()), "mixer_on_2");

  // Stops are counted from here, so any made earlier do not matter. Both mixers start at clock 0
  // and end near 2 s and 4 s: the first end must add no stop, the second exactly one.
  const std::size_t stops = engine::audio::Backend().CountStops("Sound/mixer");
  ASSERT_TRUE(TickUntil([&] { return Station(C::MIXER_1).foodReady; }, 3));
  EXPECT_EQ(engine::audio::Backend().CountStops("Sound/mixer"), stops);
  ASSERT_TRUE(TickUntil([&] { return Station(C::MIXER_2).foodReady; }, 5));
  EXPECT_EQ(engine::audio::Backend().CountStops("Sound/mixer"), stops + 1);
  EXPECT_EQ(kitchen->Serve_Sprite.mixerIndex, 0);
  EXPECT_TRUE(Station(C::MIXER_1).food);  // the drink stands on the mixer
}

class GrandmaShelves : public ServingUpdates {
 protected:
  // Puts the grandma at rest at the first shelf, so that a queued dish can start on the first
  // frame.
  void SetUp() override {
    ServingUpdates::SetUp();
    kitchen->Serve_Sprite.grandmaIdle = true;
    kitchen->Serve_Sprite.grandmaTouchObjectIndex = EnumValue(C::CENTER_FOOD_READY);
  }
};

TEST_F(GrandmaShelves, SheCooksTheQueueOldestFirstWithTheChefUpgrade) {
  MakeStation(C::CENTER_FOOD_READY, F::SOONDAE, K::NOTHING);
  MakeStation(C::CENTER_FOOD_READY_2, F::SOONDAE, K::NOTHING);
  user->upgradeChef = 3;  // 4 s off every dish
  // Slot 0 is the oldest order and NONE_FOOD marks a free slot. When a dish is finished the rest
  // move up, so SOONDAE is in slot 0 after KIMBOB.
  kitchen->Serve_Sprite.grandmaFood = {F::KIMBOB, F::SOONDAE, F::NONE_FOOD, F::NONE_FOOD};
  Tick();
  EXPECT_FALSE(kitchen->Serve_Sprite.grandmaIdle);
  EXPECT_FLOAT_EQ(kitchen->Serve_Sprite.grandmaMakingTime, 8 - 4);

  ASSERT_TRUE(TickUntil([&] { return Station(C::CENTER_FOOD_READY).foodReady; }, 6));
  // The shelf was built with SOONDAE, so KIMBOB here comes from the queue and not from the
  // station's set-up.
  EXPECT_EQ(Station(C::CENTER_FOOD_READY).makeFood, F::KIMBOB);
  EXPECT_TRUE(Station(C::CENTER_FOOD_READY).food);
  EXPECT_EQ(kitchen->Serve_Sprite.grandmaFood[0], F::SOONDAE);
  EXPECT_TRUE(kitchen->Serve_Sprite.grandmaIdle);

  // The second dish starts after the first, at about 4 s, and needs another 4 s, so it is due near
  // 8 s.
  ASSERT_TRUE(TickUntil([&] { return Station(C::CENTER_FOOD_READY_2).foodReady; }, 12));
  EXPECT_EQ(Station(C::CENTER_FOOD_READY_2).makeFood, F::SOONDAE);

  // Both shelves hold a dish: the next one replaces the dish on the shelf the index names, which moves on.
  const int put = kitchen->Serve_Sprite.grandmaPutTableIndex;
  kitchen->Serve_Sprite.grandmaFood[0] = F::KIMBOB;
  // Both shelves are already ready, so foodReady cannot tell when this dish is done; the emptied
  // queue slot can.
  ASSERT_TRUE(TickUntil([&] { return kitchen->Serve_Sprite.grandmaFood[0] == F::NONE_FOOD; }, 20));
  EXPECT_EQ(Station(static_cast<C>(EnumValue(C::CENTER_FOOD_READY) + put)).makeFood, F::KIMBOB);
  // The index wraps over the two shelves: 0 goes to 1, and 1 back to 0.
  EXPECT_EQ(kitchen->Serve_Sprite.grandmaPutTableIndex, (put + 1) % 2);
}

TEST_F(GrandmaShelves, WithoutAShelfSheStartsNoDish) {
  kitchen->Serve_Sprite.grandmaMaxPutTableIndex = 0;
  kitchen->Serve_Sprite.grandmaFood = {F::KIMBOB, F::NONE_FOOD, F::NONE_FOOD, F::NONE_FOOD};
  // 20 s is more than twice the 8 s that KIMBOB takes, so a dish wrongly started would have left
  // the queue by now.
  TickUntil([] { return false; }, 20);
  EXPECT_TRUE(kitchen->Serve_Sprite.grandmaIdle);
  EXPECT_EQ(kitchen->Serve_Sprite.grandmaFood[0], F::KIMBOB);
}

}  // namespace
