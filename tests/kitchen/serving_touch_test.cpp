// Touches queued as destinations, the walk to them leg by leg with the stamina rest, and the route to
// every serve point of the committed layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kitchen/serving_fixture.hpp"

namespace {

using dorvana::testing::ServingFixture;
using F = _Food_Type;
using C = _Cell_Type;
using K = _Cooking_Type;

// Fixture for the path from a touch to a visit. A touch adds a destination to the move queue,
// StartServeWalk takes the next one and plans its legs, and MoveServeSegment moves the server
// along them, frame by frame. The visit happens on arrival.
class ServingTouches : public ServingFixture {
 protected:
  void SetUp() override {
    ServingFixture::SetUp();
    MakeStation(C::HOTDOG_MAKER, F::HOTDOG, K::NONE);
    MakeStation(C::RED_BEANS, F::POTBINGSU, K::TOPPING_POT);
    MakeStation(C::RED_SAUCE, F::HOTDOG_COM, K::TOPPING_RED_SAUCE);
  }
  // Tables are tried only if no station took the touch, so one touch cannot queue both.
  bool Touch(float x, float y) { return kitchen->TouchObject(x, y) || kitchen->TouchTable(x, y); }
  bool TouchStation(C cell) { return Touch(Station(cell).center_x, Station(cell).center_y); }
  int Pending() const {
    // The queue is a ring: touches are added at startMoveIndex and taken at endMoveIndex. Adding
    // the size keeps the difference positive after a wrap: with 500 places, a start of 2 and an
    // end of 498 give 4.
    return (kitchen->startMoveIndex - kitchen->endMoveIndex + SpriteManager::MAX_MOVE_BUFFER) %
           SpriteManager::MAX_MOVE_BUFFER;
  }
  // The frame loop's walk steps, until the queue is empty and the server stands (false after max frames).
  bool WalkAll(int max_frames = 1200) {
    for (int i = 0; i < max_frames; ++i) {
      kitchen->StartServeWalk();
      kitchen->MoveServeSegment();
      // Both conditions are needed. Between two destinations the server stands while touches are
      // still waiting, and on the last walk the queue may already be empty.
      if (!kitchen->Serve_Sprite.onMove && Pending() == 0) return true;
      Frames(1);
    }
    return false;
  }
};

TEST_F(ServingTouches, TouchesQueueStationsAndTables) {
  EXPECT_TRUE(TouchStation(C::RED_SAUCE));
  EXPECT_EQ(kitchen->moveBuffer[0], EnumValue(C::RED_BEANS));  // the topping stations are one counter
  EXPECT_TRUE(Station(C::RED_BEANS).check->activeSelf());  // the first station there in place order
  EXPECT_EQ(ClipOf(Station(C::RED_BEANS).check.get()), "check");

  const auto& table = kitchen->Table[2];
  EXPECT_TRUE(Touch(table.center_x - 4.9f, table.center_y));  // the table's touch area reaches 5 to the left
  EXPECT_EQ(kitchen->moveBuffer[1], SpriteManager::TableTarget(2));
  EXPECT_TRUE(table.check->activeSelf());

  // A touch that hits nothing adds no destination and plays no sound, so both counts below stay at
  // 2.
  EXPECT_FALSE(Touch(-31, 17));
  EXPECT_EQ(Pending(), 2);
  EXPECT_EQ(Plays("Sound/touch"), 2u);
}

TEST_F(ServingTouches, AFullMoveQueueRefusesTheTouch) {
  // One place of the ring stays free, since a full ring would otherwise have equal indices and
  // look empty. The same station is queued again and again, so repeated touches are not merged.
  for (int i = 0; i < SpriteManager::MAX_MOVE_BUFFER - 1; ++i) ASSERT_TRUE(TouchStation(C::HOTDOG_MAKER)) << i;
  // Cleared so that the message found below can come only from the refused touch.
  harness.log().Clear();
  EXPECT_FALSE(TouchStation(C::HOTDOG_MAKER));
  EXPECT_TRUE(harness.log().Contains("move queue full (499 destinations): touch refused"));
  EXPECT_EQ(Pending(), SpriteManager::MAX_MOVE_BUFFER - 1);
}

TEST_F(ServingTouches, AWalkEndsOnTheServePointAndActsThere) {
  kitchen->health_touch_full = true;
  ASSERT_TRUE(TouchStation(C::HOTDOG_MAKER));
  kitchen->StartServeWalk();
  ASSERT_TRUE(kitchen->Serve_Sprite.onMove);
  EXPECT_GE(kitchen->detailMoveBufferIndex, 1);
  kitchen->MoveServeSegment();
  EXPECT_TRUE(kitchen->glidrMoving);
  EXPECT_NE(ClipOf(kitchen->Serve_Sprite.gameObject.get()).find("_walk"), std::string::npos);
  ASSERT_TRUE(WalkAll());

  const auto& station = Station(C::HOTDOG_MAKER);
  const engine::Vec3 at = kitchen->Serve_Sprite.gameObject->transform().position();
  // Compared exactly and not within a tolerance: the walk must end on the serve point itself,
  // without rounding left over from the legs.
  EXPECT_EQ(at.x, station.serve_x);
  EXPECT_EQ(at.y, station.serve_y);
  EXPECT_EQ(kitchen->Serve_Sprite.pos.x, station.serve_x);
  EXPECT_EQ(Hand(0), F::HOTDOG);
  EXPECT_EQ(ClipOf(kitchen->Serve_Sprite.gameObject.get()), "idle_1h");
  EXPECT_FALSE(station.check->activeSelf());
}

TEST_F(ServingTouches, StaminaRestsTwoSecondsAfterTheLastWalk) {
  kitchen->health_touch_full = false;
  kitchen->health_touch_index = kitchen->max_health_touch = 3;
  // Four touches for a stamina of three. The two stations take turns, so each destination needs a
  // real walk.
  for (int i = 0; i < 4; ++i) TouchStation(i % 2 ? C::HOTDOG_MAKER : C::RED_BEANS);
  int walks = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    if (walks == 3 && !kitchen->Serve_Sprite.onMove) break;
    // Read before the call, so a walk is counted once, when the server changes from standing to
    // moving.
    const bool was = kitchen->Serve_Sprite.onMove;
    kitchen->StartServeWalk();
    if (!was && kitchen->Serve_Sprite.onMove) ++walks;
    kitchen->MoveServeSegment();
    Frames(1);
  }
  ASSERT_EQ(walks, 3);
  ASSERT_EQ(Pending(), 1);
  kitchen->currentTime = 10;
  kitchen->StartServeWalk();  // no stamina left: a rest instead of the fourth walk
  EXPECT_FALSE(kitchen->Serve_Sprite.onMove);
  // The rest runs from 10 to 12. Stamina is already back at 3 when it begins, but no walk may
  // start until the time is up.
  EXPECT_FLOAT_EQ(kitchen->healthTime, 12);
  EXPECT_EQ(kitchen->health_touch_index, 3);
  EXPECT_EQ(ClipOf(kitchen->Serve_Sprite.gameObject.get()), "health");
  kitchen->currentTime = 11.9f;
  kitchen->StartServeWalk();
  EXPECT_FALSE(kitchen->Serve_Sprite.onMove);
  // The end itself counts as rested. The waiting fourth walk starts and takes one from the
  // stamina, leaving 2.
  kitchen->currentTime = 12;
  kitchen->StartServeWalk();
  EXPECT_TRUE(kitchen->Serve_Sprite.onMove);
  EXPECT_EQ(kitchen->health_touch_index, 2);
}

