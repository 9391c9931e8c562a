// The rules of the dish and station upgrade popup that need no scene: which product, catalogue row,
// stars and lock each slot shows, the purchase prices and the delivery arithmetic, and
// the advice table with its badge steps.
#include <algorithm>
#include <string>

#include "core/constants.hpp"
#include "profile/user_manager.hpp"
#include "frontend/upgrades/upgrade_food_cooking_popup.hpp"

namespace {

using GM = GameManager;
using Slot = UpgradeFoodSlotId;
using FP = FoodPetStringData;

// Pairs a GameManager price table with its row count. The table is named by a member pointer, so
// these constants need no GameManager instance; code that reads the rows must supply one, as
// ScoreGap does.
struct Family {
  GM::UpgradeFamily GM::*member;
  int rows;
};

// The index is the slot number and also the product number minus UPGRADE_PPOKI, so the order here
// must follow both numberings. ResolveSlot and PurchaseRow index this table without any other
// lookup.
constexpr std::array<Family, 14> kDishFamilies = {{
    {&GM::upgrade_ppoki, 4},      {&GM::upgrade_fishcake, 4},    {&GM::upgrade_hotdog, 4},
    {&GM::upgrade_skewer, 4},     {&GM::upgrade_icecream, 4},    {&GM::upgrade_redbean, 4},
    {&GM::upgrade_kimbap, 4},     {&GM::upgrade_soondae, 4},     {&GM::upgrade_fruit_0, 4},
    {&GM::upgrade_fruit_1, 4},    {&GM::upgrade_fry_food_0, 4},  {&GM::upgrade_fry_food_1, 4},
    {&GM::upgrade_boil_food_0, 4}, {&GM::upgrade_boil_food_1, 4},
}};
constexpr Family kAddChair{&GM::upgrade_add_chair, 4};
constexpr Family kAddPpokiPlate{&GM::upgrade_add_ppoki_plate, 4};
constexpr Family kAddKimbapPlate{&GM::upgrade_add_kimbap_plate, 4};
constexpr Family kAddBlender{&GM::upgrade_add_special_blender, 2};
constexpr Family kAddMixer{&GM::upgrade_add_mixer, 2};
constexpr Family kAddFry{&GM::upgrade_add_fry, 3};
constexpr Family kAddSpecialFry{&GM::upgrade_add_special_fry, 2};
constexpr Family kAddBoil{&GM::upgrade_add_boil, 3};
constexpr Family kAddSpecialBoil{&GM::upgrade_add_special_boil, 2};
constexpr Family kPpokiSpeed{&GM::upgrade_ppoki_speed, 6};
constexpr Family kFishcakeSpeed{&GM::upgrade_fishcake_speed, 6};
constexpr Family kMixer{&GM::upgrade_mixer, 6};
constexpr Family kFry{&GM::upgrade_fry, 6};
constexpr Family kBoil{&GM::upgrade_boil, 6};
constexpr Family kBingsu{&GM::upgrade_bingsu, 6};
// The four rows stand for the purchases made at levels 5, 10, 15 and 20, since the row is (level -
// 5) / 5.
constexpr Family kChair{&GM::upgrade_chair, 4};
constexpr Family kChef{&GM::upgrade_chef, 6};

// What a rule decides for a slot. The row may still lie outside the family, because View is the
// place that clamps it.
struct RowLock {
  int row;
  bool locked;
};

// The row is clamped to the family: levels come from answers and may stand past the last row.
UpgradeSlotView View(int product, Family family, RowLock r, FP::ID title) {
  UpgradeSlotView v;
  v.product = product;
  v.family = family.member;
  v.rows = family.rows;
  // A dish at level 4 with no delivery running asks for row 4 of 4 and gets row 3, while a row of
  // -1 becomes 0.
  v.row = std::clamp(r.row, 0, family.rows - 1);
  v.locked = r.locked;
  v.title = title;
  return v;
}

// The special add-on of the first fryer or boiler, owned from the start at level 1.
RowLock RuleA(int L, int D) {
  if (L <= 0) return {0, true};
  if (L == 1) return {0, false};
  // Level 2 with a delivery running means that the add-on is bought but has not arrived, so the
  // slot stays on row 0 and moves to row 1 afterwards.
  return {(L == 2 && D == 1) ? 0 : 1, false};
}

// The special add-on of the second or third station.
RowLock RuleB(int L, int D) {
  if (L <= 0) return {0, true};
  // At level 1 the running delivery is that of the station itself, and its add-on stays locked
  // until it arrives.
  if (L == 1) return {0, D == 1};
  return RuleA(L, D);
}

// A speed line that needs its station or add-on (level b) first.
RowLock RuleC(int L, int D, int b) {
  if (L < b) return {0, true};
  if (D == 1) {
    // At exactly level b the delivery still running is the station or add-on that this line
    // depends on, so the line stays locked.
    if (L == b) return {0, true};
    // The level already counts the purchase on its way, hence the extra 1. With b = 2, level 4
    // shows row 1 during the delivery and row 2 after it.
    return {std::max(L - b - 1, 0), false};
  }
  return {L - b, false};
}

// The chair level line: every purchase moves the level by 5 from 5 chairs on.
RowLock RuleD(int L, int D) {
  if (L < 5) return {0, true};
  if (L <= 19) {
    // The fifth chair is still on its way, so the level line that builds on it has not opened yet.
    if (L == 5 && D == 1) return {0, true};
    // Level 10 gives (10 - 5) / 5 = 1, or row 0 while that purchase is being delivered.
    return {std::max((L - 5) / 5 - D, 0), false};
  }
  // From level 20 on the row is fixed at the last one, or the one before it during a delivery,
  // whatever higher level is reported.
  return {D == 1 ? 2 : 3, false};
}

// A station not yet owned, or owned but still being delivered.
bool StillToBuy(const UpgradeLevels& lv, int product) {
  return lv.L(product) <= 0 || (lv.L(product) == 1 && lv.D(product) == 1);
}

// Buying the second, then the third station of a kind.
UpgradeSlotView RuleF(const UpgradeLevels& lv, int second, int third, Family family, FP::ID title) {
  // The third station is offered only once the second has arrived. With both in place the slot
  // rests on row 2, the last of the three.
  if (StillToBuy(lv, second)) return View(second, family, {0, false}, title);
  if (StillToBuy(lv, third)) return View(third, family, {1, false}, title);
  return View(Constants::UPGRADE_FRY, family, {2, false}, title);
}

// For lines that start at level 1: level 1 is row 0, and level 3 is row 2, or row 1 while its
// delivery runs.
RowLock LessOne(int L, int D) { return {std::max(L - 1 - D, 0), false}; }

int AtLeastZero(int v) { return v < 0 ? 0 : v; }

}  // namespace

