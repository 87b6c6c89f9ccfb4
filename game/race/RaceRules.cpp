/*
 * Stateless arithmetic on plain numbers: callers pass in the distances and the clock and carry the
 * results from frame to frame. Only LapSeamZ calls another function here, WhetherOnBorder.
 */
#include "game/race/RaceRules.h"

#include <cstddef>

namespace game {

int LapLengthFor(int trackLength, int roadCycle) {
  // A cycle of 0 or less gives lap 0 and avoids the division. With length 4000 and cycle 300, 13
  // cycles give 3900 and the remainder 100 adds none.
  if (roadCycle <= 0) return 0;
  int lap = (trackLength / roadCycle) * roadCycle;
  if (trackLength % roadCycle > roadCycle / 2) lap += roadCycle;
  return lap;
}

int EvenLapSpot(int lapLength, int count, int i) { return (lapLength / (count + 1)) * i; }

Ranking RankByDistance(float playerDistance, const std::vector<float>& others) {
  Ranking r;
  r.others.resize(others.size(), 1);
  for (std::size_t i = 0; i < others.size(); ++i) {
    if (others[i] > playerDistance) ++r.player;
    for (std::size_t j = 0; j < others.size(); ++j)
      if (others[j] > others[i]) ++r.others[i];
    if (playerDistance > others[i]) ++r.others[i];
  }
  return r;
}

ClockStep StepRaceClock(int gameType, float gameTime, float frameSeconds, int winFlag) {
  ClockStep step{gameTime, false};
  if (gameType == 3 || gameType == 4) {
    if (winFlag != 0) return step;
    step.gameTime -= frameSeconds;
    if (step.gameTime < 0.0f) {
      step.gameTime = 0.0f;
      step.timeUp = true;
    }
  } else {
    step.gameTime += frameSeconds;
  }
  return step;
}

bool WhetherOnBorder(float lapLength, float currDistance) {
  const float d = lapLength - currDistance;
  return d > lapLength - 300.0f || d < 300.0f;
}

float LapSeamZ(float archZ, float lapLength, float currDistance, float playerCurrDistance) {
  // With lap 4000 and the arch at z 200, an object at 3900 lands at 100, before the arch, and one
  // at 100 lands at 300, past it.
  if (archZ < 300.0f && archZ > 0.0f && WhetherOnBorder(lapLength, currDistance)) {
    const float d = lapLength - currDistance;
    float z = 0.0f;
    bool placed = false;
    if (d < 300.0f) {
      z = archZ - d;
      placed = true;
    }
    if (d > lapLength - 300.0f) {
      z = archZ + currDistance;
      placed = true;
    }
    if (placed) return z;
  }
  return currDistance - playerCurrDistance;
}

}  // namespace game
