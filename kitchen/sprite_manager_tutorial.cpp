// The tutorial arrow: each frame of a tutorial stage it points at the next place to touch (the table of a
// guest whose dish is in hand, the station to start or empty, the source of a missing ingredient, the table
// of a guest ready to pay, or the trash bin) and hides when nothing needs pointing at.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "engine/tween/tween_manager.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"

using namespace kitchen_guests;
using Brasswick::BWKGuest;
using C = _Cell_Type;
using F = _Food_Type;

namespace {

// The station arrays are searched from front to back, so their order decides which of several
// suitable stations the arrow prefers.
constexpr std::array<C, 3> kFryStations = {C::RIGHTSIDE_COOK_LEFT, C::RIGHTSIDE_COOK_RIGHT, C::RIGHTSIDE_COOK_EXTRA};
constexpr std::array<C, 3> kNoodleStations = {C::LEFTSIDE_COOK_LEFT, C::LEFTSIDE_COOK_RIGHT, C::LEFTSIDE_COOK_EXTRA};
constexpr std::array<C, 2> kFruitStations = {C::MIXER_1, C::MIXER_2};
constexpr std::array<C, 4> kReadyStations = {C::CENTER_FOOD_READY, C::CENTER_FOOD_READY_2, C::CENTER_FOOD_READY_3,
                                             C::CENTER_FOOD_READY_4};
constexpr std::array<C, 4> kBottomStations = {C::BOTTOM_FOOD_READY, C::BOTTOM_FOOD_READY_2, C::BOTTOM_FOOD_READY_3,
                                              C::BOTTOM_FOOD_READY_4};

// The stations a cooked dish is made at; none for the dishes without a group.
std::span<const C> StationGroup(F food) {
  switch (food) {
    case F::FRY_COM_1: case F::FRY_COM_2: case F::FRY_COM_3: return kFryStations;
    case F::NOODLE_COM_1: case F::NOODLE_COM_2: case F::NOODLE_COM_3: return kNoodleStations;
    case F::FRUIT_COM_1: case F::FRUIT_COM_2: return kFruitStations;
    case F::KIMBOB: case F::SOONDAE: return kReadyStations;
    case F::PPOKI: case F::FISH_CAKE: return kBottomStations;
    default: return {};
  }
}

// Where the player starts a dish.
std::optional<C> DishSource(F food) {
  switch (food) {
    case F::FRY_COM_1: return C::LEFTSIDE_FOOD_TABLE_1;
    case F::FRY_COM_2: case F::FRY_COM_3: return C::LEFTSIDE_FOOD_TABLE_2;
    case F::NOODLE_COM_1: return C::RIGHTSIDE_FOOD_TABLE_1;
    case F::NOODLE_COM_2: case F::NOODLE_COM_3: return C::RIGHTSIDE_FOOD_TABLE_2;
    case F::FRUIT_COM_1: return C::FRUIT_1;
    case F::FRUIT_COM_2: return C::FRUIT_2;
    case F::KIMBOB: return C::CENTER_FOOD_RIGHT;
    case F::SOONDAE: return C::CENTER_FOOD_LEFT;
    case F::PPOKI: return C::PPOKI_MAKER;
    case F::FISH_CAKE: return C::FISH_CAKE_MAKER;
    case F::RICE: return C::RICE_MAKER;
    case F::POTBINGSU: return C::CENTER_FOOD_BINGSU;
    case F::ICECREAM: return C::ICECREAM_MAKER;
    case F::HOTDOG_COM: return C::HOTDOG_MAKER;
    case F::SKEWER_COM: return C::SKEWER_MAKER;
    default: return std::nullopt;
  }
}

// CheckHandsRecipeTutor takes the enumerator just before the dish as its ingredient, so a dish
// belongs here only if _Food_Type keeps that order for it.
bool CookedAtStations(F food) {
  return food == F::FRY_COM_1 || food == F::FRY_COM_2 || food == F::FRY_COM_3 || food == F::NOODLE_COM_1 ||
         food == F::NOODLE_COM_2 || food == F::NOODLE_COM_3 || food == F::FRUIT_COM_1 || food == F::FRUIT_COM_2;
}

// The topping a guest's dish still needs when its base is in hand.
std::optional<F> ToppingBase(F order) {
  switch (order) {
    case F::POTBINGSU: return F::BINGSU;
    case F::HOTDOG_COM: return F::HOTDOG;
    case F::SKEWER_COM: return F::SKEWER;
    default: return std::nullopt;
  }
}

}  // namespace