// ---------------------------------------------------------------- levels

UpgradeLevels UpgradeLevels::Of(const UserManager& user) {
  UpgradeLevels lv;
  // Copies levels and delivery flags together, so that the rules judge one consistent state. A
  // level already includes a purchase under delivery, which is why the rules subtract D to find
  // what has arrived.
  for (int p = 0; p < kProducts; ++p) {
    lv.level[static_cast<std::size_t>(p)] = user.GetProductId(p);
    lv.pending[static_cast<std::size_t>(p)] = user.IsDeliveryProductId(p);
  }
  return lv;
}

// A product outside the table reads as level 0 instead of indexing past the array.
int UpgradeLevels::L(int product) const {
  return product >= 0 && product < kProducts ? level[static_cast<std::size_t>(product)] : 0;
}

// Returns the flag as 0 or 1 because the rules subtract it from the level.
int UpgradeLevels::D(int product) const {
  return product >= 0 && product < kProducts && pending[static_cast<std::size_t>(product)] ? 1 : 0;
}

// ---------------------------------------------------------------- slot rules

UpgradeSlotView UpgradeFoodCookingPopup::ResolveSlot(Slot slot, const UpgradeLevels& lv) {
  using C = Constants;
  const int s = static_cast<int>(slot);
  // Slots 0 to 13 are the dishes. Slot, product and title are matched by offset alone, so the
  // three numberings must keep the same order.
  if (s >= 0 && s <= 13) {
    const int p = C::UPGRADE_PPOKI + s;
    // Dishes count from level 0, so the row is the level that has arrived: level 2 under delivery
    // shows row 1. A dish slot is never locked.
    return View(p, kDishFamilies[static_cast<std::size_t>(s)], {lv.L(p) - lv.D(p), false},
                static_cast<FP::ID>(FP::kString_Soba + s));
  }
  // Feeds a product's level and delivery flag to a row rule and wraps the result in a view. The
  // rule can be one of the functions above or a lambda.
  auto rule = [&](int p, Family f, FP::ID title, auto how) { return View(p, f, how(lv.L(p), lv.D(p)), title); };
  switch (slot) {
    case Slot::kAdd_Chair: {
      const int L = lv.L(C::UPGRADE_CHAIR);
      // Levels 2, 3 and 4 show rows 0, 1 and 2, and level 5 and above rest on row 3.
      int row = (L >= 2 && L <= 4) ? L - 2 : 3;
      // Only up to level 5 does a running delivery belong to an added chair: level 4 then shows
      // row 1 instead of 2. From level 10 on it belongs to the chair level line, so this slot
      // keeps its last row.
      if (lv.D(C::UPGRADE_CHAIR) == 1 && L < 6) row -= 1;
      return View(C::UPGRADE_CHAIR, kAddChair, {row, false}, FP::kString_Add_Chair);
    }
    case Slot::kAdd_Ppoki_Plate: return rule(C::UPGRADE_KIMSOON_SPACE, kAddPpokiPlate, FP::kString_Soba_Plate, LessOne);
    case Slot::kAdd_Kimbap_Plate: return rule(C::UPGRADE_BOTTOM_SPACE, kAddKimbapPlate, FP::kString_Sushi_Plate, LessOne);
    case Slot::kAdd_Special_Blender:
      return rule(C::UPGRADE_BLENDER, kAddBlender, FP::kString_Special_Blender, [](int L, int D) {
        // The blender add-on takes the level from 1 to 2, so row 0 holds until the delivery of
        // level 2 has ended.
        return RowLock{(L == 1 || (L == 2 && D == 1)) ? 0 : 1, false};
      });
    case Slot::kAdd_Mixer:
      // The second mixer is the thing for sale here. Once it has arrived, the slot rests on row 1
      // and refers to the first mixer.
      if (StillToBuy(lv, C::UPGRADE_MIXER_1)) return View(C::UPGRADE_MIXER_1, kAddMixer, {0, false}, FP::kString_Add_Mixer);
      return View(C::UPGRADE_MIXER, kAddMixer, {1, false}, FP::kString_Add_Mixer);
    case Slot::kAdd_Fry: return RuleF(lv, C::UPGRADE_FRY_1, C::UPGRADE_FRY_2, kAddFry, FP::kString_Add_Fry);
    case Slot::kAdd_Special_Fry_0: return rule(C::UPGRADE_FRY, kAddSpecialFry, FP::kString_Special_Fry_1, RuleA);
    case Slot::kAdd_Special_Fry_1: return rule(C::UPGRADE_FRY_1, kAddSpecialFry, FP::kString_Special_Fry_2, RuleB);
    case Slot::kAdd_Special_Fry_2: return rule(C::UPGRADE_FRY_2, kAddSpecialFry, FP::kString_Special_Fry_3, RuleB);
    case Slot::kAdd_Boil: return RuleF(lv, C::UPGRADE_BOIL_1, C::UPGRADE_BOIL_2, kAddBoil, FP::kString_Add_Range);
    case Slot::kAdd_Special_Boil_0: return rule(C::UPGRADE_BOIL, kAddSpecialBoil, FP::kString_Special_Range_1, RuleA);
    case Slot::kAdd_Special_Boil_1: return rule(C::UPGRADE_BOIL_1, kAddSpecialBoil, FP::kString_Special_Range_2, RuleB);
    case Slot::kAdd_Special_Boil_2: return rule(C::UPGRADE_BOIL_2, kAddSpecialBoil, FP::kString_Special_Range_3, RuleB);
    case Slot::kPpoki_Speed: return rule(C::UPGRADE_PPOKI_SPEED, kPpokiSpeed, FP::kString_Soba_Speed, LessOne);
    case Slot::kFishcake_Speed: return rule(C::UPGRADE_FISHCAKE_SPEED, kFishcakeSpeed, FP::kString_Sushi_Speed, LessOne);
    case Slot::kMixer_0:
      return rule(C::UPGRADE_MIXER, kMixer, FP::kString_Upgrade_Mixer_1, [](int L, int D) {
        // Levels 0 and 1 both land on row 0, and level 3 under delivery shows row 1.
        return RowLock{std::max((L < 1 ? 0 : L - 1) - D, 0), false};
      });
    case Slot::kMixer_1:
      // The mixers have no add-on step, so this line opens at level 1, not at level 2 as for
      // fryers and boilers.
      return rule(C::UPGRADE_MIXER_1, kMixer, FP::kString_Upgrade_Mixer_2, [](int L, int D) { return RuleC(L, D, 1); });
    default: break;
  }
  // Level 1 is the station and level 2 its add-on, so the speed line of fryers, boilers and the
  // blender counts from level 2.
  auto base2 = [](int L, int D) { return RuleC(L, D, 2); };
  // Slots that the first switch did not return for arrive here through its default branch.
  switch (slot) {
    case Slot::kFry_0: return rule(C::UPGRADE_FRY, kFry, FP::kString_Upgrade_Fry_1, base2);
    case Slot::kFry_1: return rule(C::UPGRADE_FRY_1, kFry, FP::kString_Upgrade_Fry_2, base2);
    case Slot::kFry_2: return rule(C::UPGRADE_FRY_2, kFry, FP::kString_Upgrade_Fry_3, base2);
    case Slot::kBoil_0: return rule(C::UPGRADE_BOIL, kBoil, FP::kString_Upgrade_Range_1, base2);
    case Slot::kBoil_1: return rule(C::UPGRADE_BOIL_1, kBoil, FP::kString_Upgrade_Range_2, base2);
    case Slot::kBoil_2: return rule(C::UPGRADE_BOIL_2, kBoil, FP::kString_Upgrade_Range_3, base2);
    case Slot::kBingsu: return rule(C::UPGRADE_BLENDER, kBingsu, FP::kString_Upgrade_Blender, base2);
    case Slot::kChair: return rule(C::UPGRADE_CHAIR, kChair, FP::kString_Upgrade_Chair, RuleD);
    case Slot::kChef: return rule(C::UPGRADE_CHEF, kChef, FP::kString_Upgrade_Chef, LessOne);
    default: break;
  }
  // Not a slot: the first dish, as a harmless view.
  return View(C::UPGRADE_PPOKI, kDishFamilies[0], {0, true}, FP::kString_Soba);
}

