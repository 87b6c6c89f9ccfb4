// The results screen's arithmetic: rating against the stored ranks, the score of each game
// type, the headings by end code and the bars.
#include <gtest/gtest.h>

#include "game/actors/Vehicle.h"
#include "game/results/ResultsRules.h"
#include "game/state/PrefKeys.h"

using namespace game;

TEST(ResultsRulesTest, RatingStoresTheBetterPositionAndUnlocksALockedNextLevel) {
  struct Case {
    int rank, stored, storedNext;
    int wantRank;
    bool completed;
    std::optional<int> store;
    bool unlock;
  };
  const Case cases[] = {
      {1, kRankUnlocked, kRankLocked, 1, true, 1, true},     // first win of a level
      {3, 1, kRankUnlocked, 3, true, std::nullopt, false},    // a worse place keeps the 1
      {2, 3, kRankUnlocked, 2, true, 2, false},               // a better place replaces it
      {0, kRankUnlocked, kRankLocked, 1, true, 1, true},      // rank 0 counts as first
      {4, kRankUnlocked, kRankLocked, 4, false, std::nullopt, false},   // lost
      {10, kRankUnlocked, kRankLocked, 10, false, std::nullopt, false},  // fuel out, time up
  };
  for (const Case& c : cases) {
    const Rating r = RateRace(c.rank, c.stored, c.storedNext);
    EXPECT_EQ(r.rank, c.wantRank) << c.rank;
    EXPECT_EQ(r.completed, c.completed) << c.rank;
    EXPECT_EQ(r.storeRank, c.store) << c.rank << " over " << c.stored;
    EXPECT_EQ(r.unlockNext, c.unlock) << c.rank;
  }
}

TEST(ResultsRulesTest, ScoreOfEachGameTypeWorkedThrough) {
  struct Case {
    RaceFigures race;
    RaceScore want;
  };
  RaceFigures rally{.gameType = kGameTypeRally, .rank = 2, .coinsCollected = 12,
                    .totalCoins = 30, .fuel = 57.0f};
  RaceFigures lostKnockOut{.gameType = kGameTypeKnockOut, .rank = 6, .coinsCollected = 4,
                           .totalCoins = 21, .fuel = 9.9f};
  RaceFigures pursuit{.gameType = kGameTypeCopPursuit, .rank = 1, .coinsCollected = 7,
                      .totalCoins = 18, .gameTime = 83.7f, .opponentsTakenDown = 5,
                      .positionScores = {50, 20, 10}};
  RaceFigures smash{.gameType = kGameTypeSmashAndCrash, .rank = 10, .coinsCollected = 0,
                    .totalCoins = 0, .gameTime = 0.0f, .totalDestroyed = 3,
                    .positionScores = {50, 20, 10}};
  const Case cases[] = {
      // 20 for second + 12 coins + 57/10; maximum 30 + int(30 * 0.75) + 5.
      {rally, {20, 12, 5, 37, 57}},
      // A lost race still counts its coins and fuel; maximum 30 + int(21 * 0.75) + 5.
      {lostKnockOut, {0, 4, 0, 4, 50}},
      // 10 per take-down + coins + whole seconds left; maximum 50 + 18 + 20.
      {pursuit, {50, 7, 83, 140, 88}},
      // 5 per smashed car; no coins placed; maximum 50 + 0 + 20.
      {smash, {15, 0, 0, 15, 70}},
  };
  for (const Case& c : cases) {
    const RaceScore s = ScoreRace(c.race);
    EXPECT_EQ(s.positionPoints, c.want.positionPoints) << c.race.gameType;
    EXPECT_EQ(s.coins, c.want.coins) << c.race.gameType;
    EXPECT_EQ(s.thirdPoints, c.want.thirdPoints) << c.race.gameType;
    EXPECT_EQ(s.finalScore, c.want.finalScore) << c.race.gameType;
    EXPECT_EQ(s.maximumScore, c.want.maximumScore) << c.race.gameType;
  }
  EXPECT_EQ(ScoreRace({.gameType = 5, .coinsCollected = 9}).finalScore, 0);
}

TEST(ResultsRulesTest, HeadingsBarsAndLinesByEndAndGameType) {
  EXPECT_EQ(HeadingForEnd(Vehicle::kOutOfFuel, 0).text, "FUEL LOW");
  EXPECT_EQ(HeadingForEnd(Vehicle::kKnockedOut, 0).text, "Knocked-Out");
  EXPECT_EQ(HeadingForEnd(Vehicle::kGoalReached, 0).firstPlacePoints, 50);
  EXPECT_EQ(HeadingForEnd(Vehicle::kTimeUp, 0).text, "Time up");
  EXPECT_EQ(HeadingForEnd(Vehicle::kBusted, 7).firstPlacePoints, 35);
  EXPECT_FALSE(HeadingForEnd(Vehicle::kAllLapsDriven, 0).text);

  // A level with no coins placed shows an empty bar, never a division by zero.
  EXPECT_EQ(CoinBarFill(0, 0), 0.0f);
  EXPECT_EQ(CoinBarFill(5, 20), 0.25f);
  EXPECT_FLOAT_EQ(ThirdBarWhileCounting(kGameTypeRally, 5, 2), 0.3f);
  EXPECT_FLOAT_EQ(ThirdBarWhileCounting(kGameTypeCopPursuit, 90, 0), 0.5f);

  EXPECT_EQ(SmallLineText(kGameTypeRally, 5, 0, 0), "5: Race Lost");
  EXPECT_EQ(SmallLineText(kGameTypeKnockOut, 1, 0, 0), "you have knocked-out\nall the opponents");
  EXPECT_EQ(SmallLineText(kGameTypeKnockOut, 3, 0, 0), "you got knocked-out at\nposition-3");
  EXPECT_EQ(SmallBadgeIcon(kGameTypeCopPursuit, 10), 3);
  EXPECT_EQ(SmallBadgeIcon(kGameTypeSmashAndCrash, 1), 0);
  EXPECT_EQ(SmallBadgeIcon(kGameTypeRally, 2), -1);
}