// ---- the checks

bool SpriteManager::IsReadyToOrderTutor() {
  // Every entry is rewritten, with the guest's index or -1, and the loop does not stop at the
  // first hit because AIArrowTutor reads the whole array afterwards.
  bool any = false;
  for (int t = 0; t < MAX_TABLE; ++t) {
    const GuestInfo* g = SeatedGuest(t);
    tableReadyToOrder[t] = g && g->state == BWKGuest::READY_TO_ORDER ? Table[t].guestObjectIndex : -1;
    any = any || tableReadyToOrder[t] >= 0;
  }
  return any;
}

// Fills tableCheckPlease for all tables. AIArrowTutor calls it only when no guest is ready to
// order, so at other times the array still holds older results.
bool SpriteManager::IsCheckPleaseTutor() {
  bool any = false;
  const bool handsFull = CheckAllHandsFullTutor();
  for (int t = 0; t < MAX_TABLE; ++t) {
    const Table_Class& table = Table[t];
    int entry = -1;
    if (table.exist) {
      const GuestInfo* g = SeatedGuest(t);
      if (g && g->state == BWKGuest::CHECK_PLEASE) {
        entry = table.guestObjectIndex;
      } else if (!table.trashEmpty && !handsFull) {
        // A dirty table counts only while a hand is free to take the dish. The 0 merely marks the
        // table as wanted and is no guest index; the reader tests only for values below 0.
        entry = 0;
      }
    }
    tableCheckPlease[t] = entry;
    any = any || entry >= 0;
  }
  return any;
}

bool SpriteManager::CheckAllHandsFullTutor() {
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h)
    if (Serve_Sprite.food[h] == F::NONE_FOOD) return false;
  return true;
}

bool SpriteManager::CheckHandsFoodTutor(_Food_Type food) { return IsEqualWithServeHands(food); }

// An empty hand holds NONE_FOOD and makes this false, so the trash bin is suggested only when each
// hand carries something burnt or trash.
bool SpriteManager::CheckAllTrashInHandsTutor() {
  for (int h = 0; h < MAX_HANDS && h < STATIC_MAX_HANDS; ++h)
    if (Serve_Sprite.food[h] != F::BURNT && Serve_Sprite.food[h] != F::TRASH) return false;
  return true;
}

bool SpriteManager::IsEmptyMachineTutor(_Cell_Type cell) {
  const Touch_Class& station = Touch_Object[EnumValue(cell)];
  return station.exist && !station.making && !station.foodReady;
}

// With no free hand the dish could not be picked up, so the arrow sends the player to the trash
// bin first.
void SpriteManager::PointAtReadyDish(_Cell_Type cell) {
  showTutorialArrow(CheckAllHandsFullTutor() ? C::TRASHBIN : cell);
}

// True means the dish is taken care of, not that an arrow was shown. A ready dish moves the arrow,
// while one still cooking returns true without it, and the player is left to wait.
bool SpriteManager::IsMakingOrNotTutor(_Food_Type food, _Cell_Type cell) {
  const Touch_Class& station = Touch_Object[EnumValue(cell)];
  if (!station.exist || station.makeFood != food) return false;
  if (station.foodReady) {
    PointAtReadyDish(cell);
    return true;
  }
  // A matching makeFood is not enough: a station that is neither making nor ready gives false, so
  // the search goes on.
  return station.making;
}

