// The race's arithmetic: lap length, placement of coin groups and gates along the lap, the
// ranking by distance, the race clock and the lap-seam placement of track objects.
#pragma once

#include <vector>

namespace game {

// Track length brought to a whole number of road cycles; a remainder of exactly half a
// cycle rounds down.
int LapLengthFor(int trackLength, int roadCycle);

// Lap distance of item i (1-based) of count items spread evenly over the lap.
int EvenLapSpot(int lapLength, int count, int i);

// Ranks by distance: 1 + the number of cars strictly ahead. Tied cars share a rank.
struct Ranking {
  int player = 1;
  std::vector<int> others;
};
Ranking RankByDistance(float playerDistance, const std::vector<float>& otherDistances);

// One frame of the race clock. Types 1 and 2 count up while racing; types 3 and 4 count
// down until the goal is reached and stop at 0, which puts the player out (timeUp).
struct ClockStep {
  float gameTime = 0.0f;
  bool timeUp = false;
};
ClockStep StepRaceClock(int gameType, float gameTime, float frameSeconds, int winFlag);

// Within 300 units after the start of its lap or 300 units before its end.
bool WhetherOnBorder(float lapLength, float currDistance);

// On-screen z of a track object. Near the lap seam, while the arch is in sight ahead,
// objects are drawn relative to the arch so they sit on the right side of it.
float LapSeamZ(float archZ, float lapLength, float currDistance, float playerCurrDistance);

}  // namespace game
