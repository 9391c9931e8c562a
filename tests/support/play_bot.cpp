#include "tests/support/play_bot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "engine/camera.hpp"
#include "kitchen/serve_walk.hpp"
#include "kitchen/sprite_manager.hpp"

namespace dorvana::testing {
namespace {

using F = _Food_Type;
using K = _Cooking_Type;
using C = _Cell_Type;
using State = Brasswick::BWKGuest::States;
using ID = Brasswick::BWKGuest::ID;

constexpr int kTable = 1000;
constexpr int kFoods = SpriteManager::MAX_FOOD;
constexpr int kStations = SpriteManager::MAX_TOUCH_OBJECT;

// Seconds of margin the bot keeps on the windows of guests who do not wait (the math guest, changes of mind).
constexpr float kWindowMargin = 0.1f;
// Seconds more that a no-waste stage keeps on a fickle guest's window when the dish takes the last free hand.
constexpr float kLastHandMargin = 0.5f;
// What a second of walking costs in the value of a touch.
constexpr float kSecondValue = 4;
// A guest ready to order with fewer seconds of patience left is saved with an item.
constexpr float kItemDanger = 4.5f;
// A blow that leaves a guest fewer seconds of patience than this counts as knocking her out: her dish could
// not come in time.
constexpr float kBlowMargin = 4.0f;
// A noisy guest whose blow would knock a neighbour out within so many seconds is served a gift box.
constexpr float kBlowDanger = 6.0f;
// What a smelly guest who keeps the waiting line from free tables adds to the urgency of her order and bill.
constexpr float kSmellPressure = 25.0f;
// Seconds more of patience at which a guest with more courses who gains none from her meals is saved.
constexpr float kShortAfterDanger = 8.0f;
// Seconds of margin on bringing a finished dish before an item is spent in its place.
constexpr float kBringMargin = 1.0f;
// An eating guest with fewer seconds of patience than this would run out before her bill could be taken.
constexpr float kBillDanger = 2.0f;

int V(F f) { return EnumValue(f); }
bool IsFood(F f) { return V(f) > 0 && V(f) < kFoods; }
bool IsTrash(F f) { return f == F::TRASH || f == F::BURNT; }
bool IsTopping(K k) { return k == K::TOPPING_POT || k == K::TOPPING_RED_SAUCE || k == K::TOPPING_BLUE_SAUCE; }
bool IsCooker(K k) { return k == K::BOIL || k == K::FRY || k == K::MIXING; }

std::array<float, kFoods> Filled(float v) {
  std::array<float, kFoods> a{};
  a.fill(v);
  return a;
}

// Whether a guest orders another course after the present one.
bool MoreCourses(const GuestInfo& g) {
  const int next = g.orderFoodIndex;
  return next >= 0 && next < Brasswick::BWKStage::kMaxGuestFood &&
         g.orderFoodArray[static_cast<std::size_t>(next)] != F::NONE_FOOD;
}

// What the bot knows of the kitchen at one decision, and the plan it builds on it.
class Planner {
 public:
  Planner(const SpriteManager& k, const PlayBot::Menu& menu) : k_(k), menu_(menu) {
    hands_ = std::min(k.MAX_HANDS, SpriteManager::STATIC_MAX_HANDS);
    tables_ = k.stageData ? std::min<int>(static_cast<int>(k.stageData->chairs.size()), SpriteManager::MAX_TABLE) : 0;
    for (int h = 0; h < hands_; ++h) {
      const F f = Held(h);
      if (f == F::NONE_FOOD) ++empty_;
      else if (IsTrash(f)) ++trash_;
    }
    noWaste_ = k.stageData && k.stageData->mission == Brasswick::MISSION_DONOT_DROP;
    speed_ = std::max(1.0f, k.Serve_Sprite.movingSpeed);
  }

  // The place to touch next: a station index or kTable + a table index; none when nothing helps.
  std::optional<int> Decide() {
    Plan();
    if (best_ < 0) return std::nullopt;
    return best_;
  }

  // A guest ready to order who is about to run out of patience with no dish that can reach her in time (or who
  // takes her meals away and orders more, a few seconds sooner): worth an item. The one nearest the end, or
  // none; none too while the items already in hand cover every such guest.
  const GuestInfo* SomeoneInDanger(float seconds) const {
    const GuestInfo* worst = nullptr;
    float soonest = 1e9f;
    int count = 0;
    for (int t = 0; t < tables_; ++t) {
      const GuestInfo* g = Seated(t);
      if (!g || g->state != State::READY_TO_ORDER) continue;
      const float left = std::min(SecondsLeft(*g), SecondsToKnockOut(t, *g));
      // A guest who gains no patience from her meals and orders more needs every second she has left for the
      // courses after this one: she is helped sooner.
      const bool shortAfter = StillShortAfter(*g);
      if (left >= (shortAfter ? seconds + kShortAfterDanger : seconds)) continue;
      if (SecondsToBring(t, *g) + kBringMargin < left && !shortAfter) continue;
      ++count;
      if (left < soonest) soonest = left, worst = g;
    }
    return count > HeldCount(F::GIFT_BOX) + HeldCount(F::ENERGY_DRINK) ? worst : nullptr;
  }
  int EmptyHands() const { return empty_; }

  // An eating guest whose patience would run out before her bill could be taken once she has eaten (a meal
  // at the end of her patience gives her none back): the energy drink saves her, as long as none is in hand.
  bool EatingGuestShortForHerBill() const {
    if (HeldCount(F::ENERGY_DRINK) > 0) return false;
    for (int t = 0; t < tables_; ++t)
      if (const GuestInfo* g = Seated(t); g && ShortForHerBill(t, *g)) return true;
    return false;
  }

  // A guest ready to order whose next noise or wave, within `seconds`, would knock out a neighbour: a gift
  // box served to her (it is any dish she wants, even after a change of mind) puts the blow off.
  bool NoisyGuestAboutToKnockOut(float seconds) const {
    for (int t = 0; t < tables_; ++t) {
      const GuestInfo* g = Seated(t);
      if (!g || g->state != State::READY_TO_ORDER || (g->make_noise <= 0 && g->make_wave <= 0)) continue;
      const float at = g->make_noise > 0 ? g->noiseStartTime : g->waveStartTime;
      if (at - k_.currentTime > seconds) continue;
      // Her own dish, in hand or ready at a station, reaching her before the blow puts it off as well.
      if (SecondsToBring(t, *g) + kBringMargin < at - k_.currentTime) continue;
      for (int n : {t - 1, t + 1}) {
        if (n < 0 || n >= tables_ || !SpriteManager::IsNeighbourTable(t, n)) continue;
        if (const GuestInfo* other = Seated(n); other && SecondsToKnockOut(n, *other) <= seconds) return true;
      }
    }
    return false;
  }

