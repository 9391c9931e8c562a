/*
 * Turns one web query into a particle effect. Play starts the UpdateWeather routine, which builds
 * the address, suspends until the answer is there, digs the condition code out of the JSON and
 * lets EffectOf choose between Rain, Snow and nothing. A failed request or an unusable answer is
 * logged and ends the routine; nothing here retries.
 */
#include "frontend/weather.hpp"

#include <algorithm>
#include <array>

#include "core/json_util.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/settings.hpp"
#include "engine/world.hpp"

namespace {
// The two lists share no code, so the order of the lookups in EffectOf doesn't matter; 7 is snow
// although 6 and 8 are rain.
constexpr std::array kRainCodes = {5, 6, 8, 9, 10, 11, 12, 35, 40, 45, 47};
constexpr std::array kSnowCodes = {7, 13, 14, 15, 16, 41, 42, 43, 46};
}  // namespace

void Weather::Play() { StartRoutine(UpdateWeather(), "UpdateWeather"); }

bool Weather::Snow() {
  engine::particles::ParticleEffect* effect = snow.get();
  if (effect == nullptr) return false;
  effect->Play();
  return true;
}

bool Weather::Rain() {
  engine::particles::ParticleEffect* effect = rain.get();
  if (effect == nullptr) return false;
  effect->Play();
  return true;
}

std::optional<std::string> Weather::QueryUrl() {
  std::string base = engine::settings().Get("weather_url");
  while (!base.empty() && base.back() == '/') base.pop_back();
  // kPath brings its own leading slash, so trailing ones were stripped above; a setting made only
  // of slashes ends up empty and means no query too.
  if (base.empty()) return std::nullopt;
  return base + std::string(kPath) + "?q=" + std::string(kQuery) + "&format=json";
}

Weather::Effect Weather::EffectOf(int code) {
  if (std::ranges::find(kRainCodes, code) != kRainCodes.end()) return Effect::kRain;
  if (std::ranges::find(kSnowCodes, code) != kSnowCodes.end()) return Effect::kSnow;
  return Effect::kNone;
}

engine::Routine Weather::UpdateWeather() {
  const std::optional<std::string> url = QueryUrl();
  if (!url) {
    engine::Log::Info("Weather: no weather service address is set; no query");
    co_return;
  }
  auto request = engine::net::http().Get(*url);
  co_await request->Wait();
  if (!request->ok()) {
    engine::Log::Warning("Weather: the query failed: " + request->error());
    co_return;
  }
  // The answer is the service's; only its size goes to the log.
  engine::Log::Info("Weather: answer of " + std::to_string(request->text().size()) + " bytes");
  const auto root = json_util::Parse(request->text());
  if (!root) {
    engine::Log::Warning("Weather: the answer is not JSON");
    co_return;
  }
  const json_util::json* node = &*root;
  // Each key is looked up inside the previous key's value, so a gap at any level ends the search.
  for (std::string_view key : {"query", "results", "channel", "item", "condition", "code"}) {
    node = json_util::Find(*node, key);
    if (node == nullptr) {
      engine::Log::Info("Weather: the answer has no condition code");
      co_return;
    }
  }
  switch (EffectOf(json_util::AsInt(*node))) {
    case Effect::kRain: Rain(); break;
    case Effect::kSnow: Snow(); break;
    case Effect::kNone: break;
  }
}
