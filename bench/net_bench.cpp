// HTTP client costs against the fake server on 127.0.0.1: the pump of a frame with ten transfers in
// flight (goal: under 100 us), and one GET from request to answer (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/world.hpp"
#include "tests/support/fake_game_server.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::FakeGameServer;

// A world and the fake server on 127.0.0.1, with the log kept off the benchmark's output.
struct Loopback {
  engine::World world;
  FakeGameServer server;

  // False, with the benchmark skipped, when the server cannot start.
  bool Start(benchmark::State& state) {
    engine::Log::SetEcho(false);
    if (server.Start()) return true;
    state.SkipWithError("the fake server did not start");
    return false;
  }
};

void BM_PumpWithTenTransfersInFlight(benchmark::State& state) {
  Loopback loopback;
  if (!loopback.Start(state)) return;
  FakeGameServer& server = loopback.server;
  server.Script("slow.php", Answer::Status(0).Delayed(60));
  auto& client = loopback.world.GetSystem<engine::net::HttpClient>();
  std::vector<std::shared_ptr<engine::net::Request>> requests;
  for (int i = 0; i < 10; ++i) requests.push_back(client.PostForm(server.base_url() + "slow.php", {{"i", "1"}}));
  // Let every connection be made and every request be sent before measuring.
  const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < settle) client.Pump();
  for (auto _ : state) client.Pump();
  state.counters["in_flight"] = static_cast<double>(client.in_flight());
  server.Stop();
  client.Pump();
}
BENCHMARK(BM_PumpWithTenTransfersInFlight)->Unit(benchmark::kMicrosecond);

void BM_LoopbackGet(benchmark::State& state) {
  Loopback loopback;
  if (!loopback.Start(state)) return;
  auto& client = loopback.world.GetSystem<engine::net::HttpClient>();
  const std::string url = loopback.server.base_url() + "fetchShops.php";
  for (auto _ : state) {
    auto request = client.Get(url);
    while (!request->done()) client.Pump();
    if (!request->ok()) state.SkipWithError("the GET failed");
  }
}
BENCHMARK(BM_LoopbackGet)->Unit(benchmark::kMillisecond);

}  // namespace
