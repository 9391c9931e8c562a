// Seating: choosing tables for the waiting rows by colour, keeping guests away from smelly ones and
// telephone guests at telephone tables, the walk to the chair and what happens on arrival, and the removal
// of guests whose fade-out is over.
#include <cstdlib>
#include <string>

#include "engine/log.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/map_info.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "kitchen/tween_color.hpp"

using namespace kitchen_guests;
using Brasswick::BWKGuest;
using Brasswick::ColorType;
using ID = BWKGuest::ID;

bool SpriteManager::IsNeighbourTable(int t, int n) {
  return (n == t - 1 && t > 0) || (n == t + 1 && t < MAX_SEAT - 2);
}

bool SpriteManager::TableFree(int t) const {
  const Table_Class& table = Table[t];
  return table.exist && table.empty && table.trashEmpty;
}

GuestInfo* SpriteManager::SeatedGuest(int t) {
  if (t < 0 || t >= MAX_TABLE) return nullptr;
  const Table_Class& table = Table[t];
  if (!table.exist || table.empty) return nullptr;
  const int g = table.guestObjectIndex;
  if (g < 0 || g >= MAX_GUEST || !Guest_Sprite[g].exist) return nullptr;
  return &Guest_Sprite[g];
}

bool SpriteManager::GuestReady(int g) const {
  // A guest who has begun to leave (its patience ran out) is never seated.
  const GuestInfo& guest = Guest_Sprite[g];
  return !guest.deleteGuest && currentTime > guest.readyToStartTime + Game_Info::IN_LINE_WAITING_TIME;
}

bool SpriteManager::EscapeDirtyTable(int table_index, int guest_index) {
  const Table_Class& table = Table[table_index];
  const GuestInfo& guest = Guest_Sprite[guest_index];
  if (table.color == ColorType::V) return false;
  if (guest.telephone) return table.color == ColorType::T;
  if (table.color == ColorType::T) return false;
  if (guest.make_smell) return true;
  for (int n : {table_index - 1, table_index + 1}) {
    if (!IsNeighbourTable(table_index, n)) continue;
    const GuestInfo* other = SeatedGuest(n);
    if (other && other->make_smell) return false;
  }
  return true;
}

void SpriteManager::SearchSeatAndGiveTable() {
  for (int row = MAX_IN_LINE - 1; row >= 0; --row) {
    const int A = inLineGuest[row][0];
    const int B = inLineGuest[row][1];
    if (A != -1 && B != -1) {
      // A pair sits only together, at two neighbouring tables.
      if (!GuestReady(A) || !GuestReady(B)) continue;
      const PairSeats seats = TablesForPair(A, B);
      if (seats.table == -1) continue;
      if (seats.crossed) {
        GiveTableToGuest(seats.table + 1, A);
        GiveTableToGuest(seats.table, B);
      } else {
        GiveTableToGuest(seats.table, A);
        GiveTableToGuest(seats.table + 1, B);
      }
      DeleteInLine(row);
      return;
    }
    if (A != -1) {
      if (!GuestReady(A)) continue;
      const int t = TableForGuest(A);
      if (t == -1) continue;
      GiveTableToGuest(t, A);
      DeleteInLine(row);
      return;
    }
  }
}

// The free neighbouring tables a pair takes: where both colours match (the pair crossed over when
// they match the other way round) with the most same-colour seatings, else where one guest's colour
// matches, else the first free pair of tables; table -1 when there is none.
SpriteManager::PairSeats SpriteManager::TablesForPair(int A, int B) {
  PairSeats best;
  int c = -1;
  const ColorType cA = Guest_Sprite[A].color;
  const ColorType cB = Guest_Sprite[B].color;
  for (int t = 0; t <= MAX_SEAT - 2; ++t) {
    if (!TableFree(t) || !TableFree(t + 1) || !EscapeDirtyTable(t, A) || !EscapeDirtyTable(t + 1, B)) continue;
    const ColorType cT = Table[t].color;
    const ColorType cT1 = Table[t + 1].color;
    const int w = Table[t].sameColorTimes;
    const int w1 = Table[t + 1].sameColorTimes;
    auto consider = [&](int score, bool cross) {
      if (score > c) {
        best = {t, cross};
        c = score;
      }
    };
    if (cT == cA && cT1 == cB) {
      consider(w + w1, false);
    } else if (cT == cB && cT1 == cA) {
      consider(w + w1, true);
    } else {
      if (cT == cA) consider(w, false);
      if (cT == cB) consider(w, true);
      if (best.table == -1) {
        best = {t, false};
        c = 0;
      }
    }
  }
  return best;
}

// The free table a lone guest takes: of its colour with the most same-colour seatings, else the first
// free one; -1 when there is none.
int SpriteManager::TableForGuest(int A) {
  int a = -1;
  int c = -1;
  const ColorType cG = Guest_Sprite[A].color;
  for (int t = 0; t < MAX_SEAT; ++t) {
    if (!TableFree(t) || !EscapeDirtyTable(t, A)) continue;
    if (Table[t].color == cG) {
      if (Table[t].sameColorTimes > c) {
        a = t;
        c = Table[t].sameColorTimes;
      }
    } else if (a == -1) {
      a = t;
      c = 0;
    }
  }
  return a;
}

