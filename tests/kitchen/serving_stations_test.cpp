// Visits to the cooking stations: what each kind takes and gives, loading with full hands, the topping
// counter, the grandma counter, the pot machine and its shelves, the trash bin and the magic sauce.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/kitchen/serving_fixture.hpp"

namespace {

using dorvana::testing::ServingFixture;

// Fixture for visits to the stations. It fills a small recipe table on top of the shared kitchen,
// and the tests then place a station, fill the hands and call Arrive on its cell. No walk is
// involved, so hands, station flags and sound counts show the effect of the visit alone.
class ServingStations : public ServingFixture {
 public:
  void SetUp() override {
    ServingFixture::SetUp();
    // For a raw food, kind names the cooking a station must offer to accept it and done is the
    // food it turns into. A boiler given NOODLE_1 therefore works on NOODLE_COM_1.
    SetFood(F::NOODLE_1, {.kind = K::BOIL, .done = F::NOODLE_COM_1});
    SetFood(F::NOODLE_COM_1, {.making = 6, .dish = true});
    SetFood(F::FRY_1, {.kind = K::FRY, .done = F::FRY_COM_1});
    SetFood(F::FRY_2, {.kind = K::FRY, .done = F::FRY_COM_2});
    SetFood(F::FRY_COM_1, {.making = 6, .dish = true});
    SetFood(F::FRY_COM_2, {.making = 7, .dish = true});
    // Foods with a topping kind are never loaded into a station: the visit swaps them for their
    // done food right in the hand.
    SetFood(F::BINGSU, {.kind = K::TOPPING_POT, .done = F::POTBINGSU});
    SetFood(F::HOTDOG, {.kind = K::TOPPING_RED_SAUCE, .done = F::HOTDOG_COM});
    SetFood(F::SKEWER, {.kind = K::TOPPING_BLUE_SAUCE, .done = F::SKEWER_COM});
    SetFood(F::KIMBOB, {.making = 8, .dish = true});
    SetFood(F::SOONDAE, {.making = 8, .dish = true});
    // The making time matters for PPOKI, as the pot machine test subtracts an upgrade from this 9.
    // HOTDOG above has no dish flag, which the magic sauce test relies on.
    SetFood(F::PPOKI, {.making = 9, .dish = true});
    SetFood(F::FISH_CAKE, {.making = 9, .dish = true});
  }
};

// One row of the visit table: prepare sets the scene, the server arrives at station, then hands
// and miss sounds are compared. The check may be null when the hands and the misses say it all;
// prepare is called without a test and must be set.
struct VisitCase {
  const char* what;
  std::function<void(ServingStations&)> prepare;
  _Cell_Type station;
  // Compared hand by hand from the first one; a hand left out of the list would not be looked at.
  std::vector<_Food_Type> hands_after;
  // Number of miss sounds the visit itself adds, not the total since the start of the test.
  std::size_t misses;
  std::function<void(ServingStations&)> check;
};

using F = _Food_Type;
using C = _Cell_Type;
using K = _Cooking_Type;

// The table is built on the first call and then kept, so the reference a test takes to a row stays
// valid while the test runs.
const std::vector<VisitCase>& VisitCases() {
  static const std::vector<VisitCase> cases = {
      {"a boiler takes the noodle from the second hand when no hand is empty",
       [](ServingStations& t) {
         t.MakeStation(C::LEFTSIDE_COOK_LEFT, F::NONE_FOOD, K::BOIL);
         // KIMBOB cannot be boiled, so the boiler has to look past the first hand to find the
         // noodle.
         t.Hands({F::KIMBOB, F::NOODLE_1});
       },
       C::LEFTSIDE_COOK_LEFT, {F::KIMBOB, F::NONE_FOOD}, 0,
       [](ServingStations& t) {
         // Loading sets the cooking flag and the timer together, and makeFood already names the
         // finished food, not the raw one that left the hand.
         EXPECT_TRUE(t.Station(C::LEFTSIDE_COOK_LEFT).making);
         EXPECT_TRUE(t.Station(C::LEFTSIDE_COOK_LEFT).timerOn);
         EXPECT_EQ(t.Station(C::LEFTSIDE_COOK_LEFT).makeFood, F::NOODLE_COM_1);
         EXPECT_EQ(t.ClipOf(t.Station(C::LEFTSIDE_COOK_LEFT).touchSprite.get()), "ing_1");
       }},
      {"a busy boiler with an empty hand does nothing and plays nothing",
       [](ServingStations& t) {
         t.MakeStation(C::LEFTSIDE_COOK_LEFT, F::NONE_FOOD, K::BOIL);
         // Setting the flag by hand makes the boiler busy without cooking anything. The raw noodle
         // must then stay in the hand.
         t.Station(C::LEFTSIDE_COOK_LEFT).making = true;
         t.Hands({F::NOODLE_1});
       },
       C::LEFTSIDE_COOK_LEFT, {F::NOODLE_1, F::NONE_FOOD}, 0, nullptr},
      {"a busy boiler with full hands misses",
       [](ServingStations& t) {
         t.MakeStation(C::LEFTSIDE_COOK_LEFT, F::NONE_FOOD, K::BOIL);
         t.Station(C::LEFTSIDE_COOK_LEFT).making = true;
         // The same busy boiler as in the row above, but with no empty hand. That alone turns a
         // silent visit into a miss.
         t.Hands({F::NOODLE_1, F::KIMBOB});
       },
       C::LEFTSIDE_COOK_LEFT, {F::NOODLE_1, F::KIMBOB}, 1, nullptr},
      {"a supply station gives its food into the first empty hand",
       [](ServingStations& t) {
         t.MakeStation(C::HOTDOG_MAKER, F::HOTDOG, K::NONE);
         // The second hand is taken and the first is free, so the food must land at index 0 and
         // leave KIMBOB alone.
         t.Hands({F::NONE_FOOD, F::KIMBOB});
       },
       C::HOTDOG_MAKER, {F::HOTDOG, F::KIMBOB}, 0, nullptr},
      {"a supply station with full hands misses",
       [](ServingStations& t) {
         t.MakeStation(C::HOTDOG_MAKER, F::HOTDOG, K::NONE);
         t.Hands({F::KIMBOB, F::KIMBOB});
       },
       C::HOTDOG_MAKER, {F::KIMBOB, F::KIMBOB}, 1, nullptr},
      {"one visit to a fryer loads only the first of two raw foods",
       [](ServingStations& t) {
         t.MakeStation(C::RIGHTSIDE_COOK_LEFT, F::NONE_FOOD, K::FRY);
         // FRY_2 comes before FRY_1 here, so the result shows that the order of the hands decides,
         // not the order of the foods: FRY_COM_2 is made and FRY_1 waits for another visit.
         t.Hands({F::FRY_2, F::FRY_1});
       },
       C::RIGHTSIDE_COOK_LEFT, {F::NONE_FOOD, F::FRY_1}, 0,
       [](ServingStations& t) { EXPECT_EQ(t.Station(C::RIGHTSIDE_COOK_LEFT).makeFood, F::FRY_COM_2); }},
      {"a ready fryer gives its dish and goes back to its ready clip",
       [](ServingStations& t) {
         t.MakeStation(C::RIGHTSIDE_COOK_LEFT, F::NONE_FOOD, K::FRY);
         // A finished dish is set up directly, which spares the test the cooking time. Both fields
         // are needed: what is ready, and that it is ready.
         t.Station(C::RIGHTSIDE_COOK_LEFT).makeFood = F::FRY_COM_1;
         t.Station(C::RIGHTSIDE_COOK_LEFT).foodReady = true;
       },
       C::RIGHTSIDE_COOK_LEFT, {F::FRY_COM_1, F::NONE_FOOD}, 0,
       [](ServingStations& t) {
         // Handing over the dish must clear the flag, or the next visit would find the same dish
         // again.
         EXPECT_FALSE(t.Station(C::RIGHTSIDE_COOK_LEFT).foodReady);
         EXPECT_EQ(t.ClipOf(t.Station(C::RIGHTSIDE_COOK_LEFT).touchSprite.get()), "ready");
       }},
      {"the topping counter tops only the first matching hand, whichever topping station it is",
       [](ServingStations& t) {
         t.MakeStation(C::RED_BEANS, F::POTBINGSU, K::TOPPING_POT);
         t.MakeStation(C::RED_SAUCE, F::HOTDOG_COM, K::TOPPING_RED_SAUCE);
         // The skewer wants blue sauce and the hotdog red. The visit goes to the red sauce, yet
         // the skewer is topped because it is in the first hand, and the hotdog waits although it
         // fits the visited station.
         t.Hands({F::SKEWER, F::HOTDOG});
       },
       C::RED_SAUCE, {F::SKEWER_COM, F::HOTDOG}, 0, nullptr},
      {"a topping visit with nothing to top changes nothing",
       [](ServingStations& t) {
         t.MakeStation(C::RED_BEANS, F::POTBINGSU, K::TOPPING_POT);
         // Both hands are full and nothing can be topped, but unlike a supply station the topping
         // counter does not count this as a miss.
         t.Hands({F::KIMBOB, F::KIMBOB});
       },
       C::RED_BEANS, {F::KIMBOB, F::KIMBOB}, 0, nullptr},
      {"the grandma counter takes an order with full hands and ignores a fifth dish",
       [](ServingStations& t) {
         t.MakeStation(C::CENTER_FOOD_RIGHT, F::KIMBOB, K::HAND_MADE);
         t.Hands({F::SOONDAE, F::SOONDAE});
         // Three of the four places are taken, so one order still fits and the next one finds no
         // room.
         t.kitchen->Serve_Sprite.grandmaFood = {F::SOONDAE, F::SOONDAE, F::SOONDAE, F::NONE_FOOD};
       },
       C::CENTER_FOOD_RIGHT, {F::SOONDAE, F::SOONDAE}, 0,
       [](ServingStations& t) {
         // The ordered KIMBOB goes into the queue and not into a hand, which is why full hands are
         // no obstacle. The second arrival finds four entries and must leave them as they are.
         const std::array<F, 4> queue = {F::SOONDAE, F::SOONDAE, F::SOONDAE, F::KIMBOB};
         EXPECT_EQ(t.kitchen->Serve_Sprite.grandmaFood, queue);
         t.Arrive(C::CENTER_FOOD_RIGHT);
         EXPECT_EQ(t.kitchen->Serve_Sprite.grandmaFood, queue);
       }},
      {"trash and a dish: the bin takes only the trash",
       [](ServingStations& t) {
         t.MakeStation(C::TRASHBIN, F::NONE_FOOD, K::NONE);
         t.Hands({F::KIMBOB});
         // The trash goes into the second hand, next to a good dish in the first. With trash
         // present the bin must spare the dish, and no miss is played.
         t.kitchen->SetServeTrash(1, F::PPOKI);
       },
       C::TRASHBIN, {F::KIMBOB, F::NONE_FOOD}, 0, nullptr},
      {"good food into the bin misses; the score and the stage go on outside no-waste stages",
       [](ServingStations& t) {
         t.MakeStation(C::TRASHBIN, F::NONE_FOOD, K::NONE);
         // Two good dishes are thrown in one visit: both hands end empty, but the miss sounds
         // once, not once for each dish.
         t.Hands({F::KIMBOB, F::SOONDAE});
       },
       C::TRASHBIN, {F::NONE_FOOD, F::NONE_FOOD}, 1,
       [](ServingStations& t) { EXPECT_TRUE(t.kitchen->enabled()); }},
      {"the one-time bin grinds good food once without a miss; the next throw misses",
       [](ServingStations& t) {
         t.MakeStation(C::TRASHBIN, F::NONE_FOOD, K::NONE);
         // One use is available. It is spent on the first throw, which plays the grinder instead
         // of the miss.
         t.kitchen->addOneTimeTrashbin = 1;
         t.Hands({F::KIMBOB});
       },
       C::TRASHBIN, {F::NONE_FOOD, F::NONE_FOOD}, 0,
       [](ServingStations& t) {
         EXPECT_EQ(t.kitchen->addOneTimeTrashbin, 0);
         EXPECT_EQ(t.Plays("Sound/grinder"), 1u);
         t.Hands({F::KIMBOB});
         // The row's own miss count is compared before check runs, so this second throw does not
         // disturb the expected 0. It needs a count of its own, taken just before the arrival.
         const std::size_t before = t.Plays("Sound/miss_food");
         t.Arrive(C::TRASHBIN);
         EXPECT_EQ(t.Plays("Sound/miss_food") - before, 1u);
       }},
  };
  return cases;
}

// The parameter is an index into VisitCases(), so each row runs as a test of its own with a
// freshly set up kitchen.
class ServingStationVisit : public ServingStations, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ServingStationVisit, TakesGivesLoadsOrRefuses) {
  const VisitCase& c = VisitCases()[GetParam()];
  SCOPED_TRACE(c.what);
  c.prepare(*this);
  // Counted after prepare, so that sounds made while setting the scene are not taken for misses of
  // the visit.
  const std::size_t misses = Plays("Sound/miss_food");
  Arrive(c.station);
  for (std::size_t h = 0; h < c.hands_after.size(); ++h) EXPECT_EQ(Hand(static_cast<int>(h)), c.hands_after[h]) << h;
  EXPECT_EQ(Plays("Sound/miss_food") - misses, c.misses);
  // An empty std::function converts to false, which is how rows with nullptr skip this step.
  if (c.check) c.check(*this);
  // Equal indices mean an empty move queue. Whatever the visit did, it must leave no destination
  // behind and the server standing.
  EXPECT_EQ(kitchen->startMoveIndex, kitchen->endMoveIndex);
  EXPECT_FALSE(kitchen->Serve_Sprite.onMove);
}

