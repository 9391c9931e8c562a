// Arriving at a table: serving and its score, the service dish and the energy drink, the telephone,
// payment, clearing by hand and by the flying dish; and the score itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_info.hpp"
#include "core/sound_data.hpp"
#include "tests/kitchen/serving_fixture.hpp"

namespace {

using dorvana::testing::ServingFixture;
using F = _Food_Type;
using C = _Cell_Type;
using K = _Cooking_Type;
using Guest = Brasswick::BWKGuest;

// Fixture for arrivals at a table. Seat puts a guest straight into the wanted state, Hands gives
// the server something to bring, and ArriveTable runs the visit. What happens depends on the
// guest's state, the hands and any dirty dishes, and the tests read the result from guest, table
// and score.
class ServingTables : public ServingFixture {
 protected:
  void SetUp() override {
    ServingFixture::SetUp();
    // The price of 10 is the base of most expected scores below, and the eating value of 4 returns
    // in the magic sauce test.
    SetFood(F::KIMBOB, {.making = 8, .eating = 4, .dish = true, .price = 10});
    SetFood(F::PPOKI, {.making = 9, .eating = 5, .dish = true, .price = 12});
    SetFood(F::SERVICE_FOOD, {.making = 12});
    game->score = 0;
    // The score is kept twice, as a fraction and as the whole number shown by score. Both have to
    // be reset, or a leftover fraction would leak into the next sum.
    game->score_float = 0;
    // This bonus is a percentage on top of each serve. Zero leaves the plain price plus the bonus
    // for speed.
    user->charinfo_bonus_gold = 0;
  }