void SpriteManager::GiveTableToGuest(int tableIndex, int guestIndex) {
  GuestInfo& g = Guest_Sprite[guestIndex];
  const Cell_Pos_Class& seat = Cell_Pos[EnumValue(_Cell_Type::SEAT_1) + tableIndex];
  g.pos = {seat.center_x, seat.center_y, Map_Info::FloorDepth(seat.center_y)};
  g.SetState(BWKGuest::WALK);
  if (engine::SceneObject* bar = Live(g.gameObjectHp)) bar->transform().Translate({0, 2, 0});

  Table[tableIndex].empty = false;
  Table[tableIndex].guestObjectIndex = guestIndex;
  DestroyRef(g.gameObjectSpeechBubble);

  glidrGuestMoving = true;
  const int param = GuestWalkParam(guestIndex, tableIndex);
  if (engine::SceneObject* o = Live(g.gameObject)) {
    engine::tween::MoveTo(*o, engine::tween::Args()
                                  .with_value(g.pos)
                                  .with_speed(40)
                                  .with_ease(engine::tween::Ease::linear)
                                  .on_complete_message("OnCompleteGuestMoving", gameObject().ref(), param));
  }

  g.makeNoiseWaveOnce = false;
  if (g.make_noise > 0) {
    g.noiseStartTime = currentTime + Game_Info::MAKE_NOISE_INTERVAL;
    g.makeNoiseWaveOnce = true;
  } else if (g.make_wave > 0) {
    g.waveStartTime = currentTime + Game_Info::MAKE_WAVE_INTERVAL;
    g.makeNoiseWaveOnce = true;
  }
  if (g.change_order) g.changeMindStartTime = currentTime + makeChangeMindInterval;

  g.fadeIn = true;
  if (engine::SceneObject* o = Live(g.gameObject)) {
    SetColorTween(*o, engine::Color::White(), _Tween_Color_Type::COLOR_SET, 0.01f);
  } else {
    // A guest without a figure has no walk to wait for.
    OnCompleteGuestMoving(param);
  }
}

void SpriteManager::OnCompleteGuestMoving(int param) {
  const int t = TableOfGuestWalk(param);
  const int gi = GuestOfGuestWalk(param);
  if (t < 0 || t >= MAX_TABLE || gi < 0 || gi >= MAX_GUEST) return;
  GuestInfo& g = Guest_Sprite[gi];
  Table_Class& table = Table[t];

  PlayEffect(SoundData::kSoundSit);
  if (table.color == ColorType::T) {
    PlayObjectClip(table.tableColor, "desk_telephone_ring");
  } else {
    table.color = g.color;
  }

  g.SetState(BWKGuest::THINK_ORDER);
  g.AddHealth(bonusSitEnergy + ENERGY_UP, false);
  glidrGuestMoving = false;

  if (g.make_smell) MakeDirtyTable(t);

  if (g.makeQuestion) {
    if (addAlarm >= 1) {
      if (engine::SceneObject* button = Live(alarmButton)) {
        const engine::Vec3 p = button->transform().position();
        showTutorialArrowOnceAndDestroy(_Cell_Type::ALARM, p.x, p.y);
      }
    }
    PoliceAndFellow(t);
  } else if (g.guestId == ID::prin) {
    // not frightened
  } else if (g.guestId == ID::police) {
    PoliceAndFellow(t);
  } else {
    for (int j = 0; j < MAX_TABLE; ++j) {
      if (j == t) continue;
      const GuestInfo* other = SeatedGuest(j);
      if (!other || !other->makeQuestion) continue;
      if (!other->makeQuestionOnlyTwo || IsNeighbourTable(j, t)) {
        makeEmoticon(t, _Emoti_Type::FEAR);
        break;
      }
    }
  }

  if (g.guestId == ID::t1000) PlayEffect(SoundData::kVoiceT1000Ready);
}

bool SpriteManager::CheckTableEmpty() {
  for (const Table_Class& table : Table)
    if (table.exist && !table.empty) return false;
  return true;
}

bool SpriteManager::IsQuestionSeat(int tableIndex) {
  const GuestInfo* g = SeatedGuest(tableIndex);
  return g && !g->deleteGuest && Shown(g->gameObjectQuestion);
}

void SpriteManager::OnCompleteDeleteGuest(int index) {
  if (index < 0 || index >= MAX_GUEST) return;
  if (Guest_Sprite[index].state != BWKGuest::IN_LINE) {
    CleanDestroyGuest(index);
    return;
  }
  for (int row = MAX_IN_LINE - 1; row >= 0; --row) {
    if (inLineGuest[row][0] != index && inLineGuest[row][1] != index) continue;
    for (int slot : inLineGuest[row])
      if (slot >= 0) CleanDestroyGuest(slot);
    DeleteInLine(row);
    return;
  }
}

void SpriteManager::CleanDestroyGuest(int index) {
  if (index < 0 || index >= MAX_GUEST) return;
  GuestInfo& g = Guest_Sprite[index];
  // What the guest still holds goes with it: its table, and the seating search that waits for its walk (its
  // walk's completion never comes once its figure is gone).
  if (g.exist) {
    for (Table_Class& table : Table)
      if (table.exist && !table.empty && table.guestObjectIndex == index) table.empty = true;
    if (g.state == BWKGuest::WALK) glidrGuestMoving = false;
  }
  g.exist = false;
  DestroyRef(g.gameObjectSpeechBubble);
  DestroyRef(g.gameObjectOrderFood);
  DestroyRef(g.gameObjectQuestion);
  DestroyRef(g.gameObjectLifeUp);
  DestroyRef(g.gameObjectHp);
  DestroyRef(g.gameObject);
}

void SpriteManager::PlayObjectClip(const engine::Ref<engine::SceneObject>& object, std::string_view clip) {
  ClipOn(Live(object), clip);
}
