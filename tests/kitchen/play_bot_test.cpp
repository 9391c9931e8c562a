// The play bot wins a table of representative committed normal stages, headless at 1/60 s steps, with the
// record the stage curve uses (a new player's stations and the five tables the stages are laid out for):
// losing one of them means the stage content or the kitchen changed what a competent player can do
// (check the whole curve with dorvana-stage-curve).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "core/bwk_stage.hpp"
#include "kitchen/serve_walk.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/stage_runner.hpp"

namespace dorvana::testing {
namespace {

struct Case {
  int stage;
  Brasswick::MissionType mission;
  const char* what;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << "stage " << c.stage << " (" << c.what << ")"; }
};

// Stage `stage` played with every table of a generated normal stage.
StageRunOptions FiveChairStage(int stage) {
  StageRunOptions options;
  options.stage = stage;
  options.products = {kFiveChairs};
  return options;
}

class PlayBotWins : public ::testing::TestWithParam<Case> {};

TEST_P(PlayBotWins, TheStageWithoutLosingAGuest) {
  const Case& c = GetParam();
  const StageRunOptions options = FiveChairStage(c.stage);
  const StageRun run = RunStage(options);
  SCOPED_TRACE("stage " + std::to_string(c.stage) + " (" + c.what + ")");
  EXPECT_EQ(run.mission, c.mission);
  EXPECT_EQ(run.ending, "success");
  EXPECT_EQ(run.missed, 0);
  EXPECT_GE(run.score, run.star1);
  EXPECT_GE(run.stars, 1);
  EXPECT_GT(run.log.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(
    RepresentativeStages, PlayBotWins,
    ::testing::Values(Case{4, Brasswick::MISSION_NONE, "first stage of two-course guests"},
                      Case{14, Brasswick::MISSION_DONOT_DROP, "no food may go to the bin"},
                      Case{22, Brasswick::MISSION_FIXED_CHAIR, "four tables of its own"},
                      Case{29, Brasswick::MISSION_TIME, "against the clock"},
                      Case{45, Brasswick::MISSION_NONE, "a late stage with every kind of guest"}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Stage" + std::to_string(info.param.stage); });

// Without the gift box and the energy drink the bot still wins the early stages on skill alone.
TEST(PlayBot, WinsAnEarlyStageWithoutItems) {
  StageRunOptions options = FiveChairStage(10);
  options.bot_items = false;
  const StageRun run = RunStage(options);
  EXPECT_EQ(run.ending, "success");
  EXPECT_EQ(run.items, 0);
}

// Whether a guest's dish stands ready at a station, or a supply hands it out as it is.
bool DishAtHand(const SpriteManager& k, const GuestInfo& g) {
  for (const Touch_Class& s : k.Touch_Object)
    if (s.exist && s.makeFood == g.orderFood &&
        (s.foodReady || (s.cookingType == _Cooking_Type::NONE && s.makingTime == 0)))
      return true;
  return false;
}

// Whether the server stands idle, with empty hands and nowhere to go.
bool ServerIdle(const SpriteManager& k) {
  for (int h = 0; h < k.MAX_HANDS; ++h)
    if (k.Serve_Sprite.food[static_cast<std::size_t>(h)] != _Food_Type::NONE_FOOD) return false;
  return !k.Serve_Sprite.onMove && k.startMoveIndex == k.endMoveIndex;
}

// Stage 10 as the item tests play it.
StageRunOptions ItemStageOptions() { return FiveChairStage(10); }

// Plays until the server stands idle while a seated guest ready to order is `chosen`, for at most `seconds`;
// every guest then has her whole patience, so that only what the test sets presses. Null (with the failure
// noted) when the stage ended or no such guest came.
GuestInfo* PlayUntilAGuestWaits(KitchenSession& session, int seconds,
                                const std::function<bool(const SpriteManager&, const GuestInfo&)>& chosen,
                                const char* what) {
  GuestInfo* guest = nullptr;
  for (int frame = 0; frame < 60 * seconds && !guest; ++frame) {
    if (!session.Step(true)) {
      ADD_FAILURE() << "the stage ended before " << what;
      return nullptr;
    }
    SpriteManager* k = session.kitchen();
    if (!k || !ServerIdle(*k)) continue;
    for (GuestInfo& g : k->Guest_Sprite)
      if (g.exist && !g.deleteGuest && g.state == Brasswick::BWKGuest::READY_TO_ORDER && chosen(*k, g)) guest = &g;
  }
  if (guest == nullptr) {
    ADD_FAILURE() << "never in " << seconds << " s " << what << " while the server was idle";
    return nullptr;
  }
  for (GuestInfo& g : session.kitchen()->Guest_Sprite)
    if (g.exist) g.health = g.max_health;
  return guest;
}

bool WaitsForADishToMake(const SpriteManager& k, const GuestInfo& g) { return !DishAtHand(k, g); }

// One guest about to leave gets one item, and it reaches her: the bot presses no second item while the first
// is in hand on its way to her (nor while it walks to another table, where the guest would take it).
TEST(PlayBot, SpendsOneItemOnOneGuestAboutToLeave) {
  KitchenSession session(ItemStageOptions());
  ASSERT_TRUE(session.ready());
  GuestInfo* guest = PlayUntilAGuestWaits(session, 120, WaitsForADishToMake, "a guest waited for a dish to make");
  ASSERT_NE(guest, nullptr);
  SpriteManager& k = *session.kitchen();
  guest->health = 4;
  ASSERT_TRUE(k.ableto_use_giftbox_button && k.ableto_use_energy_drink_button);
  auto spent = [&k] { return !k.ableto_use_giftbox_button + !k.ableto_use_energy_drink_button; };
  bool reached = false;
  for (int frame = 0; frame < 60 * 4 && !reached; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended with the guest in danger";
    ASSERT_LE(spent(), 1) << "a second item for the same guest, " << frame << " frames after the danger";
    reached = guest->health > 4 || guest->state != Brasswick::BWKGuest::READY_TO_ORDER;
  }
  EXPECT_TRUE(reached) << "the item did not reach the guest in four seconds";
  EXPECT_EQ(spent(), 1);
}

// A guest who takes her meals away (they give her no patience) and has more courses to come is saved with an
// item while her patience still covers some of them, not only at the last seconds of this one.
TEST(PlayBot, SavesATakeAwayGuestWithMoreCoursesSooner) {
  KitchenSession session(ItemStageOptions());
  ASSERT_TRUE(session.ready());
  GuestInfo* guest = PlayUntilAGuestWaits(session, 120, WaitsForADishToMake, "a guest waited for a dish to make");
  ASSERT_NE(guest, nullptr);
  SpriteManager& k = *session.kitchen();
  // Ten seconds of patience: plenty for one course, too little for this one and two more.
  guest->take_out = true;
  const int next = guest->orderFoodIndex;
  ASSERT_LT(next + 1, Brasswick::BWKStage::kMaxGuestFood);
  guest->orderFoodArray[static_cast<std::size_t>(next)] = guest->orderFood;
  guest->orderFoodArray[static_cast<std::size_t>(next + 1)] = guest->orderFood;
  guest->health = 10;
  ASSERT_TRUE(k.ableto_use_giftbox_button && k.ableto_use_energy_drink_button);
  bool spent = false;
  for (int frame = 0; frame < 60 && !spent; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended with the guest waiting";
    spent = !k.ableto_use_giftbox_button || !k.ableto_use_energy_drink_button;
  }
  EXPECT_TRUE(spent) << "no item within a second for a guest who cannot last her courses";
}

// A guest about to leave whose own dish stands ready at a station is brought that dish, and no item is spent
// on her: the item is kept for a guest whose dish could not come in time.
TEST(PlayBot, BringsAReadyDishInPlaceOfAnItem) {
  KitchenSession session(ItemStageOptions());
  ASSERT_TRUE(session.ready());
  GuestInfo* guest = PlayUntilAGuestWaits(
      session, 300, [](const SpriteManager& k, const GuestInfo& g) { return !g.change_order && DishAtHand(k, g); },
      "a guest's dish stood ready");
  ASSERT_NE(guest, nullptr);
  SpriteManager& k = *session.kitchen();
  guest->health = 4;
  ASSERT_TRUE(k.ableto_use_giftbox_button && k.ableto_use_energy_drink_button);
  bool served = false;
  for (int frame = 0; frame < 60 * 4 && !served; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended with the guest in danger";
    ASSERT_TRUE(k.ableto_use_giftbox_button && k.ableto_use_energy_drink_button)
        << "an item was spent " << frame << " frames after the danger";
    served = guest->state == Brasswick::BWKGuest::EATING_MEAL || guest->state == Brasswick::BWKGuest::FAST_EATING_MEAL;
  }
  EXPECT_TRUE(served) << "the guest was not served her ready dish in four seconds";
}

// The walking seconds of the server between two serve points.
float WalkSeconds(const SpriteManager& k, engine::Vec2 from, engine::Vec2 to) {
  if (to.y >= k.HIGHEST_SERVE_Y) to.y = k.HIGHEST_SERVE_Y;
  const ServeWalkPlan plan = PlanServeWalk(
      from, to, {.LX = k.LOW_SERVE_X, .HX = k.HIGH_SERVE_X, .HY = k.HIGH_SERVE_Y, .CY = k.CENTER_SERVE_Y, .LY = k.LOW_SERVE_Y});
  float d = 0;
  for (int i = 0; i < plan.count; ++i) d += std::abs(plan.legs[static_cast<std::size_t>(i)][1]);
  return d / k.Serve_Sprite.movingSpeed;
}

// A guest who changes her mind is brought the dish that finishes on a station while the server walks there:
// the server sets off before the juice is done, and reaches her before she wants something else. Waiting
// for the mixer to finish first would bring it after her change of mind.
TEST(PlayBot, FetchesADishAboutToFinishForAGuestWhoChangesHerMind) {
  KitchenSession session(FiveChairStage(29));
  ASSERT_TRUE(session.ready());
  using F = _Food_Type;
  auto idleMixer = [](const SpriteManager& k) -> int {
    for (int n = 0; n < SpriteManager::MAX_TOUCH_OBJECT; ++n) {
      const Touch_Class& s = k.Touch_Object[static_cast<std::size_t>(n)];
      if (s.exist && s.cookingType == _Cooking_Type::MIXING && !s.making && !s.foodReady) return n;
    }
    return -1;
  };
  auto quiet = [&](const SpriteManager& k, const GuestInfo& g) {
    if (g.make_noise > 0 || g.make_wave > 0 || g.guestId == Brasswick::BWKGuest::ID::math || idleMixer(k) < 0)
      return false;
    for (const Touch_Class& s : k.Touch_Object)
      if (s.exist && s.makeFood == F::FRUIT_COM_1) return false;
    return true;
  };
  GuestInfo* guest = PlayUntilAGuestWaits(session, 120, quiet, "a quiet guest waited beside an idle mixer");
  ASSERT_NE(guest, nullptr);
  SpriteManager& k = *session.kitchen();
  int table = -1;
  for (int t = 0; t < SpriteManager::MAX_TABLE; ++t)
    if (!k.Table[static_cast<std::size_t>(t)].empty &&
        &k.Guest_Sprite[static_cast<std::size_t>(k.Table[static_cast<std::size_t>(t)].guestObjectIndex)] == guest)
      table = t;
  ASSERT_GE(table, 0);
  // The server stands at the bin, far from the mixer; the juice is done a little before he could reach it.
  const Touch_Class& bin = k.Touch_Object[static_cast<std::size_t>(EnumValue(_Cell_Type::TRASHBIN))];
  k.Serve_Sprite.pos = {bin.serve_x, bin.serve_y, k.Serve_Sprite.pos.z};
  k.health_touch_index = k.max_health_touch;
  const int mixer = idleMixer(k);
  Touch_Class& m = k.Touch_Object[static_cast<std::size_t>(mixer)];
  const Table_Class& seat = k.Table[static_cast<std::size_t>(table)];
  const float toMixer = WalkSeconds(k, k.Serve_Sprite.pos.xy(), {m.serve_x, m.serve_y});
  const float toGuest = WalkSeconds(k, {m.serve_x, m.serve_y}, {seat.serve_x, seat.serve_y});
  ASSERT_GT(toMixer, 0.6f) << "the bin lies too near the mixer for the test";
  m.making = true;
  m.makeFood = F::FRUIT_COM_1;
  m.makingTime = 7;
  m.startMakingTime = k.currentTime - m.makingTime + 0.9f * toMixer;
  guest->orderFood = F::FRUIT_COM_1;
  guest->change_order = true;
  guest->changeMindStartTime = k.currentTime + toMixer + toGuest + 0.4f;
  guest->health = 12;
  bool served = false;
  for (int frame = 0; frame < 60 * 5 && !served; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended with the guest waiting";
    served = guest->state == Brasswick::BWKGuest::EATING_MEAL || guest->state == Brasswick::BWKGuest::FAST_EATING_MEAL;
    if (guest->orderFood != F::FRUIT_COM_1) break;
  }
  EXPECT_TRUE(served) << "the guest changed her mind before her juice came";
}

// The guest seated at table t, or null.
GuestInfo* GuestAt(SpriteManager& k, int t) {
  if (t < 0 || t >= SpriteManager::MAX_TABLE) return nullptr;
  const Table_Class& table = k.Table[static_cast<std::size_t>(t)];
  if (!table.exist || table.empty) return nullptr;
  GuestInfo& g = k.Guest_Sprite[static_cast<std::size_t>(table.guestObjectIndex)];
  return g.exist && !g.deleteGuest ? &g : nullptr;
}

// A guest who is paying goes on making waves until she has paid: when her next wave would knock out the guest
// eating beside her, her bill comes before a dish for a guest who can wait a little (an ice cream at its supply).
TEST(PlayBot, TakesTheBillOfAGuestWhoseWaveWouldKnockOutHerNeighbour) {
  KitchenSession session(FiveChairStage(29));
  ASSERT_TRUE(session.ready());
  using G = Brasswick::BWKGuest;
  int payer = -1;
  GuestInfo* neighbour = nullptr;
  GuestInfo* other = nullptr;
  for (int frame = 0; frame < 60 * 150 && payer < 0; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended before a guest paid beside an eating one";
    SpriteManager& k = *session.kitchen();
    if (!ServerIdle(k)) continue;
    for (int t = 0; t < SpriteManager::MAX_TABLE && payer < 0; ++t) {
      GuestInfo* a = GuestAt(k, t);
      if (!a || a->state != G::CHECK_PLEASE) continue;
      for (int n : {t - 1, t + 1}) {
        GuestInfo* b = SpriteManager::IsNeighbourTable(t, n) ? GuestAt(k, n) : nullptr;
        if (!b || b->state != G::EATING_MEAL) continue;
        for (int c = 0; c < SpriteManager::MAX_TABLE; ++c) {
          GuestInfo* g = c != t && c != n ? GuestAt(k, c) : nullptr;
          if (g && g->state == G::READY_TO_ORDER && !g->change_order && g->guestId != G::ID::math)
            payer = t, neighbour = b, other = g;
        }
      }
    }
  }
  ASSERT_GE(payer, 0) << "no guest paid beside an eating one while another waited";
  SpriteManager& k = *session.kitchen();
  for (GuestInfo& g : k.Guest_Sprite)
    if (g.exist) g.health = g.max_health;
  GuestInfo* waver = GuestAt(k, payer);
  const Table_Class& table = k.Table[static_cast<std::size_t>(payer)];
  const float walk = WalkSeconds(k, k.Serve_Sprite.pos.xy(), {table.serve_x, table.serve_y});
  waver->make_wave = 12;
  waver->waveStartTime = k.currentTime + walk + 0.5f;
  neighbour->health = 10;
  neighbour->immun_wave = false;
  // The waiting guest is pressed enough that her ice cream would come before an ordinary bill.
  other->orderFood = _Food_Type::ICECREAM;
  other->health = 20;
  k.health_touch_index = k.max_health_touch;
  const float waveAt = waver->waveStartTime;
  bool paid = false;
  for (int frame = 0; frame < 60 * 4 && !paid && k.currentTime < waveAt; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended with the bill unpaid";
    paid = GuestAt(k, payer) != waver;
  }
  EXPECT_TRUE(paid) << "the wave came before the bill was taken";
  EXPECT_GT(neighbour->health, 5);
}

// A guest who eats at the very end of her patience would run out at her bill before it could be taken (her
// meal gave her none back): she is brought the energy drink while she eats, and the gift box, a dish that
// could not help her, is kept.
TEST(PlayBot, BringsTheEnergyDrinkToAnEatingGuestWhoWouldRunOutAtHerBill) {
  KitchenSession session(ItemStageOptions());
  ASSERT_TRUE(session.ready());
  GuestInfo* guest = nullptr;
  for (int frame = 0; frame < 60 * 120 && !guest; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended before a guest ate";
    SpriteManager& k = *session.kitchen();
    if (!ServerIdle(k)) continue;
    for (int t = 0; t < SpriteManager::MAX_TABLE && !guest; ++t)
      if (GuestInfo* g = GuestAt(k, t); g && g->state == Brasswick::BWKGuest::EATING_MEAL) guest = g;
  }
  ASSERT_NE(guest, nullptr) << "no guest ate while the server was idle";
  SpriteManager& k = *session.kitchen();
  for (GuestInfo& g : k.Guest_Sprite)
    if (g.exist) g.health = g.max_health;
  guest->health = 1;
  guest->eatingStartTime = k.currentTime;
  guest->eatingTime = 10;
  ASSERT_TRUE(k.ableto_use_giftbox_button && k.ableto_use_energy_drink_button);
  bool saved = false;
  for (int frame = 0; frame < 60 * 5 && !saved; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended with the guest eating";
    saved = guest->health > 10;
  }
  EXPECT_TRUE(saved) << "the eating guest was not brought the energy drink in five seconds";
  EXPECT_TRUE(k.ableto_use_giftbox_button) << "the gift box was spent on a guest who eats";
}

// A stage run starts from the record a login leaves: the serving character's bonuses are set up, so the
// fever the bot presses (its gauge full from earlier stages) lasts the base 8 s plus the first
// character's 10 %.
TEST(StageRunner, PlaysWithTheCharacterBonusesOfALogin) {
  StageRunOptions options = FiveChairStage(10);
  options.prepare = [](GameManager&, UserManager& user) { user.set_slow_motion_gauge(100); };
  KitchenSession session(options);
  ASSERT_TRUE(session.ready());
  const UserManager* user = UserManager::Instance();
  EXPECT_EQ(user->charinfo_moving_speed, 30);
  EXPECT_EQ(user->charinfo_slow_motion, 10);
  float fever = 0;
  int frame = 0;
  for (; frame < 60 * 300 && fever <= 0; ++frame) {
    if (!session.Step(true)) break;
    if (session.kitchen()) fever = session.kitchen()->slowMotionTimer;
  }
  ASSERT_GT(fever, 0) << "the bot pressed no fever in " << frame << " frames of the stage";
  EXPECT_NEAR(fever, 8.8f, 0.05f);
  EXPECT_FLOAT_EQ(session.kitchen()->Serve_Sprite.movingSpeed, 60) << "the fever doubles the walk of 30";
}

}  // namespace
}  // namespace dorvana::testing
