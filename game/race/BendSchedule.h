// The arithmetic of bends: which waypoints of the mini-map a bend spans, its angle and side,
// where along the lap it lies, how the road bends for it and where its sign boards stand.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace game {

// Waypoint indices of the next bend. Each bend spans four segments of the closed polyline
// of n = 4m + 1 waypoints; the schedule starts over at waypoint 1 each lap.
struct BendSpan {
  int startIndex = 0;
  int endIndex = 0;
  int dummyLap = 1;
};
BendSpan NextBendSpan(int bendStartIndex, int waypointCount, int dummyLap);

// The side test of the mini-map: pivot rotation about z against the direction to target.
bool WhetherOnRight(float pivotRotZ, glm::vec2 pivot, glm::vec2 target);

// Angle in degrees of the bend from start to end, signed for the side it turns to.
float BendAngleFor(glm::vec2 start, glm::vec2 end, bool onRight);

// Polyline length from waypoint 0 to waypoint k.
float PathDistanceTo(const std::vector<glm::vec2>& waypoints, int k);
// Length of the closed polyline, the last waypoint joined back to the first.
float ClosedPathLength(const std::vector<glm::vec2>& waypoints);
// Track distance of a waypoint on the given lap of the schedule.
float BendTrackDistance(float pathDistance, float totalDistance, int lapLength, int dummyLap);

// Bend set-up: the side (+1 right, -1 left) the road curves to and the x of its boards.
struct BendSetup {
  float bend = 0.0f;
  float boardX = 0.0f;
};
BendSetup SetUpBend(float bendAngle, float previousBend, float minX, float maxX);

// On-screen z of every sign board of a bend whose start and end are d1 and d2 ahead.
std::vector<float> SignBoardSpots(float d1, float d2);

}  // namespace game
