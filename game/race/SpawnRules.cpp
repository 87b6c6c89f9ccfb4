/*
 * Turns a car's 1-based grid number into its place, speed factors and template range, without
 * state.
 */
#include "game/race/SpawnRules.h"

#include <algorithm>

namespace game {

glm::vec2 GridSpot(int i) {
  const int row = (i - 1) / 4;
  // q counts 1 to 4 within the row; car 5 opens row 1 at x = -7, z = 10 + 15 + 0.4 = 25.4.
  const int q = (i - 1) % 4 + 1;
  const int m = i % 4;
  const float x = m == 1 || m == 2 ? 3.0f * q - 10.0f : 13.5f - 3.0f * q;
  const float z = 10.0f + 15.0f * row + 0.1f * (i - 1);
  return {x, z};
}

SpeedBand GridSpeedBand(int i, int n) {
  if (i < n / 4) return {0.55f, 0.65f};
  if (i < n / 2) return {0.65f, 0.75f};
  if (i < 0.75f * n) return {0.75f, 0.85f};
  return {0.85f, 0.95f};
}

TemplateRange GridTemplateRange(int i, int n, int templateCount) {
  constexpr int kOpponentTemplates = 8;
  if (i <= n) return {0, std::min(kOpponentTemplates, templateCount)};
  return {kOpponentTemplates, std::max(kOpponentTemplates, templateCount)};
}

}  // namespace game
