#include <gtest/gtest.h>

#include "game/race/BendSchedule.h"
#include "game/race/RaceRules.h"

using namespace game;

namespace {

TEST(RaceRulesTest, LapLengthRoundsTrackLengthToWholeRoadCycles) {
  struct Case {
    int track, cycle, lap;
  } cases[] = {
      {4000, 1200, 3600},  // remainder 400
      {4300, 1200, 4800},  // remainder 700
      {4200, 1200, 3600},  // remainder 600, exactly half, rounds down
      {4000, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LapLengthFor(c.track, c.cycle), c.lap) << c.track;
}

TEST(RaceRulesTest, CoinGroupsAndGatesSpreadEvenlyOverTheLap) {
  EXPECT_EQ(EvenLapSpot(4800, 3, 1), 1200);
  EXPECT_EQ(EvenLapSpot(4800, 3, 2), 2400);
  EXPECT_EQ(EvenLapSpot(4800, 3, 3), 3600);
  EXPECT_EQ(EvenLapSpot(4800, 2, 1), 1600);
  EXPECT_EQ(EvenLapSpot(4800, 2, 2), 3200);
}

TEST(RaceRulesTest, TiedCarsShareARank) {
  const Ranking r = RankByDistance(100.0f, {150.0f, 100.0f, 50.0f, 150.0f});
  EXPECT_EQ(r.player, 3);  // two cars ahead; the tied one does not count
  EXPECT_EQ(r.others, (std::vector<int>{1, 3, 5, 1}));
}

TEST(RaceRulesTest, RaceClockPerGameType) {
  struct Case {
    int type;
    float time;
    int winFlag;
    float expected;
    bool timeUp;
  } cases[] = {
      {1, 0.0f, 0, 0.5f, false},    // counts up
      {2, 10.0f, 1, 10.5f, false},  // the win flag does not stop it in types 1 and 2
      {3, 300.0f, 0, 299.5f, false},
      {4, 100.0f, 1, 100.0f, false},  // stands still once won
      {3, 0.2f, 0, 0.0f, true},       // never below 0; time up
  };
  for (const Case& c : cases) {
    const ClockStep step = StepRaceClock(c.type, c.time, 0.5f, c.winFlag);
    EXPECT_FLOAT_EQ(step.gameTime, c.expected) << "type " << c.type;
    EXPECT_EQ(step.timeUp, c.timeUp) << "type " << c.type;
  }
}

TEST(RaceRulesTest, LapSeamPlacementNearTheArch) {
  // A gate at lap distance 100 on a lap of 3000.
  EXPECT_FLOAT_EQ(LapSeamZ(200.0f, 3000.0f, 100.0f, 2800.0f), 300.0f);  // arch z + 100
  // Once the arch is behind, relative to the player's lap distance.
  EXPECT_FLOAT_EQ(LapSeamZ(-5.0f, 3000.0f, 100.0f, 5.0f), 95.0f);
  // An object 100 before the end of its lap sits 100 before the arch.
  EXPECT_FLOAT_EQ(LapSeamZ(250.0f, 3000.0f, 2900.0f, 2750.0f), 150.0f);
  // Mid-lap objects ignore the arch.
  EXPECT_FLOAT_EQ(LapSeamZ(250.0f, 3000.0f, 1500.0f, 2750.0f), -1250.0f);
}

TEST(BendScheduleTest, NineWaypointsGiveTwoBendsALap) {
  BendSpan span{0, 0, 1};
  std::vector<std::pair<int, int>> seen;
  std::vector<int> laps;
  for (int i = 0; i < 4; ++i) {
    span = NextBendSpan(span.startIndex, 9, span.dummyLap);
    seen.emplace_back(span.startIndex, span.endIndex);
    laps.push_back(span.dummyLap);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 4}, {5, 8}, {1, 4}, {5, 8}}));
  EXPECT_EQ(laps, (std::vector<int>{1, 1, 2, 2}));
}

TEST(BendScheduleTest, BendDistancesAreOneLapFurtherOnTheNextLap) {
  const std::vector<glm::vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_FLOAT_EQ(ClosedPathLength(square), 40.0f);
  EXPECT_FLOAT_EQ(PathDistanceTo(square, 2), 20.0f);
  EXPECT_FLOAT_EQ(BendTrackDistance(20.0f, 40.0f, 3600, 1), 1800.0f);
  EXPECT_FLOAT_EQ(BendTrackDistance(20.0f, 40.0f, 3600, 2), 5400.0f);
}

TEST(BendScheduleTest, AngleSideAndBoards) {
  // Negative angles bend right with the boards right of the road; positive ones left.
  EXPECT_EQ(SetUpBend(-30.0f, 0.0f, -7.0f, 7.0f).bend, 1.0f);
  EXPECT_EQ(SetUpBend(-30.0f, 0.0f, -7.0f, 7.0f).boardX, 9.0f);
  EXPECT_EQ(SetUpBend(45.0f, 0.0f, -7.0f, 7.0f).bend, -1.0f);
  EXPECT_EQ(SetUpBend(45.0f, 0.0f, -7.0f, 7.0f).boardX, -9.0f);

  // The end right of and below the start flips the angle on the right-hand test.
  EXPECT_FLOAT_EQ(BendAngleFor({0, 0}, {10, -10}, true), 45.0f);
  EXPECT_FLOAT_EQ(BendAngleFor({0, 0}, {10, -10}, false), -45.0f);
  EXPECT_TRUE(WhetherOnRight(60.0f, {0, 0}, {10, 0}));
  EXPECT_FALSE(WhetherOnRight(120.0f, {0, 0}, {10, 0}));
}

TEST(BendScheduleTest, SignBoardSpots) {
  std::vector<float> spots = SignBoardSpots(120.0f, 300.0f);
  std::sort(spots.begin(), spots.end());
  EXPECT_EQ(spots, (std::vector<float>{140, 180, 220, 260, 300, 340, 380}));
  EXPECT_EQ(SignBoardSpots(100.0f, 140.0f).size(), 1u) << "a short bend gets one board";
}

}  // namespace
