// The kitchen's costs: one frame of a full restaurant (time and heap allocations per frame after warm-up,
// with the game's file-backed preferences), and a whole normal stage played by the bot at 1/60 s steps
// (simulated time over wall time).
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.hpp"

#include <chrono>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/tween_color.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/stage_runner.hpp"

namespace {

using dorvana::testing::KitchenSession;
using dorvana::testing::StageRunOptions;
using State = Brasswick::BWKGuest::States;
using F = _Food_Type;

// The busiest floor there is: the six tables of mission stage 1-5, every station the upgrades and the
// service-food booster build, three pets, and the game's file-backed preferences (the frame step reads the
// fever gauge from them).
StageRunOptions FullRestaurantOptions() {
  StageRunOptions options;
  options.stage = 100004;  // a stage with its own six tables
  options.file_prefs = true;
  for (int id = 0; id < UserManager::MAX_PRODUCT_ID; ++id) options.products.emplace_back(id, 7);
  options.prepare = [](GameManager& game, UserManager& user) {
    for (int i = 0; i < UserManager::MAX_PET; ++i) user.SetPet(i, 1);
    game.booster_fast_service_food = 1;
  };
  return options;
}

// The walk targets the server is sent to: the tables, where nothing happens with trash in every hand.
void QueueWalks(SpriteManager& k, int count) {
  for (int i = 0; i < count; ++i) {
    const Table_Class& t = k.Table[static_cast<std::size_t>(i % SpriteManager::MAX_TABLE)];
    k.TouchTable(t.center_x, t.center_y);
  }
}

int PendingWalks(const SpriteManager& k) {
  return (k.startMoveIndex - k.endMoveIndex + SpriteManager::MAX_MOVE_BUFFER) % SpriteManager::MAX_MOVE_BUFFER;
}

GuestInfo& SeatedAt(SpriteManager& k, int table) {
  const int g = k.Table[static_cast<std::size_t>(table)].guestObjectIndex;
  return k.Guest_Sprite[static_cast<std::size_t>(g)];
}

int GuestsInUse(const SpriteManager& k) {
  int n = 0;
  for (const GuestInfo& g : k.Guest_Sprite) n += g.exist ? 1 : 0;
  return n;
}

// Fills the floor: a guest at every table (half of them eating for good, the others waiting with their
// order shown), four in the line, and every other guest slot holding a guest on the way out; everybody's
// patience frozen, as the freeze item does, so that the floor stays full for the whole run.
bool FillRestaurant(KitchenSession& session) {
  session.Step(false);
  session.Step(false);
  SpriteManager* k = session.kitchen();
  if (!k) return false;
  dorvana::testing::Harness& h = session.harness();
  h.TapObject("Kitchen/Ui/MissionNoti/OKButton");
  h.Step();
  auto freeze = [&] {
    for (GuestInfo& g : k->Guest_Sprite)
      if (g.exist) g.isfreezeEnergy = true;
  };
  auto add = [&](int slot, int kind, engine::Vec3 pos) -> GuestInfo& {
    GuestInfo& g = k->Guest_Sprite[static_cast<std::size_t>(slot)];
    g.pos = pos;
    g.orderFoodArray = {F::PPOKI, F::KIMBOB, F::FRY_COM_1, F::NONE_FOOD, F::NONE_FOOD};
    g.orderFood = F::PPOKI;
    g.orderFoodIndex = 0;
    k->setSpriteAttr(kind, g, 0);
    g.exist = true;
    g.readyToStartTime = k->currentTime;
    return g;
  };
  int slot = 0;
  for (int t = 0; t < SpriteManager::MAX_TABLE; ++t) {
    const Cell_Pos_Class& line = k->Cell_Pos[EnumValue(_Cell_Type::IN_LINE_1)];
    add(slot, 1 + t % 2, {line.center_x, line.center_y, 20});
    k->GiveTableToGuest(t, slot++);
  }
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      const Cell_Pos_Class& cell = k->Cell_Pos[EnumValue(_Cell_Type::IN_LINE_1) + row];
      add(slot, 5, {cell.center_x + (column == 0 ? -1.0f : 1.0f) * cell.width / 4, cell.center_y, 20});
      k->inLineGuest[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = slot++;
    }
  k->maxInLine = 2;
  while (slot < SpriteManager::MAX_GUEST) {
    GuestInfo& g = add(slot, 1 + slot % 7, {-25.0f + static_cast<float>(slot), -14, 20});
    g.deleteGuest = true;
    g.deleteGuestTime = 1e9f;
    ++slot;
  }
  // The seated guests walk to their chairs and order.
  for (int frame = 0; frame < 180; ++frame) {
    freeze();
    h.Step();
  }
  for (int table = 0; table < SpriteManager::MAX_TABLE; table += 2) {
    GuestInfo& g = SeatedAt(*k, table);
    g.SetState(State::EATING_MEAL);
    g.eatingStartTime = k->currentTime;
    g.eatingTime = 1e9f;
  }
  freeze();
  // Three hands of trash: no table visit changes anything.
  k->MAX_HANDS = SpriteManager::STATIC_MAX_HANDS;
  for (int hand = 0; hand < SpriteManager::STATIC_MAX_HANDS; ++hand) k->SetServeTrash(hand, F::FRY_COM_1);
  // Thirty colour tweens that never end.
  if (Tween_Color* colours = k->GetComponent<Tween_Color>()) {
    int used = 0;
    for (const Touch_Class& station : k->Touch_Object) {
      if (used >= Tween_Color::MAX_COLOR_TWEEN) break;
      if (engine::SceneObject* o = station.touchSprite.get();
          o && colours->SetTweenColor(*o, engine::Color::White(), _Tween_Color_Type::COLOR_PINGPONG, 0.5f) >= 0)
        ++used;
    }
  }
  QueueWalks(*k, 20);
  int seated = 0, ready = 0, eating = 0;
  for (int t = 0; t < SpriteManager::MAX_TABLE; ++t) {
    const GuestInfo& g = SeatedAt(*k, t);
    seated += !k->Table[static_cast<std::size_t>(t)].empty;
    ready += g.state == State::READY_TO_ORDER;
    eating += g.state == State::EATING_MEAL;
  }
  return GuestsInUse(*k) == SpriteManager::MAX_GUEST && seated == SpriteManager::MAX_TABLE && ready == 3 &&
         eating == 3 && !k->gameOverFlag;
}

// The game's configuration as fresh as after a fetch. Left to go stale (after 30 minutes of the wall clock,
// which runs with the frames), the configuration service fetches it again every 30 seconds, and with no server
// to answer that goes on for good: network work of its own, not the kitchen's frame.
void KeepConfigurationFresh() {
  if (GameConfigManager* config = GameConfigManager::Instance()) config->lastFetchDate = engine::clock().Now();
}

// Plays on until the restaurant's one-off events are over (the pets' first charge with its gold, the
// fever button, the first play of each sound), with the game's configuration fresh, so that the frames
// measured are the floor's steady state.
void WarmUp(KitchenSession& session) {
  KeepConfigurationFresh();
  SpriteManager& k = *session.kitchen();
  for (int frame = 0; frame < 60 * 90; ++frame) {
    if (PendingWalks(k) < 15) QueueWalks(k, 20 - PendingWalks(k));
    for (GuestInfo& g : k.Guest_Sprite)
      if (g.exist) g.isfreezeEnergy = true;
    session.harness().Step();
  }
}

void ReportRestaurant(benchmark::State& state, const SpriteManager& k, std::size_t allocations, std::int64_t frames) {
  int stations = 0, pets = 0, tweens = 0;
  for (const Touch_Class& s : k.Touch_Object) stations += s.exist ? 1 : 0;
  for (const Pet_Class& p : k.Pet_Sprite) pets += p.exist ? 1 : 0;
  if (const Tween_Color* colours = k.GetComponent<Tween_Color>())
    for (const auto& slot : colours->slots()) tweens += slot.exist ? 1 : 0;
  int hands = 0;
  for (int h = 0; h < k.MAX_HANDS; ++h) hands += k.Serve_Sprite.food[static_cast<std::size_t>(h)] != F::NONE_FOOD;
  state.counters["allocations_per_frame"] =
      frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["guests"] = GuestsInUse(k);
  state.counters["stations"] = stations;
  state.counters["pets"] = pets;
  state.counters["hands"] = hands;
  state.counters["colour_tweens"] = tweens;
  state.counters["queued_walks"] = PendingWalks(k);
}

// One whole frame of the kitchen scene (the kitchen's frame step, its colour tweens, walks, clips and
// routines, the HUD), measured after warm-up; with a fixed number of iterations (two simulated hours at
// 60 frames a second) it also shows that long runs allocate nothing.
void BM_KitchenFrameFullRestaurant(benchmark::State& state) {
  engine::Log::SetEcho(false);
  KitchenSession session(FullRestaurantOptions());
  if (!session.ready() || !FillRestaurant(session)) {
    state.SkipWithError("the restaurant cannot be filled");
    return;
  }
  SpriteManager& k = *session.kitchen();
  dorvana::testing::Harness& h = session.harness();
  WarmUp(session);
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (PendingWalks(k) < 15) {
      state.PauseTiming();
      QueueWalks(k, 20 - PendingWalks(k));
      KeepConfigurationFresh();
      state.ResumeTiming();
    }
    const std::size_t before = BenchAllocations();
    h.Step();
    allocations += BenchAllocations() - before;
    ++frames;
  }
  ReportRestaurant(state, k, allocations, frames);
  if (allocations != 0) state.SkipWithError("the kitchen's frame allocated");
}
BENCHMARK(BM_KitchenFrameFullRestaurant)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitchenFrameFullRestaurant)
    ->Name("BM_KitchenFrameFullRestaurant/two_simulated_hours")
    ->Iterations(2 * 60 * 60 * 60)
    ->Unit(benchmark::kMicrosecond);

