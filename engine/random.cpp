#include "engine/random.hpp"

namespace engine {

int Random::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  std::uniform_int_distribution<int> dist(min, max_exclusive - 1);
  return dist(gen_);
}

float Random::Range(float min, float max) {
  // An empty or inverted range (or a NaN bound) answers min rather than feeding the distribution
  // bounds it does not accept.
  if (!(max > min)) return min;
  std::uniform_real_distribution<float> dist(min, max);
  return dist(gen_);
}

}  // namespace engine
