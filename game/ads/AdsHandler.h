// The game's banner and interstitial controller: one long-lived object that keeps an
// interstitial loaded so one can cover the screen at any moment (pause, crash, results, asked
// through JCBridge::LaunchAdInterstitial), and shows a banner in the race scene only. The
// first one made survives scene changes; a later copy (every scene that carries one) removes
// itself and leaves the first, its banner and its interstitial untouched.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class BannerView;
class InterstitialAd;
struct SceneInfo;
}  // namespace engine

namespace game {

class AdsHandler : public engine::Component {
 public:
  // bannerPos values: where the banner sits; `none` makes no banner.
  enum BannerPos {
    LowerCenter = 0,
    LowerLeft = 1,
    LowerRight = 2,
    UpperCenter = 3,
    UpperLeft = 4,
    UpperRight = 5,
    none = 6
  };

  static AdsHandler* instance;

  std::string adId;            // the app id handed to the network at start
  std::string instertialAdId;  // ad unit of the interstitial
  std::string bannerAdId;      // ad unit of the banner
  std::string rewardVideoId;   // kept with the others; RewardVideoHandler holds its own
  int bannerPos = LowerCenter;
  int INVOKE_REWARD_AD_TIME = 5;  // seconds between reload ticks
  std::shared_ptr<engine::InterstitialAd> interstitial;
  std::shared_ptr<engine::BannerView> bannerView;
  float _time = 0.0f;
  bool showBannerAd = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CreateBannerAd();
  void DestroyBannerAd();
  // Makes and loads an interstitial unless one has loaded.
  void LaodInstertialAd();
  // Shows the interstitial without asking whether it has loaded (the network shows nothing
  // then).
  void ShowInstertialAd();
  void SubscribeToInterstitalAd();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();

 private:
  // The banner rule, after every scene load: a banner in "GamePlay", none anywhere else.
  void OnSceneLoaded();

  int sceneListener_ = 0;
  engine::SceneSingleton<AdsHandler> instanceSlot_{instance};
};

}  // namespace game