// Tells whether the dish is already under way, pointing at it if it can be collected. Grandma's
// dishes are looked for on the ready shelves and then in her queue, and the others at their
// station group. A dish without a group falls through to false.
bool SpriteManager::IsMakingProcessTutor(_Food_Type food) {
  if (food == F::KIMBOB || food == F::SOONDAE) {
    for (C cell : kReadyStations) {
      const Touch_Class& station = Touch_Object[EnumValue(cell)];
      if (station.exist && station.makeFood == food && station.foodReady) {
        PointAtReadyDish(cell);
        return true;
      }
    }
    // A queued dish, including the one she is cooking now, needs no touch, so this returns true
    // without an arrow.
    for (F queued : Serve_Sprite.grandmaFood)
      if (queued == food) return true;
    return false;
  }
  if (food == F::POTBINGSU) {
    const Touch_Class& pot = Touch_Object[EnumValue(C::CENTER_FOOD_BINGSU)];
    return pot.exist && pot.makeFood == F::BINGSU;
  }
  for (C cell : StationGroup(food))
    if (IsMakingOrNotTutor(food, cell)) return true;
  return false;
}

bool SpriteManager::CheckHandsRecipeTutor(_Food_Type food) {
  // Stepping back one enumerator gives the ingredient: for FRY_COM_1 it is the value just below
  // it. The cast is meaningful only for the dishes CookedAtStations accepts, so that test has to
  // come first.
  if (!CookedAtStations(food) || !CheckHandsFoodTutor(static_cast<F>(EnumValue(food) - 1))) return false;
  const std::span<const C> group = StationGroup(food);
  // An empty station is preferred, since the ingredient in hand can go straight in. Only when
  // there is none does the second loop look for a finished dish to clear away.
  for (C cell : group) {
    if (IsEmptyMachineTutor(cell)) {
      showTutorialArrow(cell);
      return true;
    }
  }
  for (C cell : group) {
    const Touch_Class& station = Touch_Object[EnumValue(cell)];
    if (station.exist && station.foodReady) {
      PointAtReadyDish(cell);
      return true;
    }
  }
  // Every station is busy cooking. Returning true without an arrow stops the caller from sending
  // the player for another ingredient.
  return true;
}

// Applies only to the two dishes that go on the bottom shelves. A single existing shelf without a
// ready dish ends the search with false; otherwise the arrow goes to the first shelf so that room
// is made.
bool SpriteManager::CheckAllMachineOccupiedTutor(_Food_Type food) {
  if (food != F::PPOKI && food != F::FISH_CAKE) return false;
  const int shelves = std::min<int>(Serve_Sprite.bottomMaxPutTableIndex, static_cast<int>(kBottomStations.size()));
  for (int i = 0; i < shelves; ++i) {
    const Touch_Class& shelf = Touch_Object[EnumValue(kBottomStations[i])];
    if (shelf.exist && !shelf.foodReady) return false;
  }
  showTutorialArrow(C::BOTTOM_FOOD_READY);
  return true;
}

// A dish without a known source shows no arrow, and AIArrowTutor then hides the old one.
void SpriteManager::PickRecipeTutor(_Food_Type food) {
  if (const std::optional<C> source = DishSource(food)) showTutorialArrow(*source);
}

// ---- the decision

