/*
 * Takes one particle effect through idle, playing and stopped, stepping a set number of frames and
 * checking the particle count in each state.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_effect.hpp"
#include "tests/support/harness.hpp"

namespace {

TEST(Particles, SnowPlaysFallsAndStopsEmitting) {
  dorvana::testing::Harness h;
  auto& snow = h.world().CreateObject("snow").AddComponent<engine::particles::ParticleEffect>();
  snow.lifetime = 2;
  h.Step(30);
  EXPECT_EQ(snow.particleCount(), 0u);  // nothing until played
  snow.Play();
  h.Step(60);
  EXPECT_TRUE(snow.isPlaying());
  const std::size_t live = snow.particleCount();
  EXPECT_GT(live, 30u);
  for (const auto& p : snow.particles()) {
    if (p.life > 0) {
      EXPECT_LT(p.velocity.y, 0);
    }
  }
  snow.Stop();
  EXPECT_FALSE(snow.isPlaying());
  // Stopping ends emission, not the live particles; 150 frames let them outlast their lifetime.
  h.Step(150);
  EXPECT_EQ(snow.particleCount(), 0u);
}

}  // namespace