// The end of the range is exclusive and follows the size of the table, so a new row is picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, ServingStationVisit, ::testing::Range<std::size_t>(0, VisitCases().size()));

TEST_F(ServingStations, ThePotMachineFillsTheFirstFreeShelfWithTheUpgradedTime) {
  MakeStation(C::PPOKI_MAKER, F::PPOKI, K::PPOKI_FISH_MACHINE);
  for (C shelf : {C::BOTTOM_FOOD_READY, C::BOTTOM_FOOD_READY_2, C::BOTTOM_FOOD_READY_3})
    MakeStation(shelf, F::PPOKI, K::PPOKI_FISH_PLATE);
  // Each plate made must be counted, because the rest of the test relies on three shelves being in
  // play.
  ASSERT_EQ(kitchen->Serve_Sprite.bottomMaxPutTableIndex, 3);
  kitchen->Serve_Sprite.bottomTouchObjectIndex = EnumValue(C::BOTTOM_FOOD_READY);
  user->upgradePpoki = 3;
  // The shelves are blocked in two different ways: the first is cooking, the second only holds a
  // food picture. Either is enough to make a shelf taken, so the third is the first free one.
  Station(C::BOTTOM_FOOD_READY).making = true;
  kitchen->SetFoodSpriteToObject(Station(C::BOTTOM_FOOD_READY_2).food, F::PPOKI_TOP, 0, 0, 0);
  kitchen->currentTime = 4;

  Arrive(C::PPOKI_MAKER);
  const Touch_Class& third = Station(C::BOTTOM_FOOD_READY_3);
  EXPECT_TRUE(third.making);
  EXPECT_EQ(third.makeFood, F::PPOKI);
  EXPECT_FLOAT_EQ(third.startMakingTime, 4);
  // The upgrade shortens the cooking time by its level: 9 for PPOKI less 3 gives 6.
  EXPECT_FLOAT_EQ(third.makingTime, 9 - 3);
  ASSERT_TRUE(third.food);
  // The food picture stands 0.9 above the store position of the shelf.
  EXPECT_FLOAT_EQ(third.food->transform().position().y,
                  kitchen->GetStorePos(C::BOTTOM_FOOD_READY_3).y + 0.9f);
  EXPECT_TRUE(third.timerOn);

  // Every shelf busy: nothing happens.
  Arrive(C::PPOKI_MAKER);
  EXPECT_FLOAT_EQ(Station(C::BOTTOM_FOOD_READY_3).startMakingTime, 4);
  // The picture still blocks the second shelf, so the machine must not fall back to it when the
  // third is busy too.
  EXPECT_FALSE(Station(C::BOTTOM_FOOD_READY_2).making);
}

