// Seeded random numbers. The game keeps two streams: gameplay draws and cosmetic draws (voices),
// so that silencing a voice never shifts a stage.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [min, max_exclusive); returns min when the range is empty.
  int Range(int min, int max_exclusive);
  // Uniform float in [min, max].
  float Range(float min, float max);
  // Uniform integer 0..99.
  int Percent() { return Range(0, 100); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
