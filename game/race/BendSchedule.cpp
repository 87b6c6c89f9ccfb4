/*
 * Turns the closed waypoint path of the mini-map into bends on the track: which waypoints, which
 * side, what angle, how far along, and where the boards go. No state is kept here, so the caller
 * carries the span and the previous bend from one call to the next.
 */
#include "game/race/BendSchedule.h"

#include <cmath>

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

// With n = 9 the starts run 0, 1, 5; the next, 9, wraps to 1 and raises dummyLap.
BendSpan NextBendSpan(int bendStartIndex, int n, int dummyLap) {
  BendSpan span{bendStartIndex, 0, dummyLap};
  if (span.startIndex == 0) {
    span.startIndex = 1;
  } else {
    span.startIndex += 4;
    if (span.startIndex >= n) {
      span.startIndex = 1;
      span.dummyLap += 1;
    }
  }
  span.endIndex = span.startIndex + 3;
  if (span.endIndex >= n) span.endIndex -= n;
  return span;
}

bool WhetherOnRight(float pivotRotZ, glm::vec2 pivot, glm::vec2 target) {
  // atan cannot tell a direction from its opposite, so two ranges 180 degrees apart both count as
  // right.
  float d = pivotRotZ - std::atan((target.y - pivot.y) / (target.x - pivot.x)) * kRadToDeg;
  if (d > 360.0f) d -= 360.0f;
  return (d > 0.0f && d < 90.0f) || (d > 180.0f && d < 270.0f);
}

float BendAngleFor(glm::vec2 start, glm::vec2 end, bool onRight) {
  float a = std::atan((end.y - start.y) / (end.x - start.x)) * kRadToDeg;
  const bool rightDown = end.x > start.x && end.y < start.y;
  const bool leftUp = end.x < start.x && end.y > start.y;
  const bool rightUp = end.x > start.x && end.y > start.y;
  const bool leftDown = end.x < start.x && end.y < start.y;
  // Makes right positive and left negative: (0,0) to (1,-1) on the right turns -45 into 45.
  if (onRight ? (rightDown || leftUp) : (rightUp || leftDown)) a = -a;
  return a;
}

float PathDistanceTo(const std::vector<glm::vec2>& w, int k) {
  float sum = 0.0f;
  for (int i = 0; i < k && i + 1 < static_cast<int>(w.size()); ++i) sum += glm::distance(w[i], w[i + 1]);
  return sum;
}

float ClosedPathLength(const std::vector<glm::vec2>& w) {
  if (w.size() < 2) return 0.0f;
  return PathDistanceTo(w, static_cast<int>(w.size()) - 1) + glm::distance(w.back(), w.front());
}

float BendTrackDistance(float pathDistance, float totalDistance, int lapLength, int dummyLap) {
  // Lap 1 adds nothing; 50 of 200 on lap 2 of length 1000 gives 250 + 1000 = 1250.
  return pathDistance / totalDistance * lapLength + (dummyLap - 1) * lapLength;
}

BendSetup SetUpBend(float a, float previousBend, float minX, float maxX) {
  BendSetup s{previousBend, 0.0f};
  if (a < 0.0f) {
    s.bend = (a + 90.0f) / 40.0f;
    s.boardX = maxX + 2.0f;
  } else if (a > 0.0f) {
    s.bend = (a - 90.0f) / 40.0f;
    s.boardX = minX - 2.0f;
  }
  // Only the sign survives: an angle of -45 gives 1.125, so 1. A zero angle keeps the sign of a
  // nonzero previous bend.
  s.bend = s.bend > 0.0f ? 1.0f : -1.0f;
  return s;
}

std::vector<float> SignBoardSpots(float d1, float d2) {
  const float c = (d1 + 100.0f + d2) * 0.5f;
  std::vector<float> spots{c};
  const int n = static_cast<int>(d2 - d1);
  if (n >= 50) {
    // For d1 = 100 and d2 = 200 the centre is 200 and the gap 200 / 4 = 50, which puts boards from
    // 100 to 300.
    const float g = (d2 + 100.0f - d1) / static_cast<float>(n / 25);
    for (int k = 1; k <= n / 50; ++k) {
      spots.push_back(c + g * k);
      spots.push_back(c - g * k);
    }
  }
  return spots;
}

}  // namespace game
