#include "game/garage/VehicleRewardVidoHandler.h"

#include "engine/core/Log.h"
#include "game/ads/CSJSDelegate.h"
#include "game/ads/RewardVideoHandler.h"

namespace game {

using namespace engine;

void VehicleRewardVidoHandler::Start() {
  CSJSDelegate::vehicleNum = 0;
}

void VehicleRewardVidoHandler::WatchVideoAd() {
  Log("req to unlock veh ", CSJSDelegate::vehicleNum);
  // The handler stores the car owned once the video has played to its end and raises
  // JCBridge::rewardResponse, which the showroom answers on the next frame.
  if (RewardVideoHandler* video = RewardVideoHandler::instance)
    video->ShowVideoRequest(RewardVideoHandler::kCarRequest, CSJSDelegate::vehicleNum,
                            &gameObject());
  else
    Log("no rewarded-video controller");
}

}  // namespace game
