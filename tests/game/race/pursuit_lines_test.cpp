/*
 * Checks how candidate lines across the road are weighed against another car at one moment. Two
 * tests work out small cases by hand. The third feeds one long series of cars and moments to both
 * Weigh and the plain loop below, then compares the accumulated arrays. Reset must come first,
 * since it lays out the lines and the starting values that the weighing adds to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/race/PursuitLines.h"

using namespace game;

namespace {

// Every line weighed one by one, with the rules written plainly.
void WeighEveryLine(PursuitLines& lines, float atX, const PursuitCar& car, const PursuitMoment& m) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // Movement towards the line is cut off at reach: from atX 0 with reach 2, the line at 5 is
    // judged at 2.
    const float mine = atX + std::clamp(lines.x[i] - atX, -m.reach, m.reach);
    const float gap = std::fabs(mine - m.x);
    if (gap < car.clearance) {
      lines.hitTime[i] = std::min(lines.hitTime[i], m.tt);
      lines.worstGap[i] = std::min(lines.worstGap[i], gap - car.clearance);
    } else if (gap < car.clearance + 1.5f) {
      lines.risk[i] += (car.clearance + 1.5f - gap) / m.fade;
    }
    if (car.mayTurnIn && (car.turnsLeft ? mine < m.x : mine > m.x)) {
      // On the side the car turns to, spread is taken off the gap, floored at 0, so the extra risk
      // is largest for any gap up to spread.
      const float near = std::max(gap - m.spread, 0.0f);
      if (near < car.clearance) lines.risk[i] += (car.clearance - near) * 0.5f / m.fade;
    }
  }
}

TEST(PursuitLinesTest, LinesStepAcrossTheRoadIncludingItsFarEdge) {
  PursuitLines lines;
  lines.Reset(-1.0f, 1.0f, 0.25f);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines.x.front(), -1.0f);
  EXPECT_EQ(lines.x.back(), 1.0f);
  EXPECT_EQ(lines.hitTime[4], 1e9f);
  EXPECT_EQ(lines.risk[4], 0.0f);
}

TEST(PursuitLinesTest, ACarStraightAheadIsHitByTheMiddleLineAndGrazedBesideIt) {
  PursuitLines lines;
  lines.Reset(-8.0f, 8.0f, 0.25f);
  lines.Weigh(0.0f, {2.9f, false, false}, {30.0f, 20.0f, 0.0f, 1.6f, 1.5f});
  const auto at = [&](float x) {
    return std::find(lines.x.begin(), lines.x.end(), x) - lines.x.begin();
  };
  EXPECT_EQ(lines.hitTime[at(0.0f)], 30.0f);
  EXPECT_EQ(lines.worstGap[at(0.0f)], -2.9f);
  EXPECT_EQ(lines.hitTime[at(3.5f)], 1e9f);
  // The gap of 3.5 clears 2.9 but not 4.4, so the risk is (4.4 - 3.5) / 1.6, about 0.56.
  EXPECT_GT(lines.risk[at(3.5f)], 0.0f);
  EXPECT_EQ(lines.risk[at(8.0f)], 0.0f);
  EXPECT_EQ(lines.hitTime[at(-8.0f)], 1e9f);
}

// The lines left out of a moment are exactly those it gives nothing to: over many cars and
// moments, the sums come out bit for bit as weighing every line.
TEST(PursuitLinesTest, LeavingLinesOutChangesNoSum) {
  PursuitLines fast, plain;
  fast.Reset(-7.3f, 7.3f, 0.25f);
  plain.Reset(-7.3f, 7.3f, 0.25f);
  for (float atX : {-6.0f, -0.7f, 0.0f, 2.2f, 7.3f})
    for (float carX : {-9.0f, -3.1f, 0.0f, 0.4f, 5.5f})
      for (float reach : {0.0f, 0.3f, 2.0f, 6.0f, 40.0f})
        for (float spread : {0.0f, 1.2f, 6.0f})
          for (int kind = 0; kind < 4; ++kind) {
            const PursuitCar car{kind < 2 ? 2.6f : 3.4f, kind % 2 == 1, carX >= 0.0f};
            const PursuitMoment m{1.0f + reach, reach, carX, 1.0f + reach * 0.02f, spread};
            fast.Weigh(atX, car, m);
            WeighEveryLine(plain, atX, car, m);
          }
  // The comparison is exact, so Weigh must add the same terms in the same order: float sums depend
  // on it.
  EXPECT_EQ(fast.hitTime, plain.hitTime);
  EXPECT_EQ(fast.worstGap, plain.worstGap);
  EXPECT_EQ(fast.risk, plain.risk);
  EXPECT_GT(*std::max_element(plain.risk.begin(), plain.risk.end()), 0.0f);
}

}  // namespace
