/*
 * Starting values: no handler made yet and no video ready.
 */
#include "game/ads/CSJSDelegate.h"

namespace game {

int CSJSDelegate::RewardVideoHandler_Instance = 0;
bool CSJSDelegate::rewardBasedVideoIsLoaded = false;
int CSJSDelegate::vehicleNum = 0;

}  // namespace game