 private:
  // ---- reading the kitchen
  F Held(int h) const { return k_.Serve_Sprite.food[static_cast<std::size_t>(h)]; }
  const Touch_Class& St(int n) const { return k_.Touch_Object[static_cast<std::size_t>(n)]; }
  const Table_Class& Tb(int t) const { return k_.Table[static_cast<std::size_t>(t)]; }
  const Food_Class& Food(F f) const {
    static const Food_Class kNone{};
    return IsFood(f) ? k_.Food_Sprite[static_cast<std::size_t>(V(f))] : kNone;
  }
  int HeldCount(F f) const {
    int n = 0;
    for (int h = 0; h < hands_; ++h) n += Held(h) == f;
    return n;
  }

  const GuestInfo* Seated(int t) const {
    const Table_Class& table = Tb(t);
    if (!table.exist || table.empty) return nullptr;
    const int g = table.guestObjectIndex;
    if (g < 0 || g >= SpriteManager::MAX_GUEST) return nullptr;
    const GuestInfo& guest = k_.Guest_Sprite[static_cast<std::size_t>(g)];
    return guest.exist && !guest.deleteGuest ? &guest : nullptr;
  }

  // A station that hands out a food whenever it is visited with a free hand.
  static bool IsSupply(const Touch_Class& s) {
    return s.exist && s.cookingType == K::NONE && s.makingTime == 0 && s.makeFood != F::NONE_FOOD;
  }
  static bool Ready(const Touch_Class& s) { return s.exist && s.foodReady; }
  // Ready, or done by the time the server walks there: a dish that finishes on its station on the way.
  bool ReadyOnArrival(int n) const {
    const Touch_Class& s = St(n);
    if (Ready(s)) return true;
    if (!s.exist || !s.making || IsSupply(s) || !IsFood(s.makeFood)) return false;
    return s.startMakingTime + s.makingTime - k_.currentTime <= Travel(n);
  }
  static bool Idle(const Touch_Class& s) { return s.exist && !s.making && !s.foodReady; }

  // The raw food that a station turns into `dish`, or none.
  F RawOf(F dish) const {
    for (int v = 1; v < kFoods; ++v) {
      const Food_Class& f = k_.Food_Sprite[static_cast<std::size_t>(v)];
      if (f.doneFood == dish && f.cookingType != K::NONE) return static_cast<F>(v);
    }
    return F::NONE_FOOD;
  }

  // Where the server stands to use a target.
  engine::Vec2 ServePoint(int target) const {
    float x = 0, y = 0;
    if (target >= kTable) {
      const Table_Class& t = Tb(target - kTable);
      x = t.serve_x, y = t.serve_y;
    } else {
      x = St(target).serve_x, y = St(target).serve_y;
    }
    if (y >= k_.HIGHEST_SERVE_Y) y = k_.HIGHEST_SERVE_Y;
    return {x, y};
  }

  // The walking time to a target from where the server stands.
  float Travel(int target) const { return TravelBetween(k_.Serve_Sprite.pos.xy(), ServePoint(target)); }
  float TravelBetween(engine::Vec2 from, engine::Vec2 to) const {
    const ServeWalkPlan plan = PlanServeWalk(from, to,
                                            {.LX = k_.LOW_SERVE_X, .HX = k_.HIGH_SERVE_X, .HY = k_.HIGH_SERVE_Y,
                                             .CY = k_.CENTER_SERVE_Y, .LY = k_.LOW_SERVE_Y});
    float d = 0;
    for (int i = 0; i < plan.count; ++i) d += std::abs(plan.legs[static_cast<std::size_t>(i)][1]);
    return d / speed_;
  }

  // The seconds it takes to bring a guest ready to order her dish when it is in hand or ready at a station (or
  // handed out by a supply) and a hand is free for it; a large number when it still has to be made, or when
  // she would want something else by then.
  float SecondsToBring(int t, const GuestInfo& g) const {
    const engine::Vec2 table = ServePoint(kTable + t);
    float best = 1e9f;
    if (HeldCount(g.orderFood) > 0) best = Travel(kTable + t);
    if (empty_ > 0 && IsFood(g.orderFood))
      for (int n = 0; n < kStations; ++n) {
        const Touch_Class& s = St(n);
        if ((Ready(s) || IsSupply(s)) && s.makeFood == g.orderFood)
          best = std::min(best, Travel(n) + TravelBetween(ServePoint(n), table));
      }
    return best < 1e8f && StillReadyOnArrival(g, best) ? best : 1e9f;
  }

  // Whether a guest is as short of patience at her next course as at this one: she takes her meals away (a
  // meal gives her no patience) and orders more. Her dish at hand does not save her item.
  static bool StillShortAfter(const GuestInfo& g) { return g.take_out && MoreCourses(g); }

  // Whether the guest at table t is one an item would go to (near the end of her patience, or about to blow
  // a neighbour out), had her dish not been in hand or ready in time.
  bool SavedByHerDish(int t, const GuestInfo& g) const {
    const float bring = SecondsToBring(t, g) + kBringMargin;
    if (bring > 1e8f) return false;
    const float left = std::min(SecondsLeft(g), SecondsToKnockOut(t, g));
    if (left < kItemDanger && bring < left && !StillShortAfter(g)) return true;
    if (g.make_noise <= 0 && g.make_wave <= 0) return false;
    const float at = (g.make_noise > 0 ? g.noiseStartTime : g.waveStartTime) - k_.currentTime;
    if (at > kBlowDanger || bring >= at) return false;
    for (int n : {t - 1, t + 1}) {
      if (n < 0 || n >= tables_ || !SpriteManager::IsNeighbourTable(t, n)) continue;
      if (const GuestInfo* other = Seated(n); other && SecondsToKnockOut(n, *other) <= kBlowDanger) return true;
    }
    return false;
  }

