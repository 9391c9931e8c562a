// A falling-particle effect (snow or rain) over a box: played, stopped, with a fixed pool of particles
// whose positions a renderer reads. It advances in frame step 5 on the frame's scaled time.
#pragma once
#include <array>
#include <cstddef>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine::particles {

enum class EffectKind { Snow, Rain };

struct Particle {
  Vec3 position{};
  Vec3 velocity{};
  float life = 0;  // seconds left; 0: free
};

class ParticleEffect : public Component {
 public:
  static constexpr std::size_t kMaxParticles = 256;

  EffectKind kind = EffectKind::Snow;
  float emissionRate = 40.0f;  // particles per second while playing
  Vec2 area{20, 1};            // emission box around the object, local units
  float fallSpeed = 4.0f;      // units per second (rain falls faster: set by the scene)
  float lifetime = 5.0f;

  void Play();
  void Stop();   // emission stops; particles already out fall to the end of their life
  void Clear();  // every particle removed
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  std::size_t particleCount() const;
  const std::array<Particle, kMaxParticles>& particles() const { return pool_; }

  void Awake() override;
  void FrameStep(const TimeState& time) { Advance(static_cast<float>(time.deltaTime)); }
  void Advance(float dt);

  // The copy plays (or not) as the original does, with the particles that are out now.
  std::unique_ptr<Component> Clone() const override;

 private:
  void Emit();
  std::array<Particle, kMaxParticles> pool_{};
  bool playing_ = false;
  float emit_carry_ = 0;
  std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine::particles