void SpriteManager::AIArrowTutor() {
  // Cleared on each pass and set again by showTutorialArrow. If it is still false at the end,
  // nothing needed pointing at and the arrow is hidden.
  tutorialArrowOn = false;
  if (IsReadyToOrderTutor()) {
    F target = F::NONE_FOOD;
    for (int t = 0; t < MAX_TABLE; ++t) {
      if (tableReadyToOrder[t] < 0) continue;
      // The first waiting guest's order is the one to prepare, but the loop goes on through all
      // tables first, because a dish already in hand for a later guest takes precedence over
      // starting a new one.
      if (target == F::NONE_FOOD) target = Guest_Sprite[tableReadyToOrder[t]].orderFood;
      const F wants = Guest_Sprite[tableReadyToOrder[t]].orderFood;
      const C table = static_cast<C>(EnumValue(C::TABLE_1) + t);
      if (CheckHandsFoodTutor(wants)) {
        showTutorialArrow(table);
        return;
      }
      if (const std::optional<F> base = ToppingBase(wants); base && CheckHandsFoodTutor(*base)) {
        showTutorialArrow(C::RED_BEANS);
        return;
      }
    }
    // The checks run in order and stop at the first that settles the matter: a dish under way, an
    // ingredient in hand, full hands, full bottom shelves, and last the source of the dish. Some
    // of them move the arrow themselves, so reordering them changes where it points.
    if (!IsMakingProcessTutor(target) && !CheckHandsRecipeTutor(target)) {
      if (CheckAllHandsFullTutor()) {
        showTutorialArrow(C::TRASHBIN);
      } else if (!CheckAllMachineOccupiedTutor(target)) {
        PickRecipeTutor(target);
      }
    }
  } else if (IsCheckPleaseTutor()) {
    for (int t = 0; t < MAX_TABLE; ++t) {
      if (tableCheckPlease[t] < 0) continue;
      showTutorialArrow(static_cast<C>(EnumValue(C::TABLE_1) + t));
      break;
    }
  } else if (CheckAllTrashInHandsTutor()) {
    showTutorialArrow(C::TRASHBIN);
  }
  if (!tutorialArrowOn) hideTutorialArrow();
}

void SpriteManager::showTutorialArrow(_Cell_Type cell) {
  // Set before the early return below. Otherwise an arrow staying on the same cell would count as
  // not wanted and be hidden by AIArrowTutor.
  tutorialArrowOn = true;
  // Without this the shrink-in would start again on every frame that has the same target.
  if (cell == prevTouchObj) return;
  const int c = EnumValue(cell);
  if (c < 0 || c >= MAX_TOUCH_OBJECT) return;
  float x = 0;
  float y = 0;
  // Cells below BACK are looked up as tables, counted from TABLE_1, so TABLE_1 + 2 reads Table[2].
  // Cells from BACK on index Touch_Object directly.
  if (c < EnumValue(C::BACK)) {
    const int t = c - EnumValue(C::TABLE_1);
    if (t < 0 || t >= MAX_TABLE) return;
    x = Table[t].center_x;
    y = Table[t].center_y;
  } else {
    x = Touch_Object[c].center_x;
    y = Touch_Object[c].center_y;
  }
  float angle = 0;
  if (cell == C::COKE_MAKER || cell == C::SPRITE_MAKER || cell == C::CENTER_FOOD_BINGSU) angle = 270;
  if (cell == C::TRASHBIN) angle = 90;
  if (engine::SceneObject* arrow = Live(arrowSprite)) {
    arrow->transform().set_position({x, y, -5});
    arrow->transform().set_localEulerAngles({0, 0, angle});
    arrow->SetActive(true);
    if (auto* item = arrow->GetComponent<Anim_Item>()) item->SetClip("on");
    // Clears any scale left over from a shrink that was still running when the target changed.
    arrow->transform().set_localScale(engine::Vec3::One());
    engine::tween::ScaleFrom(*arrow, engine::tween::Args().with_value({3, 3, 1}).with_time(1));
  }
  arrowSpriteShow = true;
  prevTouchObj = cell;
}

void SpriteManager::hideTutorialArrow() {
  if (engine::SceneObject* arrow = Live(arrowSprite)) arrow->SetActive(false);
  arrowSpriteShow = false;
  // Forgets the last target, so that pointing at the same cell again is not taken for an unchanged
  // arrow and does show it.
  prevTouchObj = C::IN_LINE_1;
}