  // The seconds of patience a guest has left: an angry baby loses it five times as fast.
  static float SecondsLeft(const GuestInfo& g) {
    float rate = 1;
    if (g.guestId == ID::baby && g.health <= g.max_health * 0.8f) rate = 5;
    return g.health / rate;
  }
  // The seconds until a neighbour's noise or wave takes what is left of the patience of the guest at table
  // t, or all but a few seconds of it (it goes on draining while the guest waits), or a large number when
  // no such blow comes.
  float SecondsToKnockOut(int t, const GuestInfo& g) const {
    float soonest = 1e9f;
    for (int n : {t - 1, t + 1}) {
      if (n < 0 || n >= tables_ || !SpriteManager::IsNeighbourTable(t, n)) continue;
      const GuestInfo* m = Seated(n);
      // An eating guest makes no noise until a while after the meal.
      if (!m || m->state == State::EATING_MEAL || m->state == State::FAST_EATING_MEAL) continue;
      const bool draining = g.state == State::READY_TO_ORDER || g.state == State::CHECK_PLEASE;
      auto blow = [&](float amount, float at, bool immune) {
        if (amount <= 0 || immune) return;
        const float in = std::max(0.0f, at - k_.currentTime);
        if (g.health - (draining ? in : 0.0f) <= amount + kBlowMargin) soonest = std::min(soonest, in);
      };
      blow(static_cast<float>(m->make_noise), m->noiseStartTime, g.immun_noise);
      blow(static_cast<float>(m->make_wave), m->waveStartTime, g.immun_wave);
    }
    return soonest;
  }
  // How much the patience of the guest at table t presses: 0 with plenty left, up to 40 near the end (by
  // its own patience or a neighbour's coming blow).
  float Urgency(int t, const GuestInfo& g) const {
    const float left = std::min(SecondsLeft(g), SecondsToKnockOut(t, g));
    return 40.0f * std::clamp(1.0f - left / 40.0f, 0.0f, 1.0f);
  }
  // How much serving the noisy or waving guest at table t would spare a neighbour about to be knocked out
  // (her meal puts off the next blow): the neighbour's urgency.
  float SparedNeighbours(int t, const GuestInfo& g) const {
    if (g.make_noise <= 0 && g.make_wave <= 0) return 0;
    float u = 0;
    for (int n : {t - 1, t + 1}) {
      if (n < 0 || n >= tables_ || !SpriteManager::IsNeighbourTable(t, n)) continue;
      if (const GuestInfo* other = Seated(n); other && SecondsToKnockOut(n, *other) < 1e8f)
        u = std::max(u, Urgency(n, *other));
    }
    return u;
  }


  // A guest who makes noise or waves goes on until she has paid: the urgency of a neighbour whom her next
  // blow would knock out within a few seconds, or 0.
  float NeighbourAboutToBeKnockedOut(int t, const GuestInfo& g) const {
    if (g.make_noise <= 0 && g.make_wave <= 0) return 0;
    float u = 0;
    for (int n : {t - 1, t + 1}) {
      if (n < 0 || n >= tables_ || !SpriteManager::IsNeighbourTable(t, n)) continue;
      if (const GuestInfo* other = Seated(n); other && SecondsToKnockOut(n, *other) <= kBlowDanger)
        u = std::max(u, Urgency(n, *other));
    }
    return u;
  }

  // Whether a guest who is ready to order still will be once the server reaches the table (with a gift
  // box, which is any dish, a change of mind does not matter).
  bool StillReadyOnArrival(const GuestInfo& g, float travel, bool anyDish = false) const {
    if (g.state != State::READY_TO_ORDER) return false;
    if (g.guestId == ID::math && g.specialActionTimer + travel + kWindowMargin > 3) return false;
    if (!anyDish && g.change_order && g.changeMindStartTime - k_.currentTime < travel + kWindowMargin) return false;
    return true;
  }

  void Offer(int target, float value) {
    value -= Travel(target) * kSecondValue;
    if (value > bestValue_) {
      bestValue_ = value;
      best_ = target;
    }
  }

  // ---- the plan
  struct Demand {
    int table;
    const GuestInfo* guest;
    F dish;
    float urgency;
  };

  // A second dish picked up on the way to a table that a dish in hand goes to.
  float CarryBonus(int station) const {
    if (serveTarget_ < 0 || empty_ <= 0) return 0;
    const float detour =
        Travel(station) + TravelBetween(ServePoint(station), ServePoint(serveTarget_)) - Travel(serveTarget_);
    return detour < 1.2f ? 25.0f : 0.0f;
  }

  void FindServeTarget() {
    std::array<int, kFoods> held = inHand_;
    for (const Demand& d : Demands())
      if (Take(held, d.dish) && StillReadyOnArrival(*d.guest, Travel(kTable + d.table)) && !ItemTakesVisit(d.table)) {
        serveTarget_ = kTable + d.table;
        return;
      }
  }

  // Every useful touch is offered with a value and the best one, less a cost per second of walking, is
  // taken. Roughly, from the highest: a gift box or energy drink in hand to the guest it was taken for
  // (200), a dish in hand to its guest (100), a bin walk with both hands full of trash (90), starting an
  // ordered dish (a machine, the grandma, a raw food from its supply or to its cooker, 87-89), fetching a
  // finished one (82, more when it lies on the way to a table a dish in hand goes to), a supply dish (78),
  // a bill (70), freeing a station an order waits for (60), dishes made ahead for the stage's menu (20-50);
  // a dirty table counts from 20 to 70 by how much the waiting line needs it. Orders add their urgency,
  // the guests who make noise or waves 15 more, and a guest an item would save whose dish is at hand 60.
  void Plan() {
    CountPools();
    CollectDemands();
    ChooseItemTargets();
    FindServeTarget();
    OfferTables();
    OfferTrash();
    for (const Demand& d : Demands()) PlanDemand(d);
    OfferHandItems();
    OfferUnblocking();
    OfferLeftoverRaw();
    OfferStock();
  }

  void CountPools() {
    for (int h = 0; h < hands_; ++h)
      if (IsFood(Held(h))) ++inHand_[static_cast<std::size_t>(V(Held(h)))];
    for (int n = 0; n < kStations; ++n) {
      const Touch_Class& s = St(n);
      if (!s.exist || IsSupply(s) || !IsFood(s.makeFood)) continue;
      if (s.foodReady) ++ready_[static_cast<std::size_t>(V(s.makeFood))];
      else if (s.making) ++coming_[static_cast<std::size_t>(V(s.makeFood))];
    }
    for (F f : k_.Serve_Sprite.grandmaFood)
      if (IsFood(f)) ++coming_[static_cast<std::size_t>(V(f))];
  }

