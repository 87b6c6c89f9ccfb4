/*
 * Plain functions of their arguments, with no stored state, that turn a finished race into what
 * the results screen shows and stores. HeadingForEnd, ScoreRace and SmallLineText answer an
 * unknown code or game type with an empty or zero result. ScoreRace reads the points of first
 * place from positionScores[0], so points given by HeadingForEnd count only if they are put there
 * before it is called. The functions for the third box choose between time and fuel through
 * CountsTime.
 */
#include "game/results/ResultsRules.h"

#include <algorithm>

#include "game/actors/Vehicle.h"
#include "game/state/PrefKeys.h"

namespace game {

EndHeading HeadingForEnd(int reached, int toBeDestroyed) {
  switch (reached) {
    case Vehicle::kOutOfFuel: return {"FUEL LOW", std::nullopt};
    case Vehicle::kKnockedOut: return {"Knocked-Out", std::nullopt};
    case Vehicle::kGoalReached: return {"Results", 50};
    case Vehicle::kTimeUp: return {"Time up", 50};
    case Vehicle::kBusted: return {"Busted", toBeDestroyed * 5};
    default: return {};
  }
}

std::string PositionSuffix(int rank) {
  switch (rank) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "";
  }
}

Rating RateRace(int rank, int storedRank, int storedNextRank) {
  Rating rating;
  rating.rank = rank <= 0 ? 1 : rank;
  rating.completed = rating.rank <= 3;
  if (!rating.completed) return rating;
  // A lower number is a better place: 2nd over a stored 3 stores 2, over a stored 1 or 2 it stores
  // nothing. The unlocked marker is tested apart so that a first placing replaces it whatever its
  // own value.
  if (storedRank == kRankUnlocked || storedRank > rating.rank) rating.storeRank = rating.rank;
  rating.unlockNext = storedNextRank == kRankLocked;
  return rating;
}

bool CountsTime(int gameType) {
  return gameType == kGameTypeCopPursuit || gameType == kGameTypeSmashAndCrash;
}

// A rally finished 2nd with 12 of 40 coins and 57 fuel scores 20 + 12 + 5 = 37, out of a maximum
// of 30 + (30 + 5) = 65.
RaceScore ScoreRace(const RaceFigures& race) {
  RaceScore score;
  const bool time = CountsTime(race.gameType);
  switch (race.gameType) {
    case kGameTypeRally:
    case kGameTypeKnockOut:
      // The rank test keeps the index inside the three scores; 4th or later earns 0.
      score.positionPoints =
          race.rank >= 1 && race.rank <= 3 ? race.positionScores[race.rank - 1] : 0;
      break;
    case kGameTypeCopPursuit: score.positionPoints = race.opponentsTakenDown * 10; break;
    case kGameTypeSmashAndCrash: score.positionPoints = race.totalDestroyed * 5; break;
    default: return score;
  }
  score.coins = race.coinsCollected;
  score.thirdPoints = time ? static_cast<int>(race.gameTime) : static_cast<int>(race.fuel / 10.0f);
  score.thirdPoints = std::max(score.thirdPoints, 0);
  score.finalScore = score.positionPoints + score.coins + score.thirdPoints;
  const int coinTerm = time ? race.totalCoins + 20 : static_cast<int>(race.totalCoins * 0.75f) + 5;
  score.maximumScore = race.positionScores[0] + coinTerm;
  return score;
}

float ThirdBarStart(const RaceFigures& race) {
  return CountsTime(race.gameType) ? race.gameTime / 180.0f : race.fuel / 100.0f;
}

// A fuel point is ten units, so dividing points by 10 keeps the scale of ThirdBarStart: 57 fuel
// starts at 0.57, then with q = 5, k = 1 gives 0.4 and k = 5 an empty bar.
float ThirdBarWhileCounting(int gameType, int q, int k) {
  return static_cast<float>(q - k) / (CountsTime(gameType) ? 180.0f : 10.0f);
}

double ThirdBoxWait(int gameType) {
  return CountsTime(gameType) ? 0.02 : 0.15;
}

float CoinBarFill(int collected, int placed) {
  if (placed <= 0) return 0.0f;
  return std::clamp(static_cast<float>(collected) / static_cast<float>(placed), 0.0f, 1.0f);
}

std::string SmallLineText(int gameType, int rank, int opponentsTakenDown, int totalDestroyed) {
  switch (gameType) {
    case kGameTypeRally:
      return rank > 3 ? std::to_string(rank) + ": Race Lost" : "";
    case kGameTypeKnockOut:
      return rank > 1 ? "you got knocked-out at\nposition-" + std::to_string(rank)
                      : "you have knocked-out\nall the opponents";
    case kGameTypeCopPursuit: return "Take Downs: " + std::to_string(opponentsTakenDown);
    case kGameTypeSmashAndCrash: return "Smash Count: " + std::to_string(totalDestroyed);
    default: return "";
  }
}

int SmallBadgeIcon(int gameType, int rank) {
  constexpr int kLostIcon = 3;
  if (gameType == kGameTypeRally) return rank > 3 ? kLostIcon : -1;
  // In the timed types only ranks 1 and 10 change the picture; the ranks between keep the badge
  // shown.
  if (CountsTime(gameType)) {
    if (rank == 10) return kLostIcon;
    if (rank == 1) return 0;
  }
  return -1;
}

}  // namespace game