TEST_F(ServingTouches, ServePointsAboveTheTopLineAreServedFromIt) {
  auto& station = Station(C::HOTDOG_MAKER);
  station.serve_y = kitchen->HIGHEST_SERVE_Y + 1.5f;
  TouchStation(C::HOTDOG_MAKER);
  kitchen->GetServePositionToMove();
  EXPECT_EQ(kitchen->Serve_Sprite.newPos.y, kitchen->HIGHEST_SERVE_Y);
  // Only y is held at the top line. The depth still follows the original serve_y, which lies 1.5
  // higher.
  EXPECT_FLOAT_EQ(kitchen->Serve_Sprite.newPos.z, 19 + (kitchen->HIGHEST_SERVE_Y + 1.5f) / 100);
}

TEST_F(ServingTouches, EveryPairOfServePointsIsReachedInAtMostFiveLegs) {
  SetChairs({"P", "G", "R", "Y", "B", "P"});
  LoadLayout();
  kitchen->MakeTable();
  for (int cell = EnumValue(C::BACK); cell < SpriteManager::MAX_TOUCH_OBJECT; ++cell)
    kitchen->MakeTouchObject(static_cast<C>(cell), F::NONE_FOOD, K::NONE, _Timer_Type::NORMAL_TYPE, 0, 1, 0);

  std::vector<int> targets;
  // Not each cell has a place in the layout, so only those that exist become targets.
  for (int cell = 0; cell < SpriteManager::MAX_TOUCH_OBJECT; ++cell)
    if (kitchen->Touch_Object[static_cast<std::size_t>(cell)].exist) targets.push_back(cell);
  for (int t = 0; t < SpriteManager::MAX_TABLE; ++t) targets.push_back(SpriteManager::TableTarget(t));
  // Guards the loops below, which would pass without checking anything if the layout gave no
  // targets.
  ASSERT_GT(targets.size(), 40u);

  const engine::Vec3 start{kitchen->LOW_SERVE_X + 0.1f, kitchen->HIGH_SERVE_Y, 19};
  std::vector<engine::Vec3> froms{start};
  // A first pass from one fixed start collects where the server stands at each target. These
  // points become the starts of the second pass.
  for (int target : targets) {
    kitchen->Serve_Sprite.pos = start;
    kitchen->moveBuffer[0] = target;
    // The planner reads the destination at endMoveIndex, so it must point at the place just
    // written.
    kitchen->endMoveIndex = 0;
    kitchen->GetServePositionToMove();
    froms.push_back(kitchen->Serve_Sprite.newPos);
  }
  // Each start is paired with each target, including the target it already stands on. With at
  // least 41 targets and 42 starts that is 1722 routes or more.
  for (const engine::Vec3& from : froms)
    for (int target : targets) {
      kitchen->Serve_Sprite.pos = from;
      kitchen->moveBuffer[0] = target;
      kitchen->GetServePositionToMove();
      ASSERT_LE(kitchen->detailMoveBufferIndex, 5);
      // In real numbers the legs sum to the target; the walk itself ends on the serve point exactly.
      double x = from.x, y = from.y;
      for (int i = 0; i < kitchen->detailMoveBufferIndex; ++i) {
        const auto& leg = kitchen->detailMoveBuffer[static_cast<std::size_t>(i)];
        (leg[0] == 0 ? x : y) += leg[1];
      }
      EXPECT_NEAR(x, kitchen->Serve_Sprite.newPos.x, 1e-4) << from.x << "," << from.y << " to " << target;
      EXPECT_NEAR(y, kitchen->Serve_Sprite.newPos.y, 1e-4) << from.x << "," << from.y << " to " << target;
    }
}

}  // namespace