  void CollectDemands() {
    for (int t = 0; t < tables_; ++t) {
      const GuestInfo* g = Seated(t);
      if (!g || g->state != State::READY_TO_ORDER || !IsFood(g->orderFood)) continue;
      float u = Urgency(t, *g);
      // A guest who makes noise or waves hurts the neighbours until the dish comes.
      if (g->make_noise > 0 || g->make_wave > 0) u = std::max(u, SparedNeighbours(t, *g)) + 15;
      // A guest whose smell keeps the waiting line from her free neighbouring tables: the sooner she goes,
      // the sooner they are taken.
      if (SmellKeepsLineOut(t, *g)) u += kSmellPressure;
      // A guest whom an item would save, but whose dish is at hand: bringing it comes before everything.
      if (SavedByHerDish(t, *g)) u += 60;
      demands_[demandCount_++] = {t, g, g->orderFood, u};
    }
    // The most pressed guests are planned first and take the dishes nearest to done.
    std::sort(demands_.begin(), demands_.begin() + static_cast<std::ptrdiff_t>(demandCount_),
              [](const Demand& a, const Demand& b) { return a.urgency > b.urgency; });
  }

  // Bills, and the telephone table's call.
  void OfferTables() {
    for (int t = 0; t < tables_; ++t) {
      const GuestInfo* g = Seated(t);
      if (!g) continue;
      if (g->state == State::CHECK_PLEASE) {
        const float u = std::max(Urgency(t, *g), NeighbourAboutToBeKnockedOut(t, *g));
        Offer(kTable + t, 70 + u + SeatingPressure(t) / 2 + (SmellKeepsLineOut(t, *g) ? kSmellPressure : 0));
      }
      if (Tb(t).color == Brasswick::ColorType::T && g->state == State::THINK_ORDER) Offer(kTable + t, 72);
    }
  }

  // A table that is free, or will be once its bill is paid and its dishes cleared.
  bool FreeSoon(int t) const {
    if (t < 0 || t >= tables_ || !Tb(t).exist) return false;
    const Table_Class& table = Tb(t);
    if (table.empty) return true;
    const GuestInfo* g = Seated(t);
    return g && g->state == State::CHECK_PLEASE;
  }

  // How much the waiting line needs table t freed: much while a guest waits and no table is free, more when
  // a pair waits and t would make two neighbouring tables free.
  float SeatingPressure(int t) const {
    bool single = false, pair = false;
    for (int r = 0; r < k_.MAX_IN_LINE && r < static_cast<int>(k_.inLineGuest.size()); ++r) {
      const auto& row = k_.inLineGuest[static_cast<std::size_t>(r)];
      if (row[0] >= 0 && row[1] >= 0) pair = true;
      else if (row[0] >= 0 || row[1] >= 0) single = true;
    }
    if (!single && !pair) return 0;
    float p = 0;
    if (single && FreeTables() == 0) p += 26;
    else if (single) p += 6;
    if (pair && !FreePair()) {
      const bool neighbour = (SpriteManager::IsNeighbourTable(t, t - 1) && FreeSoon(t - 1)) ||
                             (SpriteManager::IsNeighbourTable(t, t + 1) && FreeSoon(t + 1));
      p += neighbour ? 26 : 4;
    }
    return p;
  }

  // Whether the guest at table t makes a smell that keeps guests waiting in line from a free neighbouring
  // table (only another smelly guest sits next to her).
  bool SmellKeepsLineOut(int t, const GuestInfo& g) const {
    if (!g.make_smell) return false;
    bool waiting = false;
    for (int r = 0; r < k_.MAX_IN_LINE && r < static_cast<int>(k_.inLineGuest.size()); ++r)
      for (int i : k_.inLineGuest[static_cast<std::size_t>(r)]) waiting |= i >= 0;
    if (!waiting) return false;
    for (int n : {t - 1, t + 1})
      if (n >= 0 && n < tables_ && SpriteManager::IsNeighbourTable(t, n) && Tb(n).exist && Tb(n).empty) return true;
    return false;
  }

  bool FreePair() const {
    for (int t = 0; t + 1 < tables_; ++t) {
      const Table_Class& a = Tb(t);
      const Table_Class& b = Tb(t + 1);
      if (a.exist && b.exist && a.empty && a.trashEmpty && b.empty && b.trashEmpty) return true;
    }
    return false;
  }

  int FreeTables() const {
    int n = 0;
    for (int t = 0; t < tables_; ++t) {
      const Table_Class& table = Tb(t);
      n += table.exist && table.empty && table.trashEmpty;
    }
    return n;
  }

  void OfferTrash() {
    const int bin = EnumValue(C::TRASHBIN);
    if (trash_ > 0 && St(bin).exist) Offer(bin, empty_ == 0 ? 90.0f : 25.0f + 10.0f * static_cast<float>(trash_));
    // Dirty tables: urgent while guests wait for a table, otherwise done when nothing else is. With trash
    // already in one hand, a second dirty table comes before the walk to the bin.
    if (empty_ == 0 && !k_.addFlyingDish) return;
    const float batch = trash_ > 0 ? 15.0f : 0.0f;
    for (int t = 0; t < tables_; ++t) {
      const Table_Class& table = Tb(t);
      if (table.exist && table.empty && !table.trashEmpty) Offer(kTable + t, 20 + batch + 2 * SeatingPressure(t));
    }
  }

  void WantConverter(F raw, float urgency) {
    float& w = wantsConverter_[static_cast<std::size_t>(V(raw))];
    w = std::max(w, urgency);
  }

  // Takes one of a food from a pool, if any.
  static bool Take(std::array<int, kFoods>& pool, F f) {
    int& n = pool[static_cast<std::size_t>(V(f))];
    if (n <= 0) return false;
    --n;
    return true;
  }

  // The nearest station of a kind that is free to take a raw food, or -1.
  int IdleConverterFor(F raw) const {
    const K kind = Food(raw).cookingType;
    if (IsTopping(kind)) {
      const int beans = EnumValue(C::RED_BEANS);
      if (St(beans).exist) return beans;
      for (int n = 0; n < kStations; ++n)
        if (St(n).exist && IsTopping(St(n).cookingType)) return n;
      return -1;
    }
    int best = -1;
    float bestTravel = 1e9f;
    for (int n = 0; n < kStations; ++n) {
      const Touch_Class& s = St(n);
      if (s.cookingType != kind || !Idle(s) || claimedConverter_[static_cast<std::size_t>(n)]) continue;
      const float d = Travel(n);
      if (d < bestTravel) bestTravel = d, best = n;
    }
    return best;
  }

  int SupplyOf(F food) const {
    for (int n = 0; n < kStations; ++n)
      if (IsSupply(St(n)) && St(n).makeFood == food) return n;
    return -1;
  }

