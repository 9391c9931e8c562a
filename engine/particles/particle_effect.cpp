/*
 * Moves a fixed pool of falling particles and emits new ones at a steady rate. Awake registers the
 * effect for stepping; Advance ages the live particles, then calls Emit, which reuses slots whose
 * life has run out.
 */
#include "engine/particles/particle_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/step_list.hpp"

namespace engine::particles {

std::unique_ptr<Component> ParticleEffect::Clone() const {
  auto c = std::make_unique<ParticleEffect>();
  c->kind = kind;
  c->emissionRate = emissionRate;
  c->area = area;
  c->fallSpeed = fallSpeed;
  c->lifetime = lifetime;
  c->pool_ = pool_;
  c->playing_ = playing_;
  c->emit_carry_ = emit_carry_;
  // The copy continues the same random sequence as the original.
  c->seed_ = seed_;
  return c;
}

void ParticleEffect::Play() {
  playing_ = true;
}

void ParticleEffect::Stop() {
  playing_ = false;
  // Drops the fraction of a particle still owed, so a later Play starts from zero.
  emit_carry_ = 0;
}

void ParticleEffect::Clear() {
  for (Particle& p : pool_) p.life = 0;
}

std::size_t ParticleEffect::particleCount() const {
  return static_cast<std::size_t>(std::count_if(pool_.begin(), pool_.end(), [](const Particle& p) { return p.life > 0; }));
}

void ParticleEffect::Awake() { StepList<ParticleEffect>::Of().Add(*this); }

void ParticleEffect::Emit() {
  auto slot = std::find_if(pool_.begin(), pool_.end(), [](const Particle& p) { return p.life <= 0; });
  if (slot == pool_.end()) return;  // the pool is full: the effect is as dense as it gets
  // A small xorshift keeps the effect independent of the game's random streams.
  auto next = [this] {
    // The seed must stay nonzero: from zero these shifts yield only zero.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  };
  slot->position = {(next() - 0.5f) * area.x, (next() - 0.5f) * area.y, 0};
  const float drift = kind == EffectKind::Snow ? (next() - 0.5f) * fallSpeed * 0.5f : 0.0f;
  // With fallSpeed 4 this gives 3 to 5 units per second downward.
  slot->velocity = {drift, -fallSpeed * (0.75f + 0.5f * next()), 0};
  slot->life = lifetime;
}

void ParticleEffect::Advance(float dt) {
  if (!(dt > 0)) return;
  for (Particle& p : pool_) {
    if (p.life <= 0) continue;
    p.position += p.velocity * dt;
    p.life -= dt;
  }
  if (!playing_ || !(emissionRate > 0)) return;
  // At 40 per second and 0.02 s steps, 0.8 is carried, then 1.6 emits one and leaves 0.6.
  emit_carry_ += emissionRate * dt;
  while (emit_carry_ >= 1) {
    emit_carry_ -= 1;
    Emit();
  }
}

}  // namespace engine::particles
