// The static bridge through which race and garage code talk to the advertising controller
// without holding it: interstitial requests, banner requests and a few mailbox values. An
// interstitial request goes to the live AdsHandler; without one it does nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class JCBridge : public engine::Component {
 public:
  // bannerStatus values: the last banner request.
  static constexpr int kBannerBottom = 1;
  static constexpr int kBannerHidden = 2;
  static constexpr int kBannerShown = 3;
  static constexpr int kBannerDestroyed = 4;
  static constexpr int kBannerTop = 5;

  // rewardResponse values: set by RewardVideoHandler's car grant, cleared by the showroom.
  static constexpr int kNoReward = 0;
  static constexpr int kCarUnlocked = 5;

  static int lbNumber;
  static int lbScore;
  static bool lbLaunch;
  static bool achLaunch;
  static bool interstitialLaunch;
  static int bannerStatus;
  static int rewardResponse;

  static void LaunchAdInterstitial();
  static void LaunchAdBannerBottom() { bannerStatus = kBannerBottom; }
  static void HideAdBanner() { bannerStatus = kBannerHidden; }
  static void ShowAdBanner() { bannerStatus = kBannerShown; }
  static void DestroyAdBanner() { bannerStatus = kBannerDestroyed; }
  static void LaunchAdBannerTop() { bannerStatus = kBannerTop; }
  static void SubmitScore(int leaderboard, int score) {
    lbNumber = leaderboard;
    lbScore = score;
  }
  static void LaunchLeaderboards() { lbLaunch = true; }
  static void LaunchAchievements() { achLaunch = true; }

  // The scene object resets the mailboxes (the banner status is kept).
  void Awake() override;
};

}  // namespace game