  // A station that starts `dish` on its own (a machine onto a free shelf, the grandma's counter, the
  // bingsu machine), or -1.
  int StarterOf(F dish) const {
    for (int n = 0; n < kStations; ++n) {
      const Touch_Class& s = St(n);
      if (!s.exist || s.makeFood != dish) continue;
      if (s.cookingType == K::PPOKI_FISH_MACHINE && FreeBottomShelves() > 0) return n;
      if (s.cookingType == K::HAND_MADE && GrandmaRoom()) return n;
      if (s.cookingType == K::BENDING_MACHINE && Idle(s) && empty_ > 0) return n;
    }
    return -1;
  }

  int FreeBottomShelves() const {
    int n = 0;
    for (int i = 0; i < k_.Serve_Sprite.bottomMaxPutTableIndex; ++i) {
      const int s = k_.Serve_Sprite.bottomTouchObjectIndex + i;
      if (s < 0 || s >= kStations) continue;
      const Touch_Class& shelf = St(s);
      if (shelf.exist && !shelf.food && !shelf.making) ++n;
    }
    return n - claimedShelves_;
  }

  int GrandmaQueued() const {
    int queued = claimedGrandma_;
    for (F f : k_.Serve_Sprite.grandmaFood) queued += f != F::NONE_FOOD;
    return queued;
  }

  int GrandmaShelvesFull() const {
    int waiting = 0;
    for (int i = 0; i < k_.Serve_Sprite.grandmaMaxPutTableIndex; ++i) {
      const int s = k_.Serve_Sprite.grandmaTouchObjectIndex + i;
      if (s >= 0 && s < kStations && St(s).foodReady) ++waiting;
    }
    return waiting;
  }

  // Room in the grandma's queue: for an order every place of it; ahead of orders only as much as her ready
  // shelves hold (more would be put over one another).
  bool GrandmaRoom() const {
    if (k_.Serve_Sprite.grandmaMaxPutTableIndex <= 0) return false;
    const int queued = GrandmaQueued();
    if (queued >= SpriteManager::MAX_GRANDMA_FOOD_BUFFER) return false;
    if (forOrder_) return true;
    return queued + GrandmaShelvesFull() < k_.Serve_Sprite.grandmaMaxPutTableIndex;
  }

  int ReadyStationOf(F food) const {
    int best = -1;
    float bestTravel = 1e9f;
    for (int n = 0; n < kStations; ++n) {
      const Touch_Class& s = St(n);
      if (!Ready(s) || IsSupply(s) || s.makeFood != food || claimedPickup_[static_cast<std::size_t>(n)]) continue;
      const float d = Travel(n);
      if (d < bestTravel) bestTravel = d, best = n;
    }
    return best;
  }

  void PlanDemand(const Demand& d) {
    const float u = d.urgency;
    const float travel = Travel(kTable + d.table);
    // 1. In hand: serve it (unless an item in hand would go to this guest in its place).
    if (Take(inHand_, d.dish)) {
      if (StillReadyOnArrival(*d.guest, travel) && !ItemTakesVisit(d.table)) Offer(kTable + d.table, 100 + u);
      return;
    }
    // A guest who changes her mind every few seconds is served only what can reach her in time.
    if (d.guest->change_order) {
      PlanFickle(d);
      return;
    }
    // 2. Ready at a station: fetch it.
    if (ready_[static_cast<std::size_t>(V(d.dish))] > 0) {
      --ready_[static_cast<std::size_t>(V(d.dish))];
      const int n = ReadyStationOf(d.dish);
      if (n >= 0) claimedPickup_[static_cast<std::size_t>(n)] = true;
      if (n >= 0 && empty_ > 0) Offer(n, 82 + u + CarryBonus(n));
      return;
    }
    // 3. On its way: nothing to do yet.
    if (Take(coming_, d.dish)) return;
    // A dish that a supply hands out as it is (ice cream).
    if (const int n = SupplyOf(d.dish); n >= 0) {
      if (empty_ > 0) Offer(n, 78 + u);
      return;
    }
    const F raw = RawOf(d.dish);
    if (raw != F::NONE_FOOD) {
      // 4. The raw food in hand: to its cooker or topping.
      if (Take(inHand_, raw)) {
        const int n = IdleConverterFor(raw);
        if (n >= 0) {
          if (!IsTopping(St(n).cookingType)) claimedConverter_[static_cast<std::size_t>(n)] = true;
          Offer(n, 88 + u);
        } else {
          WantConverter(raw, u);
        }
        return;
      }
      // 5. The raw food ready at a station (the bingsu machine): fetch it.
      if (ready_[static_cast<std::size_t>(V(raw))] > 0) {
        --ready_[static_cast<std::size_t>(V(raw))];
        const int n = ReadyStationOf(raw);
        if (n >= 0) claimedPickup_[static_cast<std::size_t>(n)] = true;
        if (n >= 0 && empty_ > 0) Offer(n, 80 + u);
        return;
      }
      if (Take(coming_, raw)) return;
    }
    // 6. Start it: a machine, the grandma, the bingsu machine, or a raw food from its supply.
    forOrder_ = true;
    const int starter = StarterOf(d.dish);
    forOrder_ = false;
    if (const int n = starter; n >= 0) {
      if (St(n).cookingType == K::PPOKI_FISH_MACHINE) ++claimedShelves_;
      if (St(n).cookingType == K::HAND_MADE) ++claimedGrandma_;
      Offer(n, 89 + u);
      return;
    }
    if (raw != F::NONE_FOOD) {
      if (const int n = StarterOf(raw); n >= 0) {
        Offer(n, 89 + u);
        return;
      }
      const int supply = SupplyOf(raw);
      const int converter = IdleConverterFor(raw);
      if (supply >= 0 && converter >= 0 && empty_ > 0 && (empty_ > 1 || trash_ == 0)) {
        if (!IsTopping(St(converter).cookingType)) claimedConverter_[static_cast<std::size_t>(converter)] = true;
        Offer(supply, 87 + u);
        return;
      }
      if (supply >= 0 && converter < 0) WantConverter(raw, u);
    }
    blocked_[static_cast<std::size_t>(V(d.dish))] = std::max(blocked_[static_cast<std::size_t>(V(d.dish))], u);
  }