// Sauce is recorded per hand. HOTDOG is not marked as a dish and is passed over, so the sauce
// lands on KIMBOB in the second hand.
TEST_F(ServingStations, MagicSauceGoesOnTheFirstPlateDishWithoutIt) {
  SetFood(F::MAGIC_SAUCE, {.making = 5});
  MakeStation(C::MAGIC_SAUCE, F::MAGIC_SAUCE, K::BENDING_MACHINE);
  Hands({F::HOTDOG, F::KIMBOB});
  Station(C::MAGIC_SAUCE).foodReady = true;

  Arrive(C::MAGIC_SAUCE);
  EXPECT_FALSE(kitchen->Serve_Sprite.magicSauce[0]);  // no plate: no sauce
  EXPECT_TRUE(kitchen->Serve_Sprite.magicSauce[1]);
  EXPECT_FALSE(Station(C::MAGIC_SAUCE).foodReady);  // the machine starts again
  // Five star effects and the sauce effect on the dish.
  EXPECT_EQ(kitchen->Serve_Sprite.gameObjectFood[1]->childCount(), 6u);

  // Nothing ready, but a one-time sauce: used up, its sign hidden; with no dish left to sauce nothing happens.
  kitchen->addOneTimeMagicSauce = 1;
  // The sign hangs as a child under the picture of the machine. It is switched on first, so that
  // finding it off later proves the visit hid it.
  engine::SceneObject* sign = Station(C::MAGIC_SAUCE).touchSprite->FindChild("one_time_magic_sauce");
  sign->SetActive(true);
  Hands({F::SOONDAE});
  Arrive(C::MAGIC_SAUCE);
  EXPECT_TRUE(kitchen->Serve_Sprite.magicSauce[0]);
  EXPECT_EQ(kitchen->addOneTimeMagicSauce, 0);
  EXPECT_FALSE(sign->activeSelf());
  // SOONDAE already has its sauce and the other hand is empty. The one-time sauce must stay at 1
  // and not be spent on nothing.
  kitchen->addOneTimeMagicSauce = 1;
  Arrive(C::MAGIC_SAUCE);
  EXPECT_EQ(kitchen->addOneTimeMagicSauce, 1);
}

