#include "game/ads/JCBridge.h"

#include "engine/core/Log.h"

namespace game {

using namespace engine;

int JCBridge::lbNumber = 0;
int JCBridge::lbScore = 0;
bool JCBridge::lbLaunch = false;
bool JCBridge::achLaunch = false;
bool JCBridge::interstitialLaunch = false;
int JCBridge::bannerStatus = 0;
int JCBridge::rewardResponse = 0;
std::vector<std::function<void()>> JCBridge::OnLaunchAdInterstitial{[] {}};

void JCBridge::LaunchAdInterstitial() {
  engine::Log("JCBridge LaunchAdInterstitial");
  const auto handlers = OnLaunchAdInterstitial;
  for (const auto& handler : handlers) handler();
}

void JCBridge::Awake() {
  lbNumber = 0;
  lbScore = 0;
  rewardResponse = 0;
  lbLaunch = false;
  achLaunch = false;
  interstitialLaunch = false;
}

}  // namespace game