  // The tables that a gift box (any order) and an energy drink (full patience) in hand go to: the gift box to
  // the most pressed guest whose dish is not in hand already, the drink to the waiting guest nearest the end.
  void ChooseItemTargets() {
    if (HeldCount(F::GIFT_BOX) > 0) {
      std::array<int, kFoods> held = inHand_;
      for (const Demand& d : Demands()) {
        if (Take(held, d.dish) || !StillReadyOnArrival(*d.guest, Travel(kTable + d.table), true)) continue;
        giftTable_ = d.table;
        giftUrgency_ = d.urgency;
        break;
      }
    }
    if (HeldCount(F::ENERGY_DRINK) > 0) {
      float bestLeft = 1e9f;
      for (int t = 0; t < tables_; ++t) {
        const GuestInfo* g = Seated(t);
        // Only a guest who is waiting loses patience (or one who eats and would run out at her bill).
        if (!g || !Tb(t).trashEmpty) continue;
        if (g->state != State::READY_TO_ORDER && !ShortForHerBill(t, *g)) continue;
        const float left = std::min(SecondsLeft(*g), SecondsToKnockOut(t, *g));
        if (left < bestLeft) bestLeft = left, drinkTable_ = t;
      }
    }
  }

  // Whether the guest at table t eats with too little patience left to last until her bill is taken (the
  // drink reaches an eating guest: her table is still clean).
  bool ShortForHerBill(int t, const GuestInfo& g) const {
    return (g.state == State::EATING_MEAL || g.state == State::FAST_EATING_MEAL) && Tb(t).trashEmpty &&
           SecondsLeft(g) < kBillDanger;
  }

  // Whether a visit to serve the guest at table t would hand her the energy drink in place of her dish (a
  // seated guest takes the drink before anything else) while it is meant for another guest.
  bool ItemTakesVisit(int t) const { return HeldCount(F::ENERGY_DRINK) > 0 && t != drinkTable_; }

  void OfferHandItems() {
    // An item in hand was taken for a guest about to leave: it goes before anything else.
    if (giftTable_ >= 0) Offer(kTable + giftTable_, 200 + giftUrgency_);
    if (drinkTable_ >= 0) Offer(kTable + drinkTable_, 200);
  }

  // The quickest way to bring a fickle guest her present order before she changes it: a dish ready at a
  // station (or done there by the time the server arrives) or a supply, or a raw food that only needs its
  // topping.
  void PlanFickle(const Demand& d) {
    const float window = d.guest->changeMindStartTime - k_.currentTime - kWindowMargin;
    const engine::Vec2 table = ServePoint(kTable + d.table);
    float best = 1e9f;
    int first = -1;
    auto consider = [&](int n, float time) {
      if (time < best) best = time, first = n;
    };
    const F raw = RawOf(d.dish);
    const bool topping = raw != F::NONE_FOOD && IsTopping(Food(raw).cookingType);
    const int beans = topping ? IdleConverterFor(raw) : -1;
    if (empty_ > 0) {
      for (int n = 0; n < kStations; ++n) {
        const Touch_Class& s = St(n);
        if (claimedPickup_[static_cast<std::size_t>(n)]) continue;
        const bool gives = (IsSupply(s) || ReadyOnArrival(n)) && s.makeFood == d.dish;
        if (gives) consider(n, Travel(n) + TravelBetween(ServePoint(n), table));
        if (beans >= 0 && (IsSupply(s) || ReadyOnArrival(n)) && s.makeFood == raw)
          consider(n, Travel(n) + TravelBetween(ServePoint(n), ServePoint(beans)) +
                          TravelBetween(ServePoint(beans), table));
      }
    }
    if (beans >= 0 && HeldCount(raw) > 0) consider(beans, Travel(beans) + TravelBetween(ServePoint(beans), table));
    // Her wish may change before the dish reaches her: in a no-waste stage, where the dish could then never be
    // thrown away, the last free hand takes it only with half a second more to spare.
    const bool lastHand = noWaste_ && empty_ == 1 && first != beans;
    if (first < 0 || best > window - (lastHand ? kLastHandMargin : 0.0f)) return;
    if (ReadyOnArrival(first) && !IsSupply(St(first))) claimedPickup_[static_cast<std::size_t>(first)] = true;
    Offer(first, 80 + d.urgency);
  }

  // Frees what stands in the way of a dish in demand: a shelf or a cooker holding a dish nobody waits for,
  // and hands full of food nobody waits for.
  void OfferUnblocking() {
    // Taking a dish nobody waits for into a hand: in a no-waste stage it can never be thrown away, so one hand
    // always stays free for the dishes that are waited for.
    const bool canTake = empty_ >= 2 || (empty_ >= 1 && !noWaste_);
    // A cooker or mixer that holds a finished or burnt dish no one is waiting for, while a raw food wants it.
    for (int n = 0; n < kStations; ++n) {
      const Touch_Class& s = St(n);
      if (!s.exist || !IsCooker(s.cookingType) || !s.foodReady || claimedPickup_[static_cast<std::size_t>(n)]) continue;
      float want = -1;
      for (int v = 1; v < kFoods; ++v)
        if (wantsConverter_[static_cast<std::size_t>(v)] >= 0 && Food(static_cast<F>(v)).cookingType == s.cookingType)
          want = std::max(want, wantsConverter_[static_cast<std::size_t>(v)]);
      if (want < 0) continue;
      if (s.makeFood == F::BURNT ? empty_ > 0 : canTake) Offer(n, 62 + want);
    }
    // A stock dish about to burn on its cooker: into a hand while another stays free; a burnt one to the bin.
    for (int n = 0; n < kStations; ++n) {
      const Touch_Class& s = St(n);
      if (!s.exist || (s.cookingType != K::BOIL && s.cookingType != K::FRY) || !s.foodReady) continue;
      if (claimedPickup_[static_cast<std::size_t>(n)]) continue;
      if (s.makeFood == F::BURNT) {
        if (empty_ > 0) Offer(n, 30);
        continue;
      }
      if (s.timerType != _Timer_Type::NORMAL_TYPE || s.maxUpgrade >= 7) continue;
      const float burns = s.startMakingTime + s.makingTime * 2.75f - k_.currentTime;
      if (burns < Travel(n) + 2 && empty_ >= 2) Offer(n, 45);
    }
    // Bottom shelves holding a dish nobody waits for, while a machine dish is wanted.
    float want = -1;
    for (F dish : {F::PPOKI, F::FISH_CAKE}) want = std::max(want, blocked_[static_cast<std::size_t>(V(dish))]);
    if (want >= 0 && canTake && FreeBottomShelves() <= 0) {
      for (int i = 0; i < k_.Serve_Sprite.bottomMaxPutTableIndex; ++i) {
        const int n = k_.Serve_Sprite.bottomTouchObjectIndex + i;
        if (n >= 0 && n < kStations && Ready(St(n)) && !claimedPickup_[static_cast<std::size_t>(n)])
          Offer(n, 60 + want);
      }
    }
    // Hands full without anything for anyone: empty them (never in a no-waste stage).
    if (empty_ == 0 && trash_ == 0 && !noWaste_) {
      bool useful = false;
      for (int h = 0; h < hands_; ++h)
        for (const Demand& d : Demands())
          if (Held(h) == d.dish || Held(h) == RawOf(d.dish)) useful = true;
      if (!useful && St(EnumValue(C::TRASHBIN)).exist) Offer(EnumValue(C::TRASHBIN), 40);
    }
  }

