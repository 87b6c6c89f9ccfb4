// The mailbox between the rewarded-video controller and the screens that offer a video: is
// there a controller, is a video loaded, and which car a showroom request is for.
#pragma once

namespace game {

struct CSJSDelegate {
  static int RewardVideoHandler_Instance;  // 1 once a rewarded-video controller exists
  static bool rewardBasedVideoIsLoaded;    // a video can be shown now
  static int vehicleNum;                   // the car a showroom video request unlocks
};

}  // namespace game