TEST_F(ServingStations, StarEffectsFollowTheLevel) {
  Hands({F::KIMBOB});
  auto& picture = kitchen->Serve_Sprite.gameObjectFood[0];
  // The picture may already have children, so only the increase over this count is compared: none
  // for level 0, three for level 13.
  const std::size_t base = picture->childCount();
  kitchen->AttachMagicStoneEffect(picture, 0);
  EXPECT_EQ(picture->childCount(), base);
  kitchen->AttachMagicStoneEffect(picture, 13);
  EXPECT_EQ(picture->childCount(), base + 3);
}

TEST_F(ServingStations, NoWasteThrowBehindAPopupIsChargedOnceWhenPlayResumes) {
  game->stageData.mission = Brasswick::MISSION_DONOT_DROP;
  MakeStation(C::TRASHBIN, F::NONE_FOOD, K::NONE);
  const int health = user->GetHealth();
  Hands({F::KIMBOB});
  // The disabled kitchen is what tells a paused throw from one during play.
  kitchen->set_enabled(false);  // the pause popup is open while the walk ends at the bin

  Arrive(C::TRASHBIN);
  // The reason for the failure is recorded at once, while the health charge is held back.
  EXPECT_EQ(game->mission_failed_type, _Mission_Failed_Type::DONOT_DROP);
  EXPECT_EQ(user->GetHealth(), health);
  kitchen->CompletePendingNoWasteFailure();  // still paused: nothing yet
  EXPECT_EQ(user->GetHealth(), health);

  kitchen->set_enabled(true);
  kitchen->CompletePendingNoWasteFailure();
  EXPECT_EQ(user->GetHealth(), health - 20);
  EXPECT_FALSE(kitchen->enabled());  // the failure notice stopped the kitchen
  // The kitchen is enabled again to rule out the pause as the reason. The second call must find
  // nothing pending, or one throw would cost 40 instead of 20.
  kitchen->set_enabled(true);
  kitchen->CompletePendingNoWasteFailure();
  EXPECT_EQ(user->GetHealth(), health - 20);
}