  // A raw food in hand that no order takes: cooked anyway, as stock.
  void OfferLeftoverRaw() {
    for (int v = 1; v < kFoods; ++v) {
      const F raw = static_cast<F>(v);
      if (inHand_[static_cast<std::size_t>(v)] <= 0 || Food(raw).doneFood == F::NONE_FOOD) continue;
      if (Food(raw).cookingType == K::NONE) continue;
      const int n = IdleConverterFor(raw);
      if (n >= 0) Offer(n, 50);
    }
  }

  // What is left of a dish for orders to come: in hand, ready or on its way, as a dish or as its raw food.
  int Stock(F dish) const {
    int n = inHand_[static_cast<std::size_t>(V(dish))] + ready_[static_cast<std::size_t>(V(dish))] +
            coming_[static_cast<std::size_t>(V(dish))];
    const F raw = RawOf(dish);
    if (raw != F::NONE_FOOD)
      n += inHand_[static_cast<std::size_t>(V(raw))] + ready_[static_cast<std::size_t>(V(raw))] +
           coming_[static_cast<std::size_t>(V(raw))];
    return n;
  }

  // A dish whose only producer another dish of the menu also needs (one bottom shelf for ppoki and fish
  // cake, one mixer for both juices): its stock would stand in the other's way.
  bool SharedProducer(F dish) const {
    auto on = [&](F f) { return menu_[static_cast<std::size_t>(V(f))] > 0; };
    if (dish == F::PPOKI || dish == F::FISH_CAKE)
      return on(F::PPOKI) && on(F::FISH_CAKE) && k_.Serve_Sprite.bottomMaxPutTableIndex < 2;
    if (dish == F::FRUIT_COM_1 || dish == F::FRUIT_COM_2) {
      int mixers = 0;
      for (int n = 0; n < kStations; ++n) mixers += St(n).exist && St(n).cookingType == K::MIXING;
      return on(F::FRUIT_COM_1) && on(F::FRUIT_COM_2) && mixers < 2;
    }
    return false;
  }

  // While nothing presses, the stations that work without the server's hands make the stage's dishes ahead.
  void OfferStock() {
    // In a no-waste stage a dish nobody orders can never be thrown away: it would hold a hand or a shelf for
    // good. Only what is ordered is made.
    if (noWaste_) return;
    float bestNeed = 0;
    int bestStation = -1;
    for (int v = 1; v < kFoods; ++v) {
      const float w = menu_[static_cast<std::size_t>(v)];
      if (w <= 0) continue;
      const F dish = static_cast<F>(v);
      const int stock = Stock(dish);
      const int cap = w >= 0.25f ? 2 : 1;
      if (stock >= cap) continue;
      if (SharedProducer(dish)) continue;
      int n = StarterOf(dish);
      const F raw = RawOf(dish);
      if (n < 0 && raw != F::NONE_FOOD) n = StarterOf(raw);
      // A fruit for a free mixer (its juice keeps), while a second hand stays free. (Fried and boiled dishes
      // burn when nobody takes them in time: they are made for orders only.)
      const bool fruit = raw != F::NONE_FOOD && Food(raw).cookingType == K::MIXING;
      if (n < 0 && fruit && empty_ >= 2 && IdleConverterFor(raw) >= 0) n = SupplyOf(raw);
      if (n < 0) continue;
      const float need = w / static_cast<float>(1 + stock);
      if (need > bestNeed) bestNeed = need, bestStation = n;
    }
    if (bestStation >= 0) Offer(bestStation, 20 + 30 * bestNeed);
  }

