// The static fields through which screens learn about the rewarded-video controller: whether
// one exists and whether a video is ready to show.
#pragma once

namespace game {

struct CSJSDelegate {
  // 0 until a rewarded-video controller exists.
  static inline int RewardVideoHandler_Instance = 0;
  static inline bool rewardBasedVideoIsLoaded = false;
};

}  // namespace game