// The kitchen's own frame step alone, in the same restaurant.
void BM_KitchenFrameStepFullRestaurant(benchmark::State& state) {
  engine::Log::SetEcho(false);
  KitchenSession session(FullRestaurantOptions());
  if (!session.ready() || !FillRestaurant(session)) {
    state.SkipWithError("the restaurant cannot be filled");
    return;
  }
  SpriteManager& k = *session.kitchen();
  WarmUp(session);
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = BenchAllocations();
    k.FrameStep();
    allocations += BenchAllocations() - before;
    ++frames;
  }
  ReportRestaurant(state, k, allocations, frames);
}
BENCHMARK(BM_KitchenFrameStepFullRestaurant)->Unit(benchmark::kMicrosecond);

// A committed normal stage played by the bot at 1/60 s steps to its result.
void BM_StageSimulated(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double simulated = 0;
  double wall = 0;
  std::string ending;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    StageRunOptions options;
    options.stage = 4;
    options.products = {dorvana::testing::kFiveChairs};
    const auto run = dorvana::testing::RunStage(options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += run.frames / 60.0;
    ending = run.ending;
  }
  state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["simulated_seconds"] = simulated / static_cast<double>(state.iterations());
  state.SetLabel(ending);
}
BENCHMARK(BM_StageSimulated)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
