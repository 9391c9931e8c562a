// The tutorial arrow's decision on a kitchen with tables, a few stations and the server's hands.
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.hpp"
#include "tests/kitchen/guest_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKGuest;
using C = _Cell_Type;
using F = _Food_Type;

// Each test seats guests with Waiting, fills hands with Hands, then calls AIArrowTutor directly
// and reads its choice from prevTouchObj and the arrow's transform.
class TutorialArrow : public GuestKitchen {
 protected:
  void SetUp() override {
    GuestKitchen::SetUp();
    MakeTables({"Y", "Y", "Y", "Y"});
    // The arrow starts hidden, so an active arrow after the call proves that the call showed it.
    kitchen->arrowSprite = Prefab::Load("Game/arrow").Instantiate()->ref();
    kitchen->arrowSprite->SetActive(false);
    Station(C::PPOKI_MAKER, {3, 4});
    Station(C::TRASHBIN, {20, -10});
    Station(C::LEFTSIDE_COOK_LEFT, {-4, 8});
    Station(C::RIGHTSIDE_FOOD_TABLE_1, {6, 8});
    for (C shelf : {C::BOTTOM_FOOD_READY, C::BOTTOM_FOOD_READY_2}) Station(shelf, {0, 0});
    kitchen->Serve_Sprite.bottomMaxPutTableIndex = 2;
  }
  Touch_Class& Station(C cell, engine::Vec2 centre) {
    Touch_Class& s = kitchen->Touch_Object[EnumValue(cell)];
    s.exist = true;
    s.center_x = centre.x;
    s.center_y = centre.y;
    return s;
  }
  // Seats guest t at table t. The table's guestObjectIndex and the guest slot must agree, and a
  // test that removes the guest has to clear both sides again.
  GuestInfo& Waiting(int t, F order) {
    GuestInfo& g = Slot(t);
    g.exist = true;
    g.SetState(BWKGuest::READY_TO_ORDER);
    g.orderFood = order;
    kitchen->Table[t].empty = false;
    kitchen->Table[t].guestObjectIndex = t;
    return g;
  }
  void Hands(F a, F b) {
    kitchen->Serve_Sprite.food[0] = a;
    kitchen->Serve_Sprite.food[1] = b;
  }
  engine::SceneObject& Arrow() { return *kitchen->arrowSprite; }
  engine::Vec3 ArrowAt() { return Arrow().transform().position(); }
};

TEST_F(TutorialArrow, ASourceFirstThenTheTableOnceTheDishIsInHand) {
  Waiting(2, F::PPOKI);
  kitchen->AIArrowTutor();
  EXPECT_EQ(kitchen->prevTouchObj, C::PPOKI_MAKER);
  EXPECT_TRUE(Arrow().activeSelf());
  // The arrow takes the station's centre, here 3 and 4, with a z of -5 for stations and tables
  // alike.
  EXPECT_EQ(ArrowAt(), (engine::Vec3{3, 4, -5}));
  EXPECT_EQ(Clip(&Arrow()), "on");

  // The dish lies in the second hand, so looking at the first hand alone would not find it. Guest
  // index 2 gives TABLE_3, because the table names count from one.
  Hands(F::NONE_FOOD, F::PPOKI);
  kitchen->AIArrowTutor();
  EXPECT_EQ(kitchen->prevTouchObj, C::TABLE_3);
  EXPECT_EQ(ArrowAt(), (engine::Vec3{kitchen->Table[2].center_x, kitchen->Table[2].center_y, -5}));
}

TEST_F(TutorialArrow, FullHandsOfOtherDishesPointAtTheTrashBin) {
  Waiting(1, F::NOODLE_COM_1);
  // Neither dish is the one ordered and no hand is free to fetch it, so a hand must be emptied
  // first.
  Hands(F::FRY_COM_1, F::KIMBOB);
  kitchen->AIArrowTutor();
  EXPECT_EQ(kitchen->prevTouchObj, C::TRASHBIN);
  EXPECT_FLOAT_EQ(Arrow().transform().localEulerAngles().z, 90);
  // With a hand free the arrow goes to the noodles' source.
  Hands(F::FRY_COM_1, F::NONE_FOOD);
  kitchen->AIArrowTutor();
  EXPECT_EQ(kitchen->prevTouchObj, C::RIGHTSIDE_FOOD_TABLE_1);
}

TEST_F(TutorialArrow, TheSamePlaceDoesNotRestartTheScaleInAndNothingToPointAtHidesIt) {
  Waiting(0, F::PPOKI);
  kitchen->AIArrowTutor();
  EXPECT_EQ(engine::tween::Count(Arrow()), 1u);
  // 1.1 seconds outlast the tween. The count is therefore zero before the second call, and a
  // restarted tween would show as one.
  harness.StepSeconds(1.1);
  EXPECT_EQ(engine::tween::Count(Arrow()), 0u);
  kitchen->AIArrowTutor();
  EXPECT_EQ(engine::tween::Count(Arrow()), 0u);
  EXPECT_TRUE(kitchen->arrowSpriteShow);

  // With no guest left, prevTouchObj falls back to IN_LINE_1, the value that here stands for no
  // target.
  Slot(0).exist = false;
  kitchen->Table[0].empty = true;
  kitchen->AIArrowTutor();
  EXPECT_FALSE(Arrow().activeSelf());
  EXPECT_FALSE(kitchen->arrowSpriteShow);
  EXPECT_EQ(kitchen->prevTouchObj, C::IN_LINE_1);
}

}  // namespace
}  // namespace dorvana::testing
