// The server's hands: which hand a food goes into and where its picture sits, the hand shift, the idle
// pose, the automatic magic sauce, and dressing the server as a serving character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kitchen/serving_fixture.hpp"

namespace {

using dorvana::testing::ServingFixture;
using F = _Food_Type;

// Puts food and trash into the server's hands through the kitchen's own calls and checks three
// things together: the food recorded for a hand, the picture object that goes with it, and the
// clip the server plays. The picture is a child of the server's object, so its place is local to
// the server and depends on the facing at the time. Later tests dress the server as another
// character, which replaces that object and copies the character's stats into the kitchen. The
// user's values must therefore be set before SetServeSprite is called.
class ServingHands : public ServingFixture {
 protected:
  void SetUp() override {
    ServingFixture::SetUp();
    SetFood(F::KIMBOB, {.making = 8, .dish = true});
    SetFood(F::SOONDAE, {.making = 8, .dish = true});
    SetFood(F::PPOKI, {.making = 9, .dish = true});
  }
  // Null when the hand is empty. The kitchen keeps ownership, so fetch the pointer again after any
  // call that changes the hands.
  engine::SceneObject* Picture(int h) { return kitchen->Serve_Sprite.gameObjectFood[static_cast<std::size_t>(h)].get(); }
};

TEST_F(ServingHands, OnlyTheHandsInUseTakeFood) {
  // Without a change to MAX_HANDS the third hand is not in use, and a food for it must be dropped
  // silently, as for the indices -1 and 3.
  kitchen->SetServeFood(2, F::KIMBOB);
  kitchen->SetServeFood(-1, F::KIMBOB);
  kitchen->SetServeTrash(-1, F::KIMBOB);
  kitchen->SetServeTrash(3, F::KIMBOB);
  for (int h = 0; h < 3; ++h) EXPECT_EQ(Hand(h), F::NONE_FOOD) << h;

  kitchen->MAX_HANDS = 3;
  kitchen->SetServeFood(2, F::KIMBOB);
  EXPECT_EQ(Hand(2), F::KIMBOB);
  ASSERT_TRUE(Picture(2));
  // The third hand's picture sits in the middle and higher up, at 9.1 against 5.1 for the other
  // two.
  EXPECT_EQ(Picture(2)->transform().localPosition(), (engine::Vec3{0, 9.1f, -0.0001f}));
}

TEST_F(ServingHands, PicturesSitOnTheHandsByFacing) {
  struct Case {
    _Dir dir;
    float first_x, second_x;
  };
  // The two hands mirror each other: facing right the first is at 2.7 and the second at -2.7, and
  // facing left they change sides.
  for (const Case& c : std::vector<Case>{{_Dir::RIGHT, 2.7f, -2.7f}, {_Dir::LEFT, -2.7f, 2.7f}}) {
    kitchen->Serve_Sprite.dir = c.dir;
    Hands({F::KIMBOB, F::SOONDAE});
    ASSERT_TRUE(Picture(0) && Picture(1));
    EXPECT_EQ(Picture(0)->parent(), kitchen->Serve_Sprite.gameObject.get());
    EXPECT_EQ(Picture(0)->transform().localPosition(), (engine::Vec3{c.first_x, 5.1f, -0.0001f}));
    EXPECT_EQ(Picture(1)->transform().localPosition(), (engine::Vec3{c.second_x, 5.1f, -0.0001f}));
  }
  kitchen->SetServeFood(0, F::NONE_FOOD);
  EXPECT_FALSE(Picture(0));
}

TEST_F(ServingHands, TheSecondHandMovesToTheFirstWithItsPlateAndSauce) {
  // Leaves the first hand empty again, so the plate the shift must bring over is the PPOKI one
  // from the second hand.
  kitchen->SetServeTrash(0, F::KIMBOB);
  kitchen->SetServeFood(0, F::NONE_FOOD);
  kitchen->SetServeTrash(1, F::PPOKI);
  // The shift fills the first hand, and the caller then clears the second. The two calls belong
  // together, here and below.
  kitchen->SetServeFoodSecondToFirst();
  kitchen->SetServeFood(1, F::NONE_FOOD);
  EXPECT_EQ(Hand(0), F::TRASH);
  EXPECT_EQ(Hand(1), F::NONE_FOOD);
  ASSERT_TRUE(Picture(0));
  EXPECT_EQ(ClipOf(Picture(0)), "end");  // the empty plate of the last dishes picked up
  EXPECT_EQ(Picture(0)->transform().localPosition().x, 2.7f);

  Hands({F::NONE_FOOD, F::SOONDAE});
  // The sauce flag is set directly, so what the shift carries over does not hang on chance.
  kitchen->Serve_Sprite.magicSauce[1] = true;
  kitchen->SetServeFoodSecondToFirst();
  kitchen->SetServeFood(1, F::NONE_FOOD);
  EXPECT_EQ(Hand(0), F::SOONDAE);
  EXPECT_TRUE(kitchen->Serve_Sprite.magicSauce[0]);
  EXPECT_EQ(Picture(0)->childCount(), 6u);  // the sauce's effects came along
}

TEST_F(ServingHands, TheIdlePoseCountsTheFirstTwoHands) {
  kitchen->MAX_HANDS = 3;
  struct Case {
    std::vector<F> hands;
    const char* clip;
  };
  // The pose follows how many of the first two hands are full, not which ones. In the last case
  // only the third holds food, and the server still stands as if empty-handed.
  for (const Case& c : std::vector<Case>{{{F::NONE_FOOD, F::NONE_FOOD, F::NONE_FOOD}, "idle"},
                                         {{F::KIMBOB, F::NONE_FOOD, F::NONE_FOOD}, "idle_1h"},
                                         {{F::NONE_FOOD, F::KIMBOB, F::NONE_FOOD}, "idle_1h"},
                                         {{F::KIMBOB, F::KIMBOB, F::NONE_FOOD}, "idle_2h"},
                                         {{F::NONE_FOOD, F::NONE_FOOD, F::KIMBOB}, "idle"}}) {
    Hands(c.hands);
    kitchen->SetServeHandAnimation();
    EXPECT_EQ(ClipOf(kitchen->Serve_Sprite.gameObject.get()), c.clip);
  }
}

TEST_F(ServingHands, AutomaticMagicSauceFiresThenRestsForTenPickUps) {
  Hands({F::KIMBOB});
  // Raised to 100 only after the first dish is in hand, so that dish comes in plain. The next
  // pick-up is then certain to fire, and it sauces both hands, not just the new one.
  kitchen->addMagicSauseHelp = 100;
  kitchen->SetServeFood(1, F::SOONDAE);
  EXPECT_TRUE(kitchen->Serve_Sprite.magicSauce[0]);
  EXPECT_TRUE(kitchen->Serve_Sprite.magicSauce[1]);
  for (int pick = 1; pick <= 11; ++pick) {
    kitchen->SetServeFood(1, F::PPOKI);
    // With the chance still at 100, pick-ups 1 to 10 stay plain and the eleventh fires again.
    EXPECT_EQ(kitchen->Serve_Sprite.magicSauce[1], pick == 11) << pick;
  }
}

TEST_F(ServingHands, SwitchingCharactersDropsTrashAndSaucesEveryPlate) {
  Hands({F::KIMBOB});
  kitchen->SetServeTrash(1, F::PPOKI);
  // The plate of trash in the second hand is lost in the change, while the dish in the first
  // stays, gets its sauce and hangs on the new character's object. One full hand is left, hence
  // idle_1h.
  kitchen->SetServeSprite(3, 0, 0, 0);
  EXPECT_EQ(Hand(0), F::KIMBOB);
  EXPECT_TRUE(kitchen->Serve_Sprite.magicSauce[0]);
  EXPECT_EQ(Hand(1), F::NONE_FOOD);
  ASSERT_TRUE(Picture(0));
  EXPECT_EQ(Picture(0)->parent(), kitchen->Serve_Sprite.gameObject.get());
  EXPECT_EQ(ClipOf(kitchen->Serve_Sprite.gameObject.get()), "idle_1h");
}

TEST_F(ServingHands, TheCharacterGivesTheKitchenItsStats) {
  user->charinfo_moving_speed = 32;
  kitchen->addMovingSpeed = 30;
  user->upgradeChef = 3;
  user->decorations = {false, true, true, false};
  user->charinfo_magic_sause_chance = 7;
  user->charinfo_enery_up_chance = 4;
  kitchen->SetServeSprite(2, 0, 0, 0);
  // The user's 32 and the kitchen's added 30 make 62.
  EXPECT_FLOAT_EQ(kitchen->Serve_Sprite.movingSpeed, 62);
  EXPECT_FLOAT_EQ(kitchen->cooking_speed, 400 + 100 + 30);
  EXPECT_EQ(kitchen->addMagicSauseHelp, 7);
  EXPECT_EQ(kitchen->addGuestEnergyHelp, 4);
  // These two come from the character's own record, unlike the sauce and energy chances above,
  // which come from the user's charinfo fields.
  EXPECT_EQ(kitchen->addServiceFoodHelp, user->characters[2].service_food());
  EXPECT_EQ(kitchen->addGuestEnergyFreezeHelp, user->characters[2].enery_freeze_chance());
}

// Both inputs are out of range at once. 0 + 0 gives no walking speed, so 30 is used, and character
// 12 becomes 8. Each correction leaves its own log line, and the stats must be those of character
// 8, not just its looks.
TEST_F(ServingHands, AWalkingSpeedOfZeroAndAnUnknownCharacterAreMended) {
  user->charinfo_moving_speed = 0;
  kitchen->addMovingSpeed = 0;
  harness.log().Clear();
  kitchen->SetServeSprite(12, 0, 0, 0);
  EXPECT_FLOAT_EQ(kitchen->Serve_Sprite.movingSpeed, 30);
  EXPECT_TRUE(harness.log().Contains("walking speed 0 is not above 0; the server walks at 30"));
  EXPECT_TRUE(harness.log().Contains("serving character 12 does not exist; using 8"));
  EXPECT_EQ(kitchen->addServiceFoodHelp, user->characters[8].service_food());
  EXPECT_TRUE(kitchen->Serve_Sprite.gameObject);
}

}  // namespace