// Tells how much score the shown row adds over the row before it. With totals of 10 and 25 in rows
// 0 and 1, row 1 gives 15, and row 0 gives its whole 10.
int UpgradeFoodCookingPopup::ScoreGap(Slot slot, const UpgradeSlotView& view, const GameManager& game) {
  // Only dishes carry a score difference; other slots, and views without a family, report a fixed
  // 1.
  if (static_cast<int>(slot) > 13 || view.family == nullptr) return 1;
  const GameManager::UpgradeFamily& family = game.*view.family;
  const auto row = static_cast<std::size_t>(view.row);
  return view.row >= 1 ? family[row].score_plus - family[row - 1].score_plus : family[row].score_plus;
}

// ---------------------------------------------------------------- purchases

std::optional<UpgradeSlotView> UpgradeFoodCookingPopup::PurchaseRow(int product, int L) {
  using C = Constants;
  // L is the level before the purchase. A negative row means that nothing can be bought at that
  // level, while a row past the end is clamped by View to the last one. A result is therefore no
  // proof that a level is left to buy. The title is the same for each product and carries no
  // meaning here.
  auto at = [&](Family f, int row) -> std::optional<UpgradeSlotView> {
    if (row < 0) return std::nullopt;
    return View(product, f, {row, false}, FP::kString_Soba);
  };
  // A fryer, boiler or blender: its add-on at level 1, then its speed line from level 2.
  auto station = [&](Family add_on, Family line) { return L == 1 ? at(add_on, 0) : at(line, L - 2); };
  // A dish at level 0 buys row 0 and at level 3 buys row 3, so the level serves as the row
  // directly.
  if (product >= C::UPGRADE_PPOKI && product <= C::UPGRADE_BOIL_FOOD_1)
    return at(kDishFamilies[static_cast<std::size_t>(product - C::UPGRADE_PPOKI)], L);
  switch (product) {
    // Level 1 buys the add-on, level 2 the first speed row and level 3 the second. Level 0 asks
    // for row -2 and so yields nothing.
    case C::UPGRADE_FRY: return station(kAddSpecialFry, kFry);
    case C::UPGRADE_BOIL: return station(kAddSpecialBoil, kBoil);
    case C::UPGRADE_BLENDER: return station(kAddBlender, kBingsu);
    case C::UPGRADE_CHAIR:
      if (L < 2) return std::nullopt;
      // Levels 2 to 4 buy single chairs from rows 0 to 2. Level 5 then buys row 0 of the chair
      // line and level 10 row 1.
      return L <= 4 ? at(kAddChair, L - 2) : at(kChair, (L - 5) / 5);
    case C::UPGRADE_BOTTOM_SPACE: return at(kAddKimbapPlate, L - 1);
    case C::UPGRADE_KIMSOON_SPACE: return at(kAddPpokiPlate, L - 1);
    case C::UPGRADE_MIXER: return at(kMixer, L < 1 ? 0 : L - 1);
    case C::UPGRADE_CHEF: return at(kChef, L - 1);
    case C::UPGRADE_PPOKI_SPEED: return at(kPpokiSpeed, L - 1);
    case C::UPGRADE_FISHCAKE_SPEED: return at(kFishcakeSpeed, L - 1);
    // Unlike the first mixer, the second must itself be bought at level 0. After that, level 1
    // buys row 0 of the mixer line.
    case C::UPGRADE_MIXER_1: return L <= 0 ? at(kAddMixer, 0) : at(kMixer, L - 1);
    case C::UPGRADE_FRY_1: return L <= 0 ? at(kAddFry, 0) : station(kAddSpecialFry, kFry);
    // The third fryer is priced from row 1 of the same family whose row 0 prices the second. The
    // boilers below follow the same scheme.
    case C::UPGRADE_FRY_2: return L <= 0 ? at(kAddFry, 1) : station(kAddSpecialFry, kFry);
    case C::UPGRADE_BOIL_1: return L <= 0 ? at(kAddBoil, 0) : station(kAddSpecialBoil, kBoil);
    case C::UPGRADE_BOIL_2: return L <= 0 ? at(kAddBoil, 1) : station(kAddSpecialBoil, kBoil);
    default: return std::nullopt;
  }
}