  // Guest slot g seated at table t, in state s, ordering `order` shown at `shown`.
  GuestInfo& Seat(int t, int g, Guest::States s, F order = F::KIMBOB, Guest::ID kind = Guest::ID::m_univ,
                  float shown = 0) {
    // The slot is filled directly, without the guest walking in. A slot used before is simply
    // overwritten, which lets a loop seat a new guest in the same place.
    GuestInfo& guest = kitchen->Guest_Sprite[static_cast<std::size_t>(g)];
    guest.exist = true;
    guest.SetGuestId(kind, 0);
    guest.health = 10;
    guest.SetState(s);
    guest.orderFood = order;
    guest.orderStartTime = shown;
    guest.gameObject = kitchen->CharacterPrefabs[0].Instantiate()->ref();
    auto& table = kitchen->Table[static_cast<std::size_t>(t)];
    table.empty = false;
    // The table finds its guest through this index, so g and t may differ.
    table.guestObjectIndex = g;
    return guest;
  }
  // Tables share the destination numbers with the stations, shifted by 1000: table 2 is
  // destination 1002.
  void ArriveTable(int t) { Arrive(1000 + t); }
};

TEST_F(ServingTables, TheScoreFollowsHowLongTheOrderWaited) {
  struct Case {
    float served_at;
    int score;
    const char* clip;
  };
  // Both limits still belong to the better grade. On a price of 10, a wait of up to 2 adds 3, up
  // to 5 adds 2, and anything longer adds nothing.
  for (const Case& c : std::vector<Case>{{2.0f, 13, "awesome"}, {2.01f, 12, "great"}, {5.0f, 12, "great"},
                                         {5.01f, 10, "good"}}) {
    SCOPED_TRACE(c.served_at);
    game->score = 0;
    game->score_float = 0;
    // The order is shown at time 0, so served_at is also the length of the wait.
    GuestInfo& g = Seat(0, 0, Guest::READY_TO_ORDER, F::KIMBOB, Guest::ID::m_univ, 0);
    kitchen->currentTime = c.served_at;
    Hands({F::KIMBOB});
    ArriveTable(0);
    EXPECT_EQ(game->score, c.score);
    EXPECT_EQ(g.state, Guest::EATING_MEAL);
    EXPECT_EQ(Hand(0), F::NONE_FOOD);
    EXPECT_TRUE(g.gameObjectOrderFood);  // the dish stands on the table
  }
}

TEST_F(ServingTables, BonusesAndEasyStagesAddToTheScore) {
  user->charinfo_bonus_gold = 20;
  Seat(0, 0, Guest::READY_TO_ORDER, F::KIMBOB);
  kitchen->currentTime = 1;
  Hands({F::KIMBOB});
  ArriveTable(0);
  // A wait of 1 earns 10 + 3 = 13, and 20 percent more makes 15.6. The whole score drops the
  // fraction and does not round up to 16.
  EXPECT_FLOAT_EQ(game->score_float, 15.6f);
  EXPECT_EQ(game->score, 15);

  // An easy normal stage pays a sixth more for the pot dishes.
  user->charinfo_bonus_gold = 0;
  game->score = 0;
  game->score_float = 0;
  kitchen->gameStageLevel = _Stage_Level::EASY;
  Seat(1, 1, Guest::READY_TO_ORDER, F::PPOKI);
  Hands({F::PPOKI});
  // A wait of 9 is past the last limit, so no speed bonus mixes into the sum: 12 + 12 / 6 = 14.
  kitchen->currentTime = 9;
  ArriveTable(1);
  EXPECT_EQ(game->score, 12 + 12 / 6);
}

TEST_F(ServingTables, AGiftBoxServesAnyOrderAndMagicSauceSpeedsUpEating) {
  GuestInfo& g = Seat(0, 0, Guest::READY_TO_ORDER, F::PPOKI);
  // The guest has already eaten for 3 when the box arrives at time 10, so the start is set back to
  // 7 to keep that time.
  g.eatingTime = 3;
  kitchen->currentTime = 10;
  Hands({F::KIMBOB, F::GIFT_BOX});
  ArriveTable(0);
  EXPECT_EQ(Hand(1), F::NONE_FOOD);
  EXPECT_EQ(Hand(0), F::KIMBOB);
  // The score follows the ordered PPOKI at 12, not the box that was handed over. A wait of 10 adds
  // nothing.
  EXPECT_EQ(game->score, 12);
  EXPECT_FLOAT_EQ(g.eatingStartTime, 10 - 3);  // a gift serve keeps the eating clock running

  GuestInfo& h = Seat(1, 1, Guest::READY_TO_ORDER, F::KIMBOB);
  // KIMBOB is still in the first hand from the visit before, so the sauce flag of that hand
  // belongs to it.
  kitchen->Serve_Sprite.magicSauce[0] = true;
  ArriveTable(1);
  EXPECT_EQ(h.state, Guest::FAST_EATING_MEAL);
  // The 4 is the eating value of KIMBOB. Sauce scales the eating time down to a tenth, and this
  // ordinary serve starts the clock at the current time.
  EXPECT_FLOAT_EQ(h.eatingTime, 0.1f * h.eating_time * 4);
  EXPECT_FLOAT_EQ(h.eatingStartTime, 10);
}

TEST_F(ServingTables, AServiceDishGoesBeforeTheOrderedDish) {
  GuestInfo& g = Seat(0, 0, Guest::READY_TO_ORDER, F::KIMBOB);
  // The ordered dish is in the first hand and the service dish in the second, so the hand order
  // does not decide which goes first.
  Hands({F::KIMBOB, F::SERVICE_FOOD});
  ArriveTable(0);
  EXPECT_EQ(Hand(1), F::NONE_FOOD);
  EXPECT_EQ(Hand(0), F::KIMBOB);
  EXPECT_EQ(g.state, Guest::READY_TO_ORDER);
  EXPECT_FLOAT_EQ(g.health, 10 + SpriteManager::ENERGY_UP + static_cast<float>(kitchen->addServiceFoodHelp));
  // One arrival hands over one dish. The order is still open after the first, and the second
  // arrival serves it.
  ArriveTable(0);
  EXPECT_EQ(g.state, Guest::EATING_MEAL);
}

TEST_F(ServingTables, AnEnergyDrinkTriplesTheGuestsEnergy) {
  GuestInfo& g = Seat(0, 0, Guest::THINK_ORDER);
  // Read before the visit, since the drink changes the maximum itself. Health starts at 10 and
  // ends at the new maximum, so the guest is filled up and not just given three times the old
  // health.
  const float max = g.max_health;
  Hands({F::ENERGY_DRINK});
  ArriveTable(0);
  EXPECT_FLOAT_EQ(g.max_health, 3 * max);
  EXPECT_FLOAT_EQ(g.health, 3 * max);
  EXPECT_EQ(Hand(0), F::NONE_FOOD);
}

TEST_F(ServingTables, ATelephoneGuestWhoThinksIsReadyWhenTouched) {
  kitchen->Table[2].color = Brasswick::ColorType::T;
  GuestInfo& g = Seat(2, 0, Guest::THINK_ORDER, F::KIMBOB, Guest::ID::telephone);
  ArriveTable(2);
  // The touch moves the time spent in the state up to the full thinking time, so the guest has
  // nothing left to wait for.
  EXPECT_FLOAT_EQ(g.stateTime, g.thinking_time);
  EXPECT_EQ(ClipOf(kitchen->Table[2].tableColor.get()), "desk_telephone");
}

TEST_F(ServingTables, PaymentBonusByThePictureAndTheGuestLeaves) {
  struct Case {
    const char* picture;
    int bonus;
  };
  // The clip shown by the money picture decides the bonus. Paying adds nothing else here, as the
  // price was scored when the dish was served.
  for (const Case& c : std::vector<Case>{{"gold1", 100}, {"gold2", 100}, {"stone", 0}}) {
    SCOPED_TRACE(c.picture);
    game->score = 0;
    game->score_float = 0;
    kitchen->guestNumberIndex = 0;
    GuestInfo& g = Seat(0, 0, Guest::CHECK_PLEASE);
    g.deleteGuest = false;
    g.treasureOn = true;
    kitchen->getTreasure = 0;
    kitchen->SetFoodSpriteToObject(g.gameObjectOrderFood, F::PAY_MONEY, 0, 0, 0);
    // The clip can be set only once the picture exists, so this has to follow the call above.
    g.gameObjectOrderFood->GetComponent<Anim_Item>()->SetClip(c.picture);
    kitchen->currentTime = 30;
    ArriveTable(0);
    EXPECT_EQ(game->score, c.bonus);
    EXPECT_TRUE(kitchen->Table[0].empty);
    EXPECT_EQ(kitchen->guestNumberIndex, 1);
    // The guest is only marked to leave, with the time of payment. The table is free at once all
    // the same.
    EXPECT_TRUE(g.deleteGuest);
    EXPECT_FLOAT_EQ(g.deleteGuestTime, 30);
    EXPECT_EQ(kitchen->getTreasure, 1);
    EXPECT_FALSE(g.gameObjectOrderFood);
  }
}

TEST_F(ServingTables, TheLastPaymentIsThankedInKoreanByEveryCharacterButTheLast) {
  const auto thanks = [] {
    std::size_t n = 0;
    // The whole range of thanks voices is counted, both ends included, so the test need not know
    // which voice is picked.
    for (int id = SoundData::kVoiceChar0Thanks; id <= SoundData::kVoiceChar4Thanks_End; ++id)
      n += Plays(SoundData::data[static_cast<std::size_t>(id)].filename);
    return n;
  };
  struct Case {
    int multiLang;
    bool other_table_occupied;
    int serveIndex;
    std::size_t voices;
  };
  // Each silent row breaks one condition: another table is occupied, multiLang is 0, or serveIndex
  // is 8. The first two rows show the thanks for serveIndex 0 and 7.
  for (const Case& c : std::vector<Case>{{1, false, 0, 1}, {1, false, 7, 1}, {1, true, 0, 0}, {0, false, 0, 0},
                                         {1, false, 8, 0}}) {
    SCOPED_TRACE(testing::Message() << c.multiLang << " " << c.other_table_occupied << " " << c.serveIndex);
    game->multiLang = c.multiLang;
    kitchen->serveIndex = c.serveIndex;
    // The guest seated at table 3 in one row would otherwise keep the later rows from being the
    // last payment.
    for (auto& table : kitchen->Table) table.empty = true;
    if (c.other_table_occupied) Seat(3, 4, Guest::EATING_MEAL);
    Seat(0, 0, Guest::CHECK_PLEASE);
    const std::size_t before = thanks();
    ArriveTable(0);
    EXPECT_EQ(thanks() - before, c.voices);
    Frames(300);  // the serving voice has ended before the next case
  }
}

TEST_F(ServingTables, DirtyDishesGoIntoAFreeHandOrStay) {
  auto& table = kitchen->Table[0];
  table.trashEmpty = false;
  // The food left on the table is remembered when the dishes are picked up: the hand holds only
  // TRASH, while trashFood names PPOKI.
  table.orderFood = F::PPOKI;
  kitchen->SetFoodSpriteToTableFood(table.trashSprite, F::PPOKI, table.center_x, table.center_y, 19);
  Hands({F::KIMBOB, F::KIMBOB});
  ArriveTable(0);
  EXPECT_FALSE(table.trashEmpty);  // both hands full: the dishes stay
  EXPECT_TRUE(table.trashSprite);

  Hands({F::KIMBOB});
  ArriveTable(0);
  EXPECT_TRUE(table.trashEmpty);
  EXPECT_FALSE(table.trashSprite);
  EXPECT_EQ(Hand(1), F::TRASH);
  EXPECT_EQ(kitchen->Serve_Sprite.trashFood, F::PPOKI);
  EXPECT_EQ(ClipOf(kitchen->Serve_Sprite.gameObjectFood[1].get()), "end");  // the empty plate
}

TEST_F(ServingTables, TheFlyingDishLandsInTheBin) {
  MakeStation(C::TRASHBIN, F::NONE_FOOD, K::NONE);
  // The flight needs to know which station is the bin, in addition to the upgrade switched on
  // below.
  kitchen->trashBinObjNum = EnumValue(C::TRASHBIN);
  kitchen->addFlyingDish = true;
  auto& table = kitchen->Table[1];
  table.trashEmpty = false;
  kitchen->SetFoodSpriteToTableFood(table.trashSprite, F::PPOKI, table.center_x, table.center_y, 19);
  // Full hands rule out picking the dishes up, so only the flight can clear the table.
  Hands({F::KIMBOB, F::KIMBOB});
  const std::size_t sinks = Plays("Sound/sink_in");
  ArriveTable(1);
  // The table is clear as soon as the dish takes off. The sink sound has to wait for the landing.
  EXPECT_TRUE(table.trashEmpty);
  EXPECT_FALSE(table.trashSprite);
  ASSERT_TRUE(kitchen->flyingDishSprite[1]);
  EXPECT_EQ(Plays("Sound/sink_in"), sinks);
  Frames(120);  // 75 units per second
  EXPECT_FALSE(kitchen->flyingDishSprite[1]);
  EXPECT_EQ(Plays("Sound/sink_in"), sinks + 1);

  // Without a dish picture there is nothing to fly: the bin takes the dishes at once.
  table.trashEmpty = false;
  ArriveTable(1);
  EXPECT_TRUE(table.trashEmpty);
  EXPECT_FALSE(kitchen->flyingDishSprite[1]);
  EXPECT_EQ(Plays("Sound/sink_in"), sinks + 2);
}

TEST_F(ServingTables, TheScoreNeverGoesBelowZero) {
  kitchen->AddScore(5);
  // 5 - 9 would be -4, but the score stops at 0. The next 3 points then count in full, so no debt
  // is carried over.
  kitchen->AddScore(-9);
  EXPECT_EQ(game->score, 0);
  EXPECT_FLOAT_EQ(game->score_float, 0);
  kitchen->AddScore(3);
  EXPECT_EQ(game->score, 3);
}

TEST_F(ServingTables, RepeatedActionsCountTheirStreak) {
  for (int i = 0; i < 3; ++i) kitchen->SetLastAction(_Serve_State::SERVE);
  EXPECT_EQ(kitchen->sameAction, 3);
  // A different action starts a new streak at 1, as it counts itself.
  kitchen->SetLastAction(_Serve_State::RESET_TABLE);
  EXPECT_EQ(kitchen->sameAction, 1);
  EXPECT_EQ(kitchen->lastAction, _Serve_State::RESET_TABLE);
}

TEST_F(ServingTables, TheEnergyHelpFiresThenRestsForTenServes) {
  kitchen->addGuestEnergyHelp = 100;
  kitchen->addGuestEnergyFreezeHelp = 100;
  // This guest sits at another table and is never served, so a rise in health can come only from
  // the help.
  GuestInfo& waiting = Seat(3, 5, Guest::THINK_ORDER);
  for (int serve = 0; serve < 12; ++serve) {
    Seat(0, 0, Guest::READY_TO_ORDER);
    Hands({F::KIMBOB});
    const float before = waiting.health;
    // Reset before each serve, so a positive timer must have been started by this one.
    kitchen->freezeTimer = 0;
    ArriveTable(0);
    // Serve 0 fires, serves 1 to 10 rest, and serve 11 fires again. Energy and freeze keep the
    // same rhythm.
    const bool fired = serve == 0 || serve == 11;
    EXPECT_EQ(waiting.health > before, fired) << serve;
    EXPECT_EQ(kitchen->freezeTimer > 0, fired) << serve;
  }
}

}  // namespace
