// The advertising rules that are plain arithmetic on numbers: where a banner position of the
// scene data puts the network's banner, and what a rewarded-video grant writes to the store.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/AdNetwork.h"

namespace game {

// The network's screen position for AdsHandler::bannerPos (0..5); none for `none` (6) and
// any value outside the list.
std::optional<engine::AdPosition> BannerAdPosition(int bannerPos);

// The stored int a rewarded video grants.
struct RewardGrant {
  std::string key;
  int value = 0;
  bool operator==(const RewardGrant&) const = default;
};

// A car request (type 2) owns car `number`; a level request (type 1) unlocks level `number`
// of the stored game type (1..4). Nothing for any other type or game type.
std::optional<RewardGrant> RewardGrantFor(int requestType, int number, int gameType);

}  // namespace game
