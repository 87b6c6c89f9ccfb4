// The one seeded random generator. Integer draws exclude the upper bound; float draws
// include both bounds.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform in [lo, hi); returns lo when hi <= lo.
  int Range(int lo, int hi);
  // Uniform in [lo, hi], both bounds included.
  float Range(float lo, float hi);
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

// Game-facing view of the engine's generator.
struct Random {
  static int Range(int lo, int hi);
  static float Range(float lo, float hi);
  static float value();
};

}  // namespace engine