TEST_F(ServingStations, NoWasteThrowWhilePlayingFailsAtOnce) {
  game->stageData.mission = Brasswick::MISSION_DONOT_DROP;
  MakeStation(C::TRASHBIN, F::NONE_FOOD, K::NONE);
  const int health = user->GetHealth();
  Hands({F::KIMBOB});
  // With the kitchen enabled the charge of 20 and the stop both happen inside the arrival, with no
  // later call to complete them.
  Arrive(C::TRASHBIN);
  EXPECT_EQ(user->GetHealth(), health - 20);
  EXPECT_FALSE(kitchen->enabled());
}

TEST_F(ServingStations, ARandomStageGuestGetsCoursesFromItsKindsList) {
  Brasswick::BWKStage::GuestWave::StageGuest diet;
  diet.guest_id = 7;
  diet.foods = {"x", "x", "x", "x", "x"};
  // The second argument decides how many courses are filled: 3 gives two, 8 gives three. The
  // remaining places are cleared to empty strings, so the old "x" entries do not survive.
  kitchen->SetRandomFood(diet, 3);
  // The pick is random, so either food from the list is accepted in each place.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(diet.foods[i] == "J1_1" || diet.foods[i] == "J2_1") << diet.foods[i];
  for (int i = 2; i < 5; ++i) EXPECT_EQ(diet.foods[i], "");
  // The same guest is filled again. The third place was just cleared and must now hold a food, so
  // the earlier content does not limit the new number of courses.
  kitchen->SetRandomFood(diet, 8);
  EXPECT_NE(diet.foods[2], "");
  EXPECT_EQ(diet.foods[3], "");

  // This guest has no guest_id set. The call must then leave the foods untouched, not even
  // clearing them.
  Brasswick::BWKStage::GuestWave::StageGuest none;
  none.foods = {"x", "", "", "", ""};
  kitchen->SetRandomFood(none, 3);
  EXPECT_EQ(none.foods[0], "x");
}

}  // namespace
