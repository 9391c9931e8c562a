// Asks a public weather-condition service for the weather at one fixed place and plays the map's snow or
// rain effect for it. The scene decides whether to start the query (Play).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "engine/particles/particle_effect.hpp"
#include "engine/routine.hpp"

class Weather : public engine::Component {
 public:
  // The service's query for the current condition, already URL-encoded: sent as it is.
  static constexpr std::string_view kQuery =
      "select%20item.condition%20from%20weather.forecast%20where%20woeid%3D28289188";
  static constexpr std::string_view kPath = "/v1/public/yql";

  engine::Ref<engine::particles::ParticleEffect> snow;
  engine::Ref<engine::particles::ParticleEffect> rain;

  void Play();
  bool Snow();
  bool Rain();
  engine::Routine UpdateWeather();

  // The address asked, from the "weather_url" setting; none when the setting is empty.
  static std::optional<std::string> QueryUrl();
  // What a condition code shows.
  enum class Effect { kNone, kRain, kSnow };
  static Effect EffectOf(int code);
};
