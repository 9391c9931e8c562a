// The stage map's bird and weather: the bird's flight, fall and removal, and the weather answer's codes
// played as rain or snow, against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include "engine/net/http_client.hpp"
#include "engine/particles/particle_effect.hpp"
#include "engine/world.hpp"
#include "frontend/bird_script.hpp"
#include "frontend/weather.hpp"
#include "core/bwk_stage.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKStage;
using nlohmann::json;

// Steps the bird and the weather in a harness world without a menu scene. The bird tests set
// position, hp or speed, let frames pass and read where the bird is or whether its object still
// exists; they replace the shared stage index, which decides how far the bird flies, and put the
// saved one back at the end. The weather tests script one answer, call Play, step until the
// request is finished and then look at which of the two effects is playing.
TEST(BirdScript, FliesToThePastTheLastStageFallsAfterFiveTapsAndGoesAtTheTenth) {
  Harness h;
  const auto saved = BWKStage::kStageIndex;
  // The flight length grows with the number of stages. 120 entries give 228950 and none give 950,
  // which fits 1900 for each stage plus 950.
  BWKStage::kStageIndex.assign(120, {});
  engine::SceneObject& o = h.world().CreateObject("Bird");
  BirdScript& bird = o.AddComponent<BirdScript>();
  bird.hp = 2;  // raised to five on its first frame
  bird.speed_ = 60.0f;
  h.Step();
  EXPECT_EQ(bird.hp, 5);
  EXPECT_EQ(bird.destination, 228950.0f);
  h.StepSeconds(1.0);
  const engine::Vec3 flown = o.transform().localPosition();
  // One second at speed 60 covers about 60 units; the tolerance allows for the movement of single
  // frames.
  EXPECT_NEAR(flown.x, 60.0f, 2.0f);
  EXPECT_EQ(flown.y, 0.0f);

  for (int tap = 1; tap <= 4; ++tap) bird.OnClick();
  // A tap on a flying bird speeds it up slightly, by 0.01 each: 60 becomes 60.04 after four, while
  // hp goes down from 5 to 1.
  EXPECT_NEAR(bird.speed_, 60.04f, 1e-4);
  // The fifth tap brings hp to zero, which replaces the speed by the fixed fall speed.
  bird.OnClick();
  EXPECT_EQ(bird.hp, 0);
  EXPECT_EQ(bird.speed_, BirdScript::kFallSpeed);
  h.StepSeconds(1.0);
  const engine::Vec3 falling = o.transform().localPosition();
  EXPECT_LT(falling.y, 0.0f);
  EXPECT_NEAR(falling.x - flown.x, -falling.y, 1e-3) << "a 45-degree fall";
  // The handle lets the test ask whether the object is gone without touching a removed one.
  engine::Ref<engine::SceneObject> ref = o.ref();
  // Taps still count during the fall. Nine in all leave the object in place, and the tenth removes
  // it by the next step.
  for (int tap = 6; tap <= 9; ++tap) bird.OnClick();
  h.Step();
  ASSERT_FALSE(ref.expired());
  bird.OnClick();  // the tenth
  h.Step();
  EXPECT_TRUE(ref.expired());
  BWKStage::kStageIndex = saved;
}

// Two ways to leave without ten taps. The first bird is already tapped down and starts so low that
// half a second of falling ends it; the second flies 120 * 0.5 = 60 units from x 900 and passes
// its destination at 950.
TEST(BirdScript, LeavesBelowTheMapOrPastItsDestination) {
  Harness h;
  const auto saved = BWKStage::kStageIndex;
  BWKStage::kStageIndex.clear();  // no stages: the bird leaves at x 950
  struct Case {
    engine::Vec3 start;
    int hp;
  };
  for (const Case& c : {Case{{0, -149, 0}, -1}, Case{{900, 0, 0}, 5}}) {
    engine::SceneObject& o = h.world().CreateObject("Bird");
    o.transform().set_localPosition(c.start);
    BirdScript& bird = o.AddComponent<BirdScript>();
    bird.speed_ = 120.0f;
    h.Step();
    EXPECT_EQ(bird.destination, 950.0f);
    // Set after the first step, since the first frame would raise a lower hp to five again.
    bird.hp = c.hp;  // a tapped-down bird falls; a flying one goes on to the right
    engine::Ref<engine::SceneObject> ref = o.ref();
    h.StepSeconds(0.5);
    EXPECT_TRUE(ref.expired()) << c.start.x << "," << c.start.y;
  }
  BWKStage::kStageIndex = saved;
}