int UpgradeFoodCookingPopup::LevelAfterPurchase(int product, int level) {
  const int next = level + 1;
  // Chairs go 4 to 5 by a single step, then 5 to 6 + 4 = 10 and 10 to 11 + 4 = 15. Other products
  // rise by 1.
  return product == Constants::UPGRADE_CHAIR && next > 5 ? next + 4 : next;
}

int UpgradeFoodCookingPopup::LevelBeforePurchase(int product, int level) {
  // Undoes LevelAfterPurchase: chair level 10 returns to 5, and level 5 returns to 4. The two must
  // be changed together.
  return product == Constants::UPGRADE_CHAIR && level >= 10 ? level - 5 : level - 1;
}

int UpgradeFoodCookingPopup::DetailQuickPrice(const engine::TimeSpan& r) {
  const int m = r.Minutes();
  // Charges 6 per hour and 1 per started ten minutes, where seconds also start a new ten. 1:25:00
  // costs 6 + 2 + 1 = 9, 0:20:00 costs 2 and 0:20:01 costs 3.
  return r.Hours() * 6 + m / 10 + ((m % 10 > 0 || r.Seconds() > 0) ? 1 : 0);
}

// Ignores seconds and always adds 1, so 0:20:00 costs 3 here but 2 in DetailQuickPrice. A
// remaining time under ten minutes costs 1.
int UpgradeFoodCookingPopup::FrameQuickPrice(const engine::TimeSpan& r) { return (r.Hours() * 60 + r.Minutes()) / 10 + 1; }

