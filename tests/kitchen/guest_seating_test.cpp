/*
 * Checks which table a waiting guest is given, what happens when it arrives, and how slots, queue
 * rows and tables are released when a guest goes. Most tests write guests straight into the queue
 * or at tables and call one seating method, so the result can be read without running whole
 * frames. A table counts as taken from the moment it is given, before the walk ends. Row 1 is the
 * front of the queue and row 0 the back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kitchen/guest_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::ColorType;
using ID = Brasswick::BWKGuest::ID;

class GuestSeating : public GuestKitchen {
 protected:
  // A guest of that kind and colour in queue row `row`, column `col`, ready to be seated.
  int Waiting(int slot, ID kind, ColorType color, int row, int col) {
    // The kind is set before health is filled from max_health. Three seconds in line is past the
    // two-second wait, so the guest can be seated at once. No figure is created; only the slot and
    // the queue are filled in.
    GuestInfo& g = Slot(slot);
    g.exist = true;
    g.SetGuestId(kind, 0);
    g.color = color;
    g.SetState(Brasswick::BWKGuest::IN_LINE);
    g.health = g.max_health;
    g.readyToStartTime = kitchen->currentTime - 3;
    kitchen->inLineGuest[row][col] = slot;
    kitchen->maxInLine = std::max(kitchen->maxInLine, row + 1);
    return slot;
  }
  // A guest already sitting at table t.
  void Seated(int slot, ID kind, int t) {
    // The slot and the table's guestObjectIndex are set together, since the table rules find the
    // neighbouring guest through that index.
    GuestInfo& g = Slot(slot);
    g.exist = true;
    g.SetGuestId(kind, 0);
    g.SetState(Brasswick::BWKGuest::THINK_ORDER);
    g.health = g.max_health;
    kitchen->Table[t].empty = false;
    kitchen->Table[t].guestObjectIndex = slot;
  }
  // guestObjectIndex counts only while the table exists and is taken, so both are checked before
  // the number is compared. Gives -1 for a guest without a table.
  int TableOf(int slot) const {
    for (int t = 0; t < SpriteManager::MAX_TABLE; ++t)
      if (kitchen->Table[t].exist && !kitchen->Table[t].empty && kitchen->Table[t].guestObjectIndex == slot) return t;
    return -1;
  }
};

// The letter at position i of chairs is the colour of table i. When pair is false, kindB, colorB
// and tableB are not used.
struct SeatCase {
  const char* what;
  std::vector<std::string> chairs;
  std::vector<std::pair<ID, int>> seated;  // kind, table
  ID kindA;
  ColorType colorA;
  bool pair;
  ID kindB;
  ColorType colorB;
  int tableA, tableB;  // -1: not seated
};

TEST_F(GuestSeating, ChoiceOfTables) {
  // Tables count as neighbours in a line. With a smelly guest at table 1, tables 0 and 2 are
  // refused and a guest gets 3. In the last case tables 3 and 5 are free but both lie next to
  // table 4, so the guest keeps waiting. The table 4 case shows that the rule is not symmetric: 4
  // does not look at 5. For pairs, the crossed case gives R table 1 and G table 0, so either guest
  // may take the left seat.
  const SeatCase cases[] = {
      {"a crossed pair", {"G", "R", "P", "P"}, {}, ID::m_univ, ColorType::R, true, ID::w_univ, ColorType::G, 1, 0},
      {"two matching tables beat one", {"R", "P", "R", "G"}, {}, ID::m_univ, ColorType::R, true, ID::w_univ,
       ColorType::G, 2, 3},
      {"a first-table match beats any pair", {"Y", "Y", "R", "Y"}, {}, ID::m_univ, ColorType::R, true, ID::w_univ,
       ColorType::G, 2, 3},
      {"no colour matches: the first free pair", {"Y", "Y", "Y", "Y"}, {}, ID::m_univ, ColorType::R, true, ID::w_univ,
       ColorType::G, 0, 1},
      {"a single takes the first table of its colour", {"P", "G", "R", "R"}, {}, ID::m_univ, ColorType::R, false,
       ID::NONE, ColorType::P, 2, -1},
      {"a single takes the first free table", {"P", "G", "Y", "Y"}, {}, ID::m_univ, ColorType::R, false, ID::NONE,
       ColorType::P, 0, -1},
      {"a VIP table is never given", {"V", "Y", "Y"}, {}, ID::m_univ, ColorType::R, false, ID::NONE, ColorType::P, 1,
       -1},
      {"telephone guests sit only at T", {"P", "G", "T"}, {}, ID::telephone, ColorType::P, false, ID::NONE,
       ColorType::P, 2, -1},
      {"a telephone guest waits without a T table", {"P", "G", "R"}, {}, ID::telephone, ColorType::P, false, ID::NONE,
       ColorType::P, -1, -1},
      {"others never sit at T", {"T", "Y"}, {}, ID::m_univ, ColorType::R, false, ID::NONE, ColorType::P, 1, -1},
      {"not next to a smelly guest", {"Y", "Y", "Y", "Y"}, {{ID::m_rectal, 1}}, ID::m_univ, ColorType::Y, false,
       ID::NONE, ColorType::P, 3, -1},
      {"a smelly guest sits anywhere", {"Y", "Y", "Y", "Y"}, {{ID::m_rectal, 1}}, ID::m_rectal, ColorType::Y, false,
       ID::NONE, ColorType::P, 0, -1},
      {"table 4 ignores a smelly guest at table 5", {"Y", "Y", "Y", "Y", "Y", "Y"},
       {{ID::m_univ, 0}, {ID::m_univ, 1}, {ID::m_univ, 2}, {ID::m_univ, 3}, {ID::m_rectal, 5}}, ID::m_univ,
       ColorType::Y, false, ID::NONE, ColorType::P, 4, -1},
      {"table 5 looks at table 4", {"Y", "Y", "Y", "Y", "Y", "Y"},
       {{ID::m_univ, 0}, {ID::m_univ, 1}, {ID::m_univ, 2}, {ID::m_rectal, 4}}, ID::m_univ, ColorType::Y, false,
       ID::NONE, ColorType::P, -1, -1},
  };
  for (const SeatCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from nothing: slots, queue rows and tables are all cleared before
    // MakeTables builds the new chairs, because a taken table or a queued guest from the last case
    // would change the choice.
    for (int i = 0; i < SpriteManager::MAX_GUEST; ++i) kitchen->CleanDestroyGuest(i);
    for (auto& row : kitchen->inLineGuest) row = {-1, -1};
    kitchen->maxInLine = 0;
    for (auto& table : kitchen->Table) table = Table_Class{};
    MakeTables(c.chairs);
    // Seated guests start at slot 10 to stay clear of slots 0 and 1, which the waiting pair uses.
    int slot = 10;
    for (auto [kind, t] : c.seated) Seated(slot++, kind, t);
    const int a = Waiting(0, c.kindA, c.colorA, 1, 0);
    const int b = c.pair ? Waiting(1, c.kindB, c.colorB, 1, 1) : -1;
    // Called directly, so the glidrGuestMoving check that GuestFrame puts before it does not
    // matter here, though the walk of the previous case was never finished.
    kitchen->SearchSeatAndGiveTable();
    EXPECT_EQ(TableOf(a), c.tableA);
    if (c.pair) {
      EXPECT_EQ(TableOf(b), c.tableB);
    }
    // A seated guest leaves its place in the queue as soon as the table is given; one that found
    // no table keeps it.
    EXPECT_EQ(kitchen->inLineGuest[1][0], c.tableA == -1 ? a : -1);
  }
}

TEST_F(GuestSeating, TheBackRowIsSeatedWhenTheFrontRowCannotBe) {
  MakeTables({"P", "G", "R", "Y"});
  Waiting(0, ID::telephone, ColorType::P, 1, 0);
  Waiting(1, ID::m_univ, ColorType::G, 0, 0);
  kitchen->SearchSeatAndGiveTable();
  EXPECT_EQ(TableOf(1), 1);
  EXPECT_EQ(kitchen->inLineGuest[1][0], 0);
  EXPECT_EQ(kitchen->inLineGuest[0][0], -1);
  // The value drops from 2 to 1 although the guest left behind stands in row 1: it tells how many
  // rows are in use, not the highest one.
  EXPECT_EQ(kitchen->maxInLine, 1);
}

TEST_F(GuestSeating, GuestsWaitTwoSecondsInLine) {
  MakeTables({"P", "G"});
  Waiting(0, ID::m_univ, ColorType::P, 1, 0);
  // The wait must be longer than 2 s, so a guest at exactly 2 s stays in line even though table 0
  // is free and has its colour.
  Slot(0).readyToStartTime = kitchen->currentTime - 2;  // exactly 2 s: not yet
  kitchen->SearchSeatAndGiveTable();
  EXPECT_EQ(TableOf(0), -1);
}

TEST_F(GuestSeating, ArrivingAtTheTable) {
  MakeTables({"Y", "T"});
  kitchen->bonusSitEnergy = 4;
  AddWave(Guest(ID::sports, ColorType::R));
  ASSERT_TRUE(kitchen->NextGuest(0));
  Slot(0).health = 20;
  // The clock is moved by hand past the two-second wait. No table is R and table 1 is a T, so the
  // guest gets table 0 as the first free one.
  kitchen->currentTime = 3;
  kitchen->SearchSeatAndGiveTable();
  EXPECT_EQ(Slot(0).state, Brasswick::BWKGuest::WALK);
  EXPECT_TRUE(kitchen->glidrGuestMoving);
  // Only the engine is stepped during the walk, not the guest passes, so no patience is lost on
  // the way and the health below comes out exactly: 20, plus 4 from bonusSitEnergy, plus 10 more,
  // is 34.
  ASSERT_TRUE(harness.StepUntil([&] { return !kitchen->glidrGuestMoving; }));
  const GuestInfo& g = Slot(0);
  EXPECT_EQ(g.state, Brasswick::BWKGuest::THINK_ORDER);
  EXPECT_FLOAT_EQ(g.health, 20 + 4 + 10);
  EXPECT_EQ(kitchen->Table[0].color, ColorType::R);  // the table takes the guest's colour
  const Cell_Pos_Class& seat = kitchen->Cell_Pos[EnumValue(_Cell_Type::SEAT_1)];
  EXPECT_FLOAT_EQ(g.gameObject->transform().position().x, seat.center_x);
  EXPECT_EQ(Plays(SoundData::data[SoundData::kSoundSit].filename), 1u);
}

TEST_F(GuestSeating, AFrightenedGuestShowsFear) {
  MakeTables({"Y", "Y", "Y", "Y"});
  Seated(10, ID::fellow, 1);
  Slot(10).makeQuestion = Slot(10).makeQuestionOnlyTwo = true;
  // Table 2 is next to the fellow guest at table 1 and table 3 is not, so only the first arrival
  // shows the effect.
  for (auto [slot, table, shown] : {std::tuple{0, 2, true}, std::tuple{1, 3, false}}) {
    Slot(slot).exist = true;
    Slot(slot).SetGuestId(ID::m_univ, 0);
    kitchen->Table[table].empty = false;
    kitchen->Table[table].guestObjectIndex = slot;
    // Effects are compared with the count before the call, because the first guest's effect may
    // still be alive when the second arrives.
    const std::size_t before = Effects().size();
    kitchen->OnCompleteGuestMoving(SpriteManager::GuestWalkParam(slot, table));
    EXPECT_EQ(Effects().size(), before + (shown ? 1 : 0)) << table;
  }
  EXPECT_EQ(Effects().back(), "emoti_fear");
}

TEST_F(GuestSeating, AWaitingGuestLeavesWithItsRow) {
  MakeTables({"P", "G"});
  AddWave(Guest(ID::m_univ), Guest(ID::w_univ));
  ASSERT_TRUE(kitchen->NextGuest(0));
  // Only slot 1 is named, yet its partner in slot 0 goes too, and the whole row is released.
  kitchen->OnCompleteDeleteGuest(1);
  EXPECT_FALSE(Slot(0).exist);
  EXPECT_FALSE(Slot(1).exist);
  EXPECT_EQ(Row(0, 0), -1);
  EXPECT_EQ(kitchen->maxInLine, 0);
  EXPECT_FALSE(Slot(0).gameObject);

  // A waiting guest found in no row is left as it is.
  Slot(5).exist = true;
  Slot(5).SetState(Brasswick::BWKGuest::IN_LINE);
  kitchen->OnCompleteDeleteGuest(5);
  EXPECT_TRUE(Slot(5).exist);
}

// In a stage where a miss does not end the game, a waiting guest whose patience runs out fades away; a table
// that is free then (in the same frame, or once the guest has waited long enough 3 frames later) is not given
// to it, and when it is gone no table is left taken.
TEST_F(GuestSeating, AGuestWhoseWaitRunsOutIsNeverSeated) {
  for (const int ready_after : {0, 3}) {
    SCOPED_TRACE("ready " + std::to_string(ready_after) + " frames after its patience ran out");
    for (int i = 0; i < SpriteManager::MAX_GUEST; ++i) kitchen->CleanDestroyGuest(i);
    for (auto& row : kitchen->inLineGuest) row = {-1, -1};
    kitchen->maxInLine = 0;
    kitchen->glidrGuestMoving = false;
    // Going back to the first wave lets NextGuest bring in the wave added below on the second
    // round too.
    kitchen->guestArrayIndex = 0;
    for (auto& table : kitchen->Table) table = Table_Class{};
    game->stageData.guests.clear();
    game->stageData.mission = Brasswick::MISSION_NO_GAMEOVER;
    MakeTables({"P", "G"});
    AddWave(Guest(ID::m_univ, ColorType::P));
    ASSERT_TRUE(kitchen->NextGuest(0));
    ASSERT_TRUE(Slot(0).exist);
    const float dt = static_cast<float>(harness.dt());
    Slot(0).health = dt / 2;  // runs out in the next frame
    // The half frame keeps the moment of readiness between two frames. For 0, the first tick
    // brings the wait to half a frame over the limit, in the same frame as patience runs out. For
    // 3, the guest starts 3.5 frames short and passes the limit on the fourth tick, while it is
    // fading.
    Slot(0).readyToStartTime = kitchen->currentTime - Game_Info::IN_LINE_WAITING_TIME + (ready_after + 0.5f) * dt;

    bool seated = false;
    for (int frame = 0; frame < 30; ++frame) {
      GuestFrame();
      if (frame == 0) {
        ASSERT_TRUE(Slot(0).deleteGuest);
      }
      // The result is gathered over all 30 frames, so a table that was taken and freed again
      // before the end is still noticed.
      for (const Table_Class& table : kitchen->Table) seated = seated || (table.exist && !table.empty);
    }
    EXPECT_FALSE(seated);
    EXPECT_FALSE(Slot(0).exist);
    EXPECT_FALSE(kitchen->glidrGuestMoving);
    EXPECT_EQ(Row(1, 0), -1);
    EXPECT_EQ(Row(0, 0), -1);
  }
}

TEST_F(GuestSeating, RemovingASeatedGuestFreesItsTable) {
  MakeTables({"P", "G"});
  Seated(4, ID::m_univ, 1);
  // Unlike a waiting guest, a seated one is in no queue row, so it is the table holding its slot
  // number that must be found and freed.
  kitchen->OnCompleteDeleteGuest(4);
  EXPECT_FALSE(Slot(4).exist);
  EXPECT_TRUE(kitchen->Table[1].empty);
  EXPECT_EQ(TableOf(4), -1);
}

TEST_F(GuestSeating, TableQueries) {
  MakeTables({"P", "G"});
  EXPECT_TRUE(kitchen->CheckTableEmpty());
  Seated(3, ID::police, 1);
  // One of the two tables is still free, yet the answer is false: the method asks whether no table
  // is taken, not whether a seat is left.
  EXPECT_FALSE(kitchen->CheckTableEmpty());
  EXPECT_TRUE(kitchen->IsGuestExists(EnumValue(ID::police)));
  EXPECT_FALSE(kitchen->IsGuestExists(EnumValue(ID::thief)));
  // A guest that is fading out still fills its slot but no longer counts as present.
  Slot(3).deleteGuest = true;
  EXPECT_FALSE(kitchen->IsGuestExists(EnumValue(ID::police)));
  EXPECT_FALSE(kitchen->IsQuestionSeat(1));
}

}  // namespace
}  // namespace dorvana::testing
