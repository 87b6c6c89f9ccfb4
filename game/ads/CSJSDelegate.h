// The rewarded video's shared state, read by the screens that offer videos (the level screen
// and the showroom) without holding the handler: whether a handler exists, whether a video
// is ready to show, and the car a showroom request is for. A class of statics; its scene
// object has no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CSJSDelegate : public engine::Component {
 public:
  // 1 once a rewarded-video handler was made (never cleared); watch-video buttons hide while 0.
  static int RewardVideoHandler_Instance;
  // A video is loaded and can be shown; watch-video buttons show only while it is true.
  static bool rewardBasedVideoIsLoaded;
  // The showroom's car on display: the number a car request is made for.
  static int vehicleNum;
};

}  // namespace game