  const SpriteManager& k_;
  const PlayBot::Menu& menu_;
  int hands_ = 0;
  int tables_ = 0;
  int empty_ = 0;
  int trash_ = 0;
  bool noWaste_ = false;
  float speed_ = 30;
  std::array<int, kFoods> inHand_{};
  std::array<int, kFoods> ready_{};
  std::array<int, kFoods> coming_{};
  // The highest urgency of an order that waits for a free cooker (by raw food) or is blocked (by dish); -1: none.
  std::array<float, kFoods> wantsConverter_ = Filled(-1);
  std::array<float, kFoods> blocked_ = Filled(-1);
  std::array<bool, kStations> claimedConverter_{};
  std::array<bool, kStations> claimedPickup_{};
  int claimedShelves_ = 0;
  int claimedGrandma_ = 0;
  bool forOrder_ = false;
  int serveTarget_ = -1;
  int giftTable_ = -1;
  float giftUrgency_ = 0;
  int drinkTable_ = -1;
  // The orders shown, one a table at most.
  std::array<Demand, SpriteManager::MAX_TABLE> demands_{};
  std::size_t demandCount_ = 0;
  std::span<const Demand> Demands() const { return {demands_.data(), demandCount_}; }
  int best_ = -1;
  float bestValue_ = 0;
};

// Whether the walk under way, or one queued after it, ends at a table.
bool WalkingToATable(const SpriteManager& k) {
  for (int i = k.endMoveIndex; i != k.startMoveIndex; i = (i + 1) % SpriteManager::MAX_MOVE_BUFFER)
    if (SpriteManager::IsTableTarget(k.moveBuffer[static_cast<std::size_t>(i)])) return true;
  return false;
}

engine::Vec2 Centre(const Touch_Class& s) { return {s.sx + s.width / 2, s.sy + s.height / 2}; }

// Each orderable dish's share of the stage's courses, as the kitchen will turn the stage's orders.
PlayBot::Menu ReadMenu(const SpriteManager& k) {
  PlayBot::Menu menu{};
  if (!k.stageData) return menu;
  float total = 0;
  for (const auto& wave : k.stageData->guests)
    for (const auto* guest : {&wave.guest1, &wave.guest2}) {
      if (guest->guest_id == EnumValue(ID::NONE)) continue;
      for (const std::string& food : guest->foods) {
        const int value = SpriteManager::ParseFoodDetailType(food);
        if (value < 0) continue;
        F dish = SpriteManager::DeleteOldFood(k.makeEasyRandomFood(static_cast<F>(value / 10)));
        if (dish == F::COKE) dish = F::FRUIT_COM_1;
        if (dish == F::SPRITE) dish = F::FRUIT_COM_2;
        if (!IsFood(dish)) continue;
        menu[static_cast<std::size_t>(V(dish))] += 1;
        total += 1;
      }
    }
  if (total > 0)
    for (float& w : menu) w /= total;
  return menu;
}

}  // namespace

std::optional<PlayBot::Touch> PlayBot::Next(const SpriteManager& k) {
  if (!k.enabled() || k.gameOverFlag || !k.stageData) return std::nullopt;
  // A lost guest or the end of the countdown ends the stage a few seconds later: nothing helps any more.
  if (k.timeOverFlag || (k.missGuest > 0 && k.stageData->mission != Brasswick::MISSION_NO_GAMEOVER))
    return std::nullopt;
  // The fever doubles the walking speed: pressed as soon as its gauge is full.
  if (const engine::SceneObject* fever = k.slowMotionButton.get();
      fever && fever->activeInHierarchy() && k.slowMotionTimer <= 0) {
    const engine::Vec3 p = fever->transform().position();
    return Touch{kFeverButton, {p.x, p.y}};
  }
  // The gift box and the energy drink save a guest about to leave. An item taken into a hand on the way to a
  // table would go to the guest there: it waits until no table visit is under way.
  if (useItems_ && !WalkingToATable(k)) {
    const Planner look(k, menu_);
    if (look.EmptyHands() > 0 && k.ableto_use_giftbox_button && look.NoisyGuestAboutToKnockOut(kBlowDanger)) {
      if (const engine::SceneObject* o = k.giftboxButton.get(); o && o->activeInHierarchy()) {
        const engine::Vec3 p = o->transform().position();
        return Touch{kItemButton, {p.x, p.y}};
      }
    }
    // A guest who would run out at her bill once she has eaten: the drink, which an eating guest takes too.
    if (look.EmptyHands() > 0 && k.ableto_use_energy_drink_button && look.EatingGuestShortForHerBill()) {
      if (const engine::SceneObject* o = k.energyDrinkButton.get(); o && o->activeInHierarchy()) {
        const engine::Vec3 p = o->transform().position();
        return Touch{kItemButton, {p.x, p.y}};
      }
    }
    const GuestInfo* danger = look.EmptyHands() > 0 ? look.SomeoneInDanger(kItemDanger) : nullptr;
    if (danger) {
      // A gift box is one course: a guest with more courses to come, or one whom a meal gives no patience (she
      // takes it away), is still short of patience after it. The energy drink fills hers for every course.
      const bool drinkFirst = danger->take_out || MoreCourses(*danger);
      std::array items{std::pair{&k.giftboxButton, k.ableto_use_giftbox_button},
                       std::pair{&k.energyDrinkButton, k.ableto_use_energy_drink_button}};
      if (drinkFirst) std::swap(items[0], items[1]);
      for (const auto& [button, usable] : items) {
        const engine::SceneObject* o = button->get();
        if (!usable || !o || !o->activeInHierarchy()) continue;
        const engine::Vec3 p = o->transform().position();
        return Touch{kItemButton, {p.x, p.y}};
      }
    }
  }
  if (k.Serve_Sprite.onMove || k.startMoveIndex != k.endMoveIndex || k.healthTime > k.currentTime) return std::nullopt;
  if (menuOf_ != &k) {
    menu_ = ReadMenu(k);
    menuOf_ = &k;
  }
  const std::optional<int> target = Planner(k, menu_).Decide();
  if (!target) return std::nullopt;
  if (*target >= kTable) {
    const Table_Class& t = k.Table[static_cast<std::size_t>(*target - kTable)];
    return Touch{*target, {t.center_x, t.center_y}};
  }
  return Touch{*target, Centre(k.Touch_Object[static_cast<std::size_t>(*target)])};
}

std::optional<engine::Vec2> PlayBot::NextTouch(const SpriteManager& k) {
  const auto touch = Next(k);
  if (!touch) return std::nullopt;
  return touch->world;
}

std::optional<engine::Vec2> PlayBot::NextScreenTouch(const SpriteManager& k) {
  const auto place = NextTouch(k);
  const engine::SceneObject* cam = k.m_cCamera.get();
  const engine::Camera* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  if (!place || !camera) return std::nullopt;
  return camera->WorldToScreenPoint({place->x, place->y, 0});
}

void KitchenEventLog::Observe(const SpriteManager& k, std::uint64_t frame) {
  states_.resize(SpriteManager::MAX_GUEST, -1);
  // The frame's text is made only when something happened in it.
  auto at = [frame] { return std::to_string(frame) + " "; };
  for (int i = 0; i < SpriteManager::MAX_GUEST; ++i) {
    const GuestInfo& g = k.Guest_Sprite[static_cast<std::size_t>(i)];
    const int now = g.exist && !g.deleteGuest ? static_cast<int>(g.state) : -1;
    const int before = states_[static_cast<std::size_t>(i)];
    if (now != before) {
      if (now == static_cast<int>(State::EATING_MEAL) || now == static_cast<int>(State::FAST_EATING_MEAL))
        lines_.push_back(at() + "served guest " + std::to_string(i) + " " + std::string(FoodTypeName(g.orderFood)));
      if (before == static_cast<int>(State::CHECK_PLEASE)) lines_.push_back(at() + "paid guest " + std::to_string(i));
    }
    states_[static_cast<std::size_t>(i)] = now;
  }
  if (k.missGuest > missed_) {
    std::string line = at() + "missed " + std::to_string(k.missGuest);
    // Who ran out of patience: the guest, its kind, where it stood and what it ordered.
    if (const int i = k.missGuestIndex; i >= 0 && i < SpriteManager::MAX_GUEST) {
      const GuestInfo& g = k.Guest_Sprite[static_cast<std::size_t>(i)];
      line += " guest " + std::to_string(i) + " kind " + std::to_string(EnumValue(g.guestId)) + " state " +
              std::to_string(static_cast<int>(g.state)) + " order " + std::string(FoodTypeName(g.orderFood));
    }
    lines_.push_back(line);
  }
  missed_ = k.missGuest;
}

}  // namespace dorvana::testing
