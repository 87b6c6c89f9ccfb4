// The results screen's arithmetic: the heading and first-place points by end code, the
// rating of a finish (what it stores and unlocks), the score of a race per game type, and
// the fills of the coin and fuel/time bars.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace game {

inline constexpr int kPositionScoresDefault[3] = {30, 20, 10};

// What the end code changes: a heading (none keeps the screen's own) and the points of first
// place (none keeps 30).
struct EndHeading {
  std::optional<std::string> text;
  std::optional<int> firstPlacePoints;
};
EndHeading HeadingForEnd(int reached, int toBeDestroyed);

// "st", "nd", "rd" for 1..3; empty for any other position.
std::string PositionSuffix(int rank);

// A finish rated against the stored rank keys of the level raced and the one after it.
struct Rating {
  int rank = 1;            // the position, with 0 or less counted as first
  bool completed = false;  // first three places
  std::optional<int> storeRank;  // the new best position of the level, when it is better
  bool unlockNext = false;       // the next level was locked and opens now
};
Rating RateRace(int rank, int storedRank, int storedNextRank);

// What the results screen reads from the race.
struct RaceFigures {
  int gameType = 0;
  int rank = 1;
  int coinsCollected = 0;
  int totalCoins = 0;  // coins placed in the level
  float fuel = 0.0f;
  float gameTime = 0.0f;  // seconds left in game types 3 and 4
  int opponentsTakenDown = 0;
  int totalDestroyed = 0;
  std::array<int, 3> positionScores{30, 20, 10};
};

// The race turned into points, box by box, for game types 1..4.
struct RaceScore {
  int positionPoints = 0;  // box 1 (P)
  int coins = 0;           // box 2
  int thirdPoints = 0;     // box 3: fuel or seconds left (Q)
  int finalScore = 0;      // P + coins + Q, paid into the coin total
  int maximumScore = 0;    // the best the level allows
};
RaceScore ScoreRace(const RaceFigures& race);

// Box 3 counts time (game types 3 and 4) rather than fuel.
bool CountsTime(int gameType);
// The bar of box 3 when it slides in, and while point k of q is counted.
float ThirdBarStart(const RaceFigures& race);
float ThirdBarWhileCounting(int gameType, int q, int k);
// Seconds between two points of box 3.
double ThirdBoxWait(int gameType);
// The coin bar: collected of placed; an empty bar when the level placed no coins.
float CoinBarFill(int collected, int placed);

// The line by the small badge when the statistics begin; empty keeps the badge's own line.
std::string SmallLineText(int gameType, int rank, int opponentsTakenDown, int totalDestroyed);
// Which of the four badge pictures (0..2 places, 3 lost) the small badge takes then; -1 keeps
// the badge it shows.
int SmallBadgeIcon(int gameType, int rank);

}  // namespace game
