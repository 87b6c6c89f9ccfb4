#include "game/race/PursuitLines.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kRoundingMargin = 1e-3f;
}  // namespace

void PursuitLines::Reset(float lo, float hi, float step) {
  x.clear();
  // The same sum as the lines have always been stepped by, so the lines stay where they were.
  for (float cx = lo; cx <= hi + 1e-3f; cx += step) x.push_back(cx);
  hitTime.assign(x.size(), 1e9f);
  worstGap.assign(x.size(), 1e9f);
  risk.assign(x.size(), 0.0f);
}

// Built with -fno-trapping-math (game/CMakeLists.txt), which lets the compiler work out both
// sides of each choice below for four lines at once; every value is the one the plain loop
// would work out. The choices are written as selects and bitwise ands for the same reason.
void PursuitLines::Weigh(float atX, const PursuitCar& car, const PursuitMoment& m) {
  const float clearance = car.clearance;
  const float nearClearance = car.clearance + 1.5f;
  const bool turnIn = car.mayTurnIn, turnsLeft = car.turnsLeft;
  // A line meets the car only where the bot can have got within `meets` of it (a little more,
  // for rounding); the others get nothing from this moment and are left out. Where the bot
  // can have got on a line is the line held within the reach, so it grows with the line and
  // the lines left in are one run of them.
  const float meets =
      std::max(nearClearance, turnIn ? clearance + m.spread : 0.0f) + kRoundingMargin;
  const float lowest = atX - m.reach, highest = atX + m.reach;
  if (highest < m.x - meets || lowest > m.x + meets) return;
  // Lines beyond the reach all end at its edge: when the edge meets the car, so do they all.
  const size_t begin = lowest >= m.x - meets
                           ? 0
                           : std::lower_bound(x.begin(), x.end(), m.x - meets) - x.begin();
  const size_t end = highest <= m.x + meets
                         ? x.size()
                         : std::upper_bound(x.begin(), x.end(), m.x + meets) - x.begin();
  const float* lines = x.data();
  float* hitTimes = hitTime.data();
  float* worstGaps = worstGap.data();
  float* risks = risk.data();
  for (size_t i = begin; i < end; ++i) {
    // The line as far as the bot can have got towards it by then.
    const float d = lines[i] - atX;
    const float toward = d < -m.reach ? -m.reach : d;
    const float mine = atX + (m.reach < toward ? m.reach : toward);
    const float gap = std::fabs(mine - m.x);
    const bool hit = gap < clearance;
    const float h = hitTimes[i];
    hitTimes[i] = hit & (m.tt < h) ? m.tt : h;
    const float g = worstGaps[i];
    const float into = gap - clearance;
    worstGaps[i] = hit & (into < g) ? into : g;
    // A near miss is a risk; less so, the side the car would turn to if it started a lane
    // change now.
    const bool grazes = !hit & (gap < nearClearance);
    const float close = (nearClearance - gap) / m.fade;
    const float spare = gap - m.spread;
    const float near = spare < 0.0f ? 0.0f : spare;
    const bool towards = (turnsLeft & (mine < m.x)) | (!turnsLeft & (mine > m.x));
    const bool turnRisk = turnIn & towards & (near < clearance);
    const float turning = (clearance - near) * 0.5f / m.fade;
    risks[i] = (risks[i] + (grazes ? close : 0.0f)) + (turnRisk ? turning : 0.0f);
  }
}

}  // namespace game