// Gives Weather a local server and two effects. Every test in the fixture shares one Weather
// object for its whole length, so an effect that was started is still playing when the next answer
// comes.
class WeatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to be running before its root address is put into the settings that Play
    // reads.
    ASSERT_TRUE(server.Start());
    h.settings().Set("weather_url", server.root_url() + "/MURV/weather/");
    engine::SceneObject& o = h.world().CreateObject("Weather");
    weather = &o.AddComponent<Weather>();
    weather->snow = Effect(o, "Snow");
    weather->rain = Effect(o, "Rain");
  }
  // Builds the effect on a child object of its own and returns a handle, which a test can reset to
  // stand for an effect that was not assigned.
  engine::Ref<engine::particles::ParticleEffect> Effect(engine::SceneObject& parent, std::string name) {
    auto& e = h.world().CreateObject(std::move(name), &parent).AddComponent<engine::particles::ParticleEffect>();
    return e.ref_as<engine::particles::ParticleEffect>();
  }
  // Runs one full request. The server keeps earlier requests, so the count is taken before Play
  // and has to rise; waiting for an idle client alone could end before the request has started.
  void Ask(Answer answer) {
    server.Script("weather/v1/public/yql", std::move(answer), 1);
    const std::size_t before = server.CountOf("weather/v1/public/yql");
    weather->Play();
    ASSERT_TRUE(StepUntilReal([&] { h.Step(); },
                              [&] { return server.CountOf("weather/v1/public/yql") > before && !Busy(); }));
    // Two more frames give the finished answer time to reach Weather before the effects are read.
    h.Step(2);
  }
  bool Busy() { return engine::net::http().in_flight() > 0; }
  // Wraps a code in the nesting Weather reads, query, results, channel, item, condition. The
  // parameter is json so that the code can be a number or a text.
  static json Code(json code) {
    return {{"query", {{"results", {{"channel", {{"item", {{"condition", {{"code", code}, {"text", "x"}}}}}}}}}}}};
  }

  Harness h;
  FakeGameServer server;
  Weather* weather = nullptr;
};

// The order of the rows matters, because nothing stops an effect between them. The four answers
// that start nothing come first; the rain begun by code 11 is still playing in the last row, so
// both effects are expected there.
TEST_F(WeatherTest, TheConditionCodeChoosesRainSnowOrNothing) {
  struct Case {
    const char* what;
    Answer answer;
    bool rain, snow;
  };
  const Case cases[] = {
      {"code 32", Answer::Json(Code(32)), false, false},
      {"request error", Answer::HttpError(500), false, false},
      {"no condition", Answer::Json({{"query", {{"results", nullptr}}}}), false, false},
      {"not JSON", Answer::Text("<html>"), false, false},
      {"code 11", Answer::Json(Code(11)), true, false},
      {"code \"46\" as text", Answer::Json(Code("46")), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ask(c.answer);
    EXPECT_EQ(weather->rain->isPlaying(), c.rain);
    EXPECT_EQ(weather->snow->isPlaying(), c.snow);
  }
  const RecordedRequest asked = server.RequestsTo("weather/v1/public/yql").back();
  EXPECT_EQ(asked.method, "GET");
  EXPECT_EQ(asked.query, "q=" + std::string(Weather::kQuery) + "&format=json") << "the query goes as it is";
  EXPECT_FALSE(h.log().ContainsSubstring("\"query\"")) << "the answer itself is not logged";
}

TEST_F(WeatherTest, AnAbsentEffectIsNotPlayed) {
  // Rain and Snow return whether there was an effect to play, and a missing one does not affect
  // the other.
  weather->rain.reset();
  EXPECT_FALSE(weather->Rain());
  EXPECT_TRUE(weather->Snow());
  h.settings().Set("weather_url", "");
  weather->Play();
  h.Step(3);
  EXPECT_EQ(server.CountOf("weather/v1/public/yql"), 0u);
}

}  // namespace
}  // namespace dorvana::testing
