/*
 * Places guests straight at tables, or in line with NextGuest, and checks what the frame's guest
 * steps make of them: lost patience, orders, meals, bills, treasures, animations and noise timers.
 * Seat skips the queue and the walk, FinishMeal builds on it for a guest whose meal is over, and
 * GuestFrame then moves the clock and runs the steps in order. When the first pass ends a frame,
 * GuestFrame returns false and the later steps, including the one that fills last_report, do not
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kitchen/guest_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKGuest;
using Brasswick::ColorType;
using ID = BWKGuest::ID;
using F = _Food_Type;

class GuestPasses : public GuestKitchen {
 protected:
  // The base SetUp comes first because it registers the templates that Load needs. Four tables of
  // one colour keep seating rules out of these tests. The dish flag on PPOKI is what the
  // dirty-dish test relies on.
  void SetUp() override {
    GuestKitchen::SetUp();
    MakeTables({"Y", "Y", "Y", "Y"});
    for (F f : {F::PPOKI, F::KIMBOB, F::PPOKI_TABLE}) Load(f);
    kitchen->Food_Sprite[EnumValue(F::PPOKI)].haveDish = true;
  }
  // Slot t is used for table t, so a test can read both with one number. The kind is set before
  // the state, and the table is marked taken and pointed back at the slot, because both sides of
  // that link must agree. Flags such as deleteGuest are not reset here, so a test that reuses a
  // slot calls CleanDestroyGuest first when it needs a fresh one.
  GuestInfo& Seat(int t, ID kind, BWKGuest::States state) {
    GuestInfo& g = Slot(t);
    g.exist = true;
    kitchen->setSpriteAttr(EnumValue(kind), g, 0);
    g.SetState(state);
    g.pos = {kitchen->Table[t].center_x - 3, kitchen->Table[t].center_y, 19};
    kitchen->Table[t].empty = false;
    kitchen->Table[t].guestObjectIndex = t;
    return g;
  }
  // A guest at table t who has just eaten its last course.
  GuestInfo& FinishMeal(int t, ID kind = ID::m_univ) {
    // The meal began 10 s ago and lasts 5 s, so the next first pass finds it over. orderFoodIndex
    // names the next course, not the one being eaten: entry 1 is NONE_FOOD, so the bill comes
    // instead of another order.
    GuestInfo& g = Seat(t, kind, BWKGuest::EATING_MEAL);
    g.orderFood = F::PPOKI;
    g.orderFoodArray = {F::PPOKI, F::NONE_FOOD, F::NONE_FOOD, F::NONE_FOOD, F::NONE_FOOD};
    g.orderFoodIndex = 1;
    g.eatingStartTime = kitchen->currentTime - 10;
    g.eatingTime = 5;
    return g;
  }
  // The bill has no object of its own: it takes the place of the ordered food's picture, so its
  // clip tells how the guest pays.
  std::string Bill(int t) { return Clip(Slot(t).gameObjectOrderFood.get()); }
};

TEST_F(GuestPasses, AGuestOutOfPatienceInLineEndsTheFrameStep) {
  AddWave(Guest(ID::m_univ), Guest(ID::w_univ));
  AddWave(Guest(ID::sports));
  ASSERT_TRUE(kitchen->NextGuest(0));
  // Less patience than one frame uses up, so the guest is lost in the very next first pass.
  Slot(1).health = 0.001f;
  EXPECT_FALSE(GuestFrame());
  EXPECT_EQ(kitchen->missGuest, 1);
  EXPECT_EQ(kitchen->missGuestIndex, 1);
  EXPECT_EQ(kitchen->missGuestGo, Slot(1).gameObject);
  // The game-over clock starts at the time of the frame that lost the guest, after Tick has moved
  // it.
  EXPECT_FLOAT_EQ(kitchen->gameOverStartTime, kitchen->currentTime);
  EXPECT_TRUE(harness.log().Contains("(1) miss guest 1"));
  EXPECT_EQ(Plays("Sound/miss_food"), 1u);
  EXPECT_TRUE(kitchen->isGameOver());
  EXPECT_TRUE(kitchen->isMissGuest());
}

TEST_F(GuestPasses, QuietLossesDoNotEndTheStage) {
  // A telephone guest fades away and is not counted, in any stage.
  GuestInfo& phone = Seat(0, ID::telephone, BWKGuest::READY_TO_ORDER);
  phone.health = 0.001f;
  EXPECT_TRUE(GuestFrame());
  EXPECT_EQ(kitchen->missGuest, 0);
  // The loss happens in two stages: the table is free in the same frame, while the slot still
  // exists until the fade is over, which 0.2 s of frames covers.
  EXPECT_TRUE(phone.deleteGuest);
  EXPECT_TRUE(kitchen->Table[0].empty);
  GuestFrames(0.2);
  EXPECT_FALSE(phone.exist);

  // Without game over every lost guest fades, and a waiting guest takes its partner with it.
  game->stageData.mission = Brasswick::MISSION_NO_GAMEOVER;
  AddWave(Guest(ID::m_univ), Guest(ID::w_univ));
  ASSERT_TRUE(kitchen->NextGuest(0));
  // The slot numbers are read before the loss, since the row no longer holds them once the guests
  // are gone.
  const int a = Row(0, 0), b = Row(0, 1);
  Slot(a).health = 0.001f;
  EXPECT_TRUE(GuestFrame());
  // The count is 1 although two guests leave: the telephone guest before was not counted, and
  // neither is the partner that only goes along.
  EXPECT_EQ(kitchen->missGuest, 1);
  EXPECT_FALSE(kitchen->isMissGuest());
  GuestFrames(0.2);
  EXPECT_FALSE(Slot(a).exist);
  EXPECT_FALSE(Slot(b).exist);
  EXPECT_EQ(kitchen->maxInLine, 0);
}

TEST_F(GuestPasses, ALeavingGuestDoesNotHoldUpTheFrame) {
  GuestInfo& g = Seat(0, ID::m_univ, BWKGuest::CHECK_PLEASE);
  g.deleteGuest = true;
  g.deleteGuestTime = kitchen->currentTime;
  // Patience would run out in this frame, but a guest already marked as leaving must not be
  // counted as missed again or end the step; its fade simply goes on.
  g.health = 0.001f;
  EXPECT_TRUE(GuestFrame());
  EXPECT_EQ(kitchen->missGuest, 0);
  GuestFrames(0.2);
  EXPECT_FALSE(g.exist);
}

TEST_F(GuestPasses, ThinkingOrderingAndCourses) {
  GuestInfo& g = Seat(0, ID::m_univ, BWKGuest::THINK_ORDER);
  g.thinking_time = 0.49f;
  g.orderFood = F::PPOKI;
  g.orderFoodArray = {F::PPOKI, F::KIMBOB, F::NONE_FOOD, F::NONE_FOOD, F::NONE_FOOD};
  // The guest logic step moves the state clock after the first pass, so the order comes one frame later.
  int frames = 0;
  while (g.state == BWKGuest::THINK_ORDER && frames < 100) {
    GuestFrame();
    ++frames;
  }
  // With frames of 1/60 s, 0.49 s is 29.4 frames, so the state clock passes it in the 30th logic
  // step. The first pass of frame 31 is the first to see that.
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(g.orderFoodIndex, 1);
  ASSERT_NE(g.gameObjectSpeechBubble.get(), nullptr);
  EXPECT_EQ(Clip(g.gameObjectSpeechBubble.get()), "off_2");  // another course follows
  ASSERT_NE(g.gameObjectOrderFood.get(), nullptr);
  ASSERT_NE(g.gameObjectQuestion.get(), nullptr);
  EXPECT_FALSE(g.gameObjectQuestion->activeSelf());
  const engine::Vec3 food = g.gameObjectSpeechBubble->FindChild("food")->transform().position();
  // The ordered food is placed at the bubble's "food" child, which the template sets off from the
  // bubble's origin, so a picture put at the bubble itself would fail here.
  EXPECT_FLOAT_EQ(g.gameObjectOrderFood->transform().position().x, food.x);

  // Holding the dish lights the bubble up.
  kitchen->Serve_Sprite.food[1] = F::PPOKI;
  GuestFrame();
  EXPECT_EQ(Clip(g.gameObjectSpeechBubble.get()), "on_2");
  EXPECT_FLOAT_EQ(g.gameObjectOrderFood->transform().localScale().x, 1.2f);

  // Served (as serving does it): after the meal the second course is thought about, then the bill comes.
  g.SetState(BWKGuest::EATING_MEAL);
  g.eatingStartTime = kitchen->currentTime;
  g.eatingTime = 0.5f;
  // A 0.5 s meal inside 0.6 s of frames leaves a few frames spare, enough to reach the next state
  // but not to finish thinking about the second course.
  GuestFrames(0.6);
  EXPECT_EQ(g.state, BWKGuest::THINK_ORDER);
  EXPECT_EQ(g.orderFood, F::KIMBOB);
  GuestFrames(0.6);
  EXPECT_EQ(g.state, BWKGuest::READY_TO_ORDER);
  EXPECT_EQ(Clip(g.gameObjectSpeechBubble.get()), "off");
  g.SetState(BWKGuest::EATING_MEAL);
  g.eatingStartTime = kitchen->currentTime;
  GuestFrames(0.6);
  EXPECT_EQ(g.state, BWKGuest::CHECK_PLEASE);
  EXPECT_EQ(Bill(0), "money");
}

TEST_F(GuestPasses, TheBillLeavesADirtyDishUnlessTakenOut) {
  FinishMeal(0);
  GuestInfo& bag = FinishMeal(1, ID::iron_bag);
  ASSERT_TRUE(GuestFrame());
  EXPECT_EQ(Slot(0).state, BWKGuest::CHECK_PLEASE);
  EXPECT_FALSE(kitchen->Table[0].trashEmpty);
  EXPECT_EQ(kitchen->Table[0].orderFood, F::PPOKI);
  ASSERT_NE(kitchen->Table[0].trashSprite.get(), nullptr);
  EXPECT_EQ(bag.state, BWKGuest::CHECK_PLEASE);
  // The same food with the same dish flag was eaten at both tables, so the clean table comes from
  // the guest's kind and not from the food.
  EXPECT_TRUE(kitchen->Table[1].trashEmpty);
  EXPECT_FLOAT_EQ(Slot(0).gameObjectOrderFood->transform().position().x, kitchen->Table[0].center_x);
}

TEST_F(GuestPasses, TakeOutShowsNoEatingProgress) {
  GuestInfo& g = Seat(0, ID::iron_bag, BWKGuest::EATING_MEAL);
  GuestInfo& h = Seat(1, ID::m_univ, BWKGuest::EATING_MEAL);
  for (GuestInfo* x : {&g, &h}) {
    x->orderFood = F::PPOKI;
    x->eatingStartTime = kitchen->currentTime;
    x->eatingTime = 5;
    kitchen->SetFoodSpriteToObject(x->gameObjectOrderFood, F::PPOKI, 0, 0, 0);
  }
  // 2.1 s of a 5 s meal is 0.42, just past two fifths; the extra 0.1 s keeps the check away from
  // the exact step between two pictures.
  GuestFrames(2.1);  // two fifths: frame 1
  EXPECT_EQ(Clip(h.gameObjectOrderFood.get()), "mid_1");
  EXPECT_EQ(Clip(g.gameObjectOrderFood.get()), "");
}

TEST_F(GuestPasses, TreasuresCountDownOverThePayingGuests) {
  kitchen->AddTreasureGuest(3);
  kitchen->AddTreasureGuest(8);
  std::vector<int> cards;
  // Each number counts paying guests from the previous treasure, not from the start of the stage:
  // the first falls on guest 3, the second on guest 3 + 8 = 11. Guests 12 to 14 show that nothing
  // follows when the list is used up. Cleaning the slot each round lets the same table serve all
  // of them.
  for (int n = 1; n <= 14; ++n) {
    FinishMeal(0);
    ASSERT_TRUE(GuestFrame());
    if (Bill(0) == "card") cards.push_back(n);
    EXPECT_EQ(Slot(0).treasureOn, Bill(0) == "card");
    kitchen->CleanDestroyGuest(0);
  }
  EXPECT_EQ(cards, (std::vector<int>{3, 11}));
  EXPECT_EQ(kitchen->treasureGuestIndex, 2);
  EXPECT_EQ(Plays(SoundData::data[SoundData::kSoundTreasure2].filename), 2u);
}

TEST_F(GuestPasses, TreasuresBeyondTheTableAreNeitherWrittenNorRead) {
  // Every entry is 1, so each paying guest uses up one treasure. The list holds 11; the twelfth is
  // dropped with a log line, and guests 12 and 13 pay with money.
  for (int n = 0; n < 12; ++n) kitchen->AddTreasureGuest(1);
  EXPECT_EQ(kitchen->maxTreasureGuestIndex, SpriteManager::kMaxTreasureGuests);
  EXPECT_TRUE(harness.log().Contains("treasure guest 1 dropped: at most 11 treasures in a stage"));
  for (int n = 1; n <= 13; ++n) {
    FinishMeal(0);
    ASSERT_TRUE(GuestFrame());
    EXPECT_EQ(Bill(0), n <= 11 ? "card" : "money") << n;
    kitchen->CleanDestroyGuest(0);
  }
}

TEST_F(GuestPasses, WhatAPayingGuestShows) {
  struct Case {
    const char* what;
    Brasswick::StageType type;
    ID kind;
    bool police;
    int treasureType;
    const char* clip;
  };
  // In a normal stage a thief's treasure depends on whether a police guest is present. In a
  // ranking stage treasureType picks the event picture, and this goes before the thief's own
  // pictures, as the fourth case shows.
  const Case cases[] = {
      {"thief with police", Brasswick::kNormal, ID::thief, true, 0, "gold1"},
      {"thief alone", Brasswick::kNormal, ID::thief, false, 0, "stone"},
      {"ranking treasure", Brasswick::kRanking, ID::m_univ, false, 0, "event0"},
      {"ranking treasure of kind 1", Brasswick::kRanking, ID::thief, false, 1, "event1"},
      {"time-limit stages give none", Brasswick::kTimeLimit, ID::m_univ, false, 0, "money"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list and both of its indexes are reset together, so that the one treasure added next is
    // due for this case's first paying guest.
    kitchen->treasureGuestArray.fill(-1);
    kitchen->treasureGuestIndex = kitchen->maxTreasureGuestIndex = 0;
    kitchen->AddTreasureGuest(1);
    game->stageType = c.type;
    game->treasureType = c.treasureType;
    // The police guest of the first case must be gone before the second, or the lone thief would
    // still show gold. The tables are freed separately from the slots.
    for (int s : {0, 1, 2}) kitchen->CleanDestroyGuest(s);
    for (int t : {0, 1, 2}) kitchen->Table[t].empty = true;
    if (c.police) Seat(2, ID::police, BWKGuest::READY_TO_ORDER);
    FinishMeal(0, c.kind);
    ASSERT_TRUE(GuestFrame());
    EXPECT_EQ(Bill(0), c.clip);
  }
}

TEST_F(GuestPasses, HurryAndAnimations) {
  GuestInfo& g = Seat(0, ID::m_univ, BWKGuest::READY_TO_ORDER);
  GuestInfo& other = Seat(1, ID::sports, BWKGuest::CHECK_PLEASE);
  g.health = 9;
  GuestFrame();
  EXPECT_TRUE(last_report.hurrying);
  EXPECT_FALSE(last_report.onlyPrin);
  EXPECT_TRUE(g.hurryOn);
  // The hurry sound is tied to the change of hurryOn, not to low health as such, so the second
  // frame with the flag already set adds no play.
  EXPECT_EQ(kitchen->Serve_Sprite.hurryTimeIndex, 1);
  EXPECT_EQ(Plays("Sound/time"), 1u);
  EXPECT_EQ(g.currentAnimationName, "angry_sit");
  EXPECT_EQ(g.gameObject->GetComponent<engine::sprite2d::Animator>()->CurrentClipName(), "angry_sit");
  EXPECT_EQ(other.currentAnimationName, "check_please");
  GuestFrame();
  EXPECT_EQ(Plays("Sound/time"), 1u);  // once
  g.health = 30;
  GuestFrame();
  EXPECT_FALSE(g.hurryOn);
  EXPECT_FALSE(last_report.hurrying);
  EXPECT_EQ(g.currentAnimationName, "sit_ready_to_order");

  kitchen->CleanDestroyGuest(0);
  kitchen->CleanDestroyGuest(1);
  // onlyPrin needs the prin guest to be alone, which is why both others were removed. lastEscape
  // then only switches the eating clip; the 100 s meal keeps the state from changing meanwhile.
  kitchen->lastEscape = false;
  Seat(2, ID::prin, BWKGuest::EATING_MEAL).eatingStartTime = kitchen->currentTime;
  Slot(2).eatingTime = 100;
  GuestFrame();
  EXPECT_TRUE(last_report.onlyPrin);
  EXPECT_EQ(Slot(2).currentAnimationName, "eating");
  kitchen->lastEscape = true;
  GuestFrame();
  EXPECT_EQ(Slot(2).currentAnimationName, "fast_eating");

  // A new guest in a slot gets its own figure's clip, even when the last one ended on the same state.
  Seat(2, ID::sports, BWKGuest::EATING_MEAL).eatingStartTime = kitchen->currentTime;
  Slot(2).eatingTime = 100;
  GuestFrame();
  // The animator is asked directly, because the slot's recorded name is "fast_eating" for the old
  // guest and the new one alike and would not show that the new figure never started its clip.
  EXPECT_EQ(Slot(2).gameObject->GetComponent<engine::sprite2d::Animator>()->CurrentClipName(), "fast_eating");
}

TEST_F(GuestPasses, NoiseTimersRunOnlyWhileWaitingAtTheTable) {
  GuestInfo& g = Seat(0, ID::h_musician, BWKGuest::EATING_MEAL);
  g.eatingStartTime = kitchen->currentTime;
  g.eatingTime = 100;
  g.orderFood = F::PPOKI;
  GuestFrames(1);
  EXPECT_FLOAT_EQ(g.noiseStartTime, kitchen->currentTime + 15);  // pushed on every frame of the meal
  g.SetState(BWKGuest::THINK_ORDER);
  g.thinking_time = 100;
  g.makeNoiseWaveOnce = true;
  GuestFrame();
  // The due time is read after the first waiting frame, which also clears makeNoiseWaveOnce. From
  // there it must stand still for a second; if waiting pushed it on as eating does, the noise
  // would never come.
  const float due = g.noiseStartTime;
  EXPECT_FALSE(g.makeNoiseWaveOnce);
  GuestFrames(1);
  EXPECT_FLOAT_EQ(g.noiseStartTime, due);
}

}  // namespace
}  // namespace dorvana::testing
