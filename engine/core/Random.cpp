/*
 * Draws numbers from the seeded generator; the static Random calls use the running engine's one
 * and throw when there is none.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

int RandomGenerator::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both its ends, hence hi - 1: Range(0, 3) yields 0, 1 or 2.
  return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

float RandomGenerator::Range(float lo, float hi) {
  // 2^24 + 1 evenly spaced steps, so both ends can come up.
  constexpr std::uint32_t kSteps = 1u << 24;
  const std::uint32_t u = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(engine_);
  // A float holds 2^24 exactly, so the fraction reaches 1. With lo 2, hi 4 and u 2^23 the result
  // is 3.
  return lo + (hi - lo) * (static_cast<float>(u) / static_cast<float>(kSteps));
}

int Random::Range(int lo, int hi) { return Engine::Get().random.Range(lo, hi); }
float Random::Range(float lo, float hi) { return Engine::Get().random.Range(lo, hi); }
float Random::value() { return Engine::Get().random.value(); }

}  // namespace engine