// Rounds up to full tens: 25 and 30 minutes both give 3, and 0 gives 0.
int UpgradeFoodCookingPopup::InstantExtra(int minutes) { return minutes / 10 + (minutes % 10 > 0 ? 1 : 0); }

int UpgradeFoodCookingPopup::HalvedMinutes(const engine::TimeSpan& r) {
  const int m = r.Hours() * 60 + r.Minutes();
  // Less than ten minutes drops to nothing. Otherwise the half is rounded down, so 1:25 is 85
  // minutes and leaves 42; seconds are not counted.
  return m < 10 ? 0 : m / 2;
}

std::string UpgradeFoodCookingPopup::Clock(int hours, int minutes, int seconds) {
  // Only 0 to 9 get a leading zero, so a negative value is not turned into text such as 0-5. Hours
  // stay unpadded: 1, 5, 9 reads 1:05:09.
  auto two = [](int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(hours) + ":" + two(minutes) + ":" + two(seconds);
}

float UpgradeFoodCookingPopup::IconX(double seconds_left, int minutes) {
  // A delivery without duration stands at the end of the track, which also avoids a division by
  // zero below.
  if (minutes <= 0) return kIconStart + kIconTravel;
  // The share is the part of the time still left. With 150 seconds left of 10 minutes it is 0.25,
  // so the icon has covered three quarters of the way. The clamp keeps it on the track when the
  // remaining time is negative or exceeds the duration.
  const double share = std::clamp(seconds_left / (static_cast<double>(minutes) * 60.0), 0.0, 1.0);
  return static_cast<float>((1.0 - share) * kIconTravel + kIconStart);
}

// ---------------------------------------------------------------- recommendations

UpgradeFoodCookingPopup::UpgradeFoodCookingPopup() {
  std::size_t n = 0;
  // Writes one entry for each pairing of a slot with a {stage, step} rule, so two slots with three
  // rules take six entries.
  auto add = [&](std::initializer_list<Slot> slots, std::initializer_list<std::pair<int, int>> rules) {
    for (Slot slot : slots)
      for (const auto& [stage, step] : rules)
        if (n < recProd.size()) recProd[n++] = recommendProd(slot, stage, step);
  };
  // The table below fills 123 entries in all. Those that do not fit into recProd are dropped
  // without notice, so the array must grow with the table.
  add({Slot::kPpoki, Slot::kFishcake}, {{406, 1}, {785, 2}, {1016, 3}});
  add({Slot::kHotdog, Slot::kSkewer}, {{427, 1}, {812, 2}, {1056, 3}});
  add({Slot::kIcecream}, {{448, 1}, {836, 2}, {1226, 3}});
  add({Slot::kRedbean}, {{511, 1}, {850, 2}, {1119, 3}});
  add({Slot::kKimbap, Slot::kSoondae}, {{577, 1}, {883, 2}, {1085, 3}});
  add({Slot::kFruit_0, Slot::kFruit_1}, {{622, 1}, {922, 2}, {1164, 3}});
  add({Slot::kFry_Food_0, Slot::kFry_Food_1}, {{688, 1}, {955, 2}, {1209, 3}});
  add({Slot::kBoil_Food_0, Slot::kBoil_Food_1}, {{711, 1}, {988, 2}, {1188, 3}});
  add({Slot::kAdd_Ppoki_Plate}, {{2, 1}, {26, 2}, {44, 3}});
  add({Slot::kAdd_Kimbap_Plate}, {{6, 1}, {55, 2}, {60, 3}});
  // Only two steps, for the second and the third station, matching the counts that add_station in
  // BadgeStep returns.
  add({Slot::kAdd_Fry, Slot::kAdd_Boil}, {{4, 1}, {67, 2}});
  add({Slot::kAdd_Special_Fry_0}, {{87, 1}});
  add({Slot::kAdd_Special_Fry_1}, {{107, 1}});
  add({Slot::kAdd_Special_Fry_2}, {{142, 1}});
  add({Slot::kAdd_Special_Boil_0}, {{86, 1}});
  add({Slot::kAdd_Special_Boil_1}, {{94, 1}});
  add({Slot::kAdd_Special_Boil_2}, {{129, 1}});
  add({Slot::kAdd_Special_Blender}, {{39, 1}});
  add({Slot::kAdd_Mixer}, {{17, 1}});
  add({Slot::kAdd_Chair}, {{3, 1}, {24, 2}, {50, 3}});
  add({Slot::kPpoki_Speed, Slot::kFishcake_Speed}, {{20, 1}, {60, 2}, {146, 3}, {198, 4}, {289, 5}});
  add({Slot::kMixer_0, Slot::kMixer_1}, {{120, 1}, {128, 2}, {184, 3}, {297, 4}, {324, 5}});
  add({Slot::kFry_0, Slot::kFry_1, Slot::kFry_2}, {{255, 1}, {345, 2}, {436, 3}, {577, 4}, {762, 5}});
  add({Slot::kBoil_0, Slot::kBoil_1, Slot::kBoil_2}, {{254, 1}, {355, 2}, {455, 3}, {588, 4}, {755, 5}});
  add({Slot::kBingsu}, {{173, 1}, {291, 2}, {490, 3}, {600, 4}, {800, 5}});
  add({Slot::kChef}, {{65, 1}, {139, 2}, {153, 3}, {277, 4}, {482, 5}});
}

// Turns a slot's level into the number of purchases already made on it, the step that isRecommend
// tests. Deliveries are not looked at, so a purchase still on its way counts as made.
int UpgradeFoodCookingPopup::BadgeStep(Slot slot, const UpgradeLevels& lv) {
  using C = Constants;
  const int s = static_cast<int>(slot);
  if (s >= 0 && s <= 13) return lv.L(C::UPGRADE_PPOKI + s);
  // Levels 1 and 2 are the station and its add-on and count as 0 steps; level 5 is 3 steps into
  // the line.
  auto station_line = [&](int p) { return lv.L(p) < 2 ? 0 : lv.L(p) - 2; };
  auto add_station = [&](int second, int third) { return lv.L(second) == 0 ? 0 : lv.L(third) == 0 ? 1 : 2; };
  auto add_on = [&](int p) { return lv.L(p) >= 2 ? 1 : 0; };
  switch (slot) {
    case Slot::kAdd_Ppoki_Plate: return lv.L(C::UPGRADE_KIMSOON_SPACE) - 1;
    case Slot::kAdd_Kimbap_Plate: return lv.L(C::UPGRADE_BOTTOM_SPACE) - 1;
    case Slot::kAdd_Fry: return add_station(C::UPGRADE_FRY_1, C::UPGRADE_FRY_2);
    case Slot::kAdd_Boil: return add_station(C::UPGRADE_BOIL_1, C::UPGRADE_BOIL_2);
    case Slot::kAdd_Special_Fry_0: return add_on(C::UPGRADE_FRY);
    case Slot::kAdd_Special_Fry_1: return add_on(C::UPGRADE_FRY_1);
    case Slot::kAdd_Special_Fry_2: return add_on(C::UPGRADE_FRY_2);
    case Slot::kAdd_Special_Boil_0: return add_on(C::UPGRADE_BOIL);
    case Slot::kAdd_Special_Boil_1: return add_on(C::UPGRADE_BOIL_1);
    case Slot::kAdd_Special_Boil_2: return add_on(C::UPGRADE_BOIL_2);
    case Slot::kAdd_Special_Blender: return lv.L(C::UPGRADE_BLENDER) == 1 ? 0 : 1;
    case Slot::kAdd_Mixer: return lv.L(C::UPGRADE_MIXER_1) != 0 ? 1 : 0;
    // Two chairs are the start, so level 3 is step 1 and level 5 is step 3.
    case Slot::kAdd_Chair: return lv.L(C::UPGRADE_CHAIR) >= 3 ? lv.L(C::UPGRADE_CHAIR) - 2 : 0;
    case Slot::kPpoki_Speed: return lv.L(C::UPGRADE_PPOKI_SPEED) - 1;
    case Slot::kFishcake_Speed: return lv.L(C::UPGRADE_FISHCAKE_SPEED) - 1;
    case Slot::kChef: return lv.L(C::UPGRADE_CHEF) - 1;
    case Slot::kMixer_0: return AtLeastZero(lv.L(C::UPGRADE_MIXER) < 1 ? 0 : lv.L(C::UPGRADE_MIXER) - 1);
    case Slot::kMixer_1: return AtLeastZero(lv.L(C::UPGRADE_MIXER_1) < 1 ? 0 : lv.L(C::UPGRADE_MIXER_1) - 1);
    case Slot::kFry_0: return station_line(C::UPGRADE_FRY);
    case Slot::kFry_1: return station_line(C::UPGRADE_FRY_1);
    case Slot::kFry_2: return station_line(C::UPGRADE_FRY_2);
    case Slot::kBoil_0: return station_line(C::UPGRADE_BOIL);
    case Slot::kBoil_1: return station_line(C::UPGRADE_BOIL_1);
    case Slot::kBoil_2: return station_line(C::UPGRADE_BOIL_2);
    case Slot::kBingsu: return station_line(C::UPGRADE_BLENDER);
    case Slot::kChair: return lv.L(C::UPGRADE_CHAIR) < 2 ? 0 : lv.L(C::UPGRADE_CHAIR) - 2;
    // Stands for no step at all, as the rules in the table use only 1 to 5. recommendTab passes
    // the same number for slots of other tabs.
    default: return 100;
  }
}

namespace {
int StageProgress() {
  const UserManager* user = UserManager::Instance();
  return user ? user->stage_progress() : 0;
}
int TabOf(Slot slot) {
  const int s = static_cast<int>(slot);
  // The bounds are slot numbers, so a slot inserted into UpgradeFoodSlotId ahead of them shifts
  // the tabs unless they are changed too.
  return s <= 13 ? 0 : s <= 26 ? 1 : 2;
}
}  // namespace

bool UpgradeFoodCookingPopup::recommendSlot(Slot recId, int step) const {
  const int stage = StageProgress();
  // The caller supplies the step, and one matching rule is enough.
  return std::any_of(recProd.begin(), recProd.end(),
                     [&](const recommendProd& r) { return r.upgrade == recId && r.isRecommend(stage, step); });
}

bool UpgradeFoodCookingPopup::recommendTab(int tap) const {
  const UserManager* user = UserManager::Instance();
  if (user == nullptr) return false;
  const UpgradeLevels lv = UpgradeLevels::Of(*user);
  const int stage = user->stage_progress();
  // Any value other than 0 and 1 is taken as the last tab.
  const int tab = tap == 0 ? 0 : tap == 1 ? 1 : 2;
  return std::any_of(recProd.begin(), recProd.end(), [&](const recommendProd& r) {
    // Each rule is still tested, but those of other tabs get step 100 in place of their real one.
    const int step = TabOf(r.upgrade) == tab ? BadgeStep(r.upgrade, lv) : 100;
    return r.isRecommend(stage, step);
  });
}

bool UpgradeFoodCookingPopup::GetRecommendUpgradeFood() const {
  // Stops at the first tab with advice. Each call takes its own snapshot of the levels.
  return recommendTab(0) || recommendTab(1) || recommendTab(2);
}
