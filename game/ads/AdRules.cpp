/*
 * Two lookups without state or side effects. Numbers outside the known ranges give an empty
 * optional, which callers take as nothing to do.
 */
#include "game/ads/AdRules.h"

#include "game/ads/AdsHandler.h"
#include "game/ads/RewardVideoHandler.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

std::optional<AdPosition> BannerAdPosition(int bannerPos) {
  switch (bannerPos) {
    case AdsHandler::LowerCenter: return AdPosition::Bottom;
    case AdsHandler::LowerLeft: return AdPosition::BottomLeft;
    case AdsHandler::LowerRight: return AdPosition::BottomRight;
    case AdsHandler::UpperCenter: return AdPosition::Top;
    case AdsHandler::UpperLeft: return AdPosition::TopLeft;
    case AdsHandler::UpperRight: return AdPosition::TopRight;
    default: return std::nullopt;
  }
}

std::optional<RewardGrant> RewardGrantFor(int requestType, int number, int gameType) {
  // The game type plays no part here: car 3 gets a 1 under its own status key.
  if (requestType == RewardVideoHandler::kCarRequest)
    return RewardGrant{Key(kVehicleStatusPrefix, number), 1};
  // The range check comes before the key is built, so game type 0, which the caller reads when
  // none is stored, unlocks nothing.
  if (requestType == RewardVideoHandler::kLevelRequest && gameType >= kGameTypeRally &&
      gameType <= kGameTypeSmashAndCrash)
    return RewardGrant{RankKey(gameType, number), kRankUnlocked};
  return std::nullopt;
}

}  // namespace game
