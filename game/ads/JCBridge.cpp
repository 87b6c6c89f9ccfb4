/*
 * The mailbox values are statics, so they outlast a scene until a bridge object's Awake clears
 * them; only the interstitial request acts at once.
 */
#include "game/ads/JCBridge.h"

#include "engine/core/Log.h"
#include "game/ads/AdsHandler.h"

namespace game {

using namespace engine;

int JCBridge::lbNumber = 0;
int JCBridge::lbScore = 0;
bool JCBridge::lbLaunch = false;
bool JCBridge::achLaunch = false;
bool JCBridge::interstitialLaunch = false;
int JCBridge::bannerStatus = 0;
int JCBridge::rewardResponse = 0;

void JCBridge::LaunchAdInterstitial() {
  engine::Log("JCBridge LaunchAdInterstitial");
  if (AdsHandler* ads = AdsHandler::instance) ads->ShowInstertialAd();
}

void JCBridge::Awake() {
  lbNumber = 0;
  lbScore = 0;
  // Drops just the notice of a granted car; the unlock itself is in PlayerPrefs.
  rewardResponse = kNoReward;
  lbLaunch = false;
  achLaunch = false;
  interstitialLaunch = false;
}

}  // namespace game
