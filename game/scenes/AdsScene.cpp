/*
 * Creates the advertising objects: each gets its controller component, whose ids are then filled
 * from the configuration, and the controller is returned to the scene builder.
 */
#include "game/scenes/AdsScene.h"

#include "engine/core/Config.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/JCBridge.h"
#include "game/ads/RewardVideoHandler.h"

namespace game {

using namespace engine;

AdsHandler* AddAdsHandler() {
  GameObject* object = GameObject::Create("AdsHandler");
  auto* ads = object->AddComponent<AdsHandler>();
  ads->adId = Config::GetString("ads.appId");
  ads->instertialAdId = Config::GetString("ads.interstitialUnitId");
  ads->bannerAdId = Config::GetString("ads.bannerUnitId");
  // AddRewardVideoHandler reads the same key, so both controllers work with one rewarded unit.
  ads->rewardVideoId = Config::GetString("ads.rewardedVideoUnitId");
  // Shares the handler's object, so the two live and go together.
  object->AddComponent<JCBridge>();
  return ads;
}

RewardVideoHandler* AddRewardVideoHandler() {
  GameObject* object = GameObject::Create("RewardVideoHandler");
  auto* videos = object->AddComponent<RewardVideoHandler>();
  videos->rewardVideoId = Config::GetString("ads.rewardedVideoUnitId");
  return videos;
}

}  // namespace game
