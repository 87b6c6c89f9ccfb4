#include "game/garage/VehicleRewardVidoHandler.h"

#include "engine/core/Log.h"
#include "game/ads/CSJSDelegate.h"

namespace game {

using namespace engine;

void VehicleRewardVidoHandler::Start() {
  CSJSDelegate::vehicleNum = 0;
}

void VehicleRewardVidoHandler::WatchVideoAd() {
  Log("req to unlock veh ", CSJSDelegate::vehicleNum);
  // The rewarded-video controller answers a request of type kCarRequest for
  // CSJSDelegate::vehicleNum by storing the car owned and raising JCBridge::rewardResponse;
  // until the game has one, the button stays hidden and a tap only logs.
  if (CSJSDelegate::RewardVideoHandler_Instance == 0) Log("no rewarded-video controller");
}

}  // namespace game
