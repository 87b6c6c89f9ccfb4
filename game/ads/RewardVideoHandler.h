// The rewarded-video controller of the screens that offer videos (the level screen and the
// showroom): it keeps the network's shared rewarded video loaded, shows it when a screen asks
// with ShowVideoRequest, and when the video has played to its end writes the grant to the
// store and tells the requester (a car: JCBridge::rewardResponse = 5, which the showroom
// polls; a level: OnRewaredAdUnlockLevel on the requesting level button). A video closed
// before its end grants nothing. Each screen carries its own handler; the last one made is
// `instance`, and a handler stops listening to the video when its scene goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class GameObject;
class RewardBasedVideoAd;
struct Reward;
}  // namespace engine

namespace game {

class RewardVideoHandler : public engine::Component {
 public:
  // requestType values.
  static constexpr int kNoRequest = 0;
  static constexpr int kLevelRequest = 1;
  static constexpr int kCarRequest = 2;
  // isVideoActived values: a video loaded, opening or playing blocks new loads.
  static constexpr int kVideoIdle = 0;
  static constexpr int kVideoActive = 1;

  static engine::RewardBasedVideoAd* rewardBasedVideo;  // the network's shared video
  static RewardVideoHandler* instance;                  // the handler made last
  static int requestType;
  static int requestNumber;  // the level or car asked for
  // The requester's object; a requester whose scene has gone reads empty and is skipped.
  static engine::Ref<engine::GameObject> requestedObjRef;
  static int isVideoActived;

  float _time = 0.0f;
  float ADS_INVOKE_TIME = 5.0f;  // seconds between load retries
  std::string rewardVideoId;

  // The one entry point for a reward: type 1 unlocks level reqNum of the stored game type
  // (reqReference: the level button's object), type 2 car reqNum (reqReference: the calling
  // button's object, only kept). A newer request replaces an earlier one that has not paid.
  void ShowVideoRequest(int type, int reqNum, engine::GameObject* reqReference);
  // Shows the loaded video, or starts a load when none is loaded.
  void ShowRewardVideo();
  // Starts a load unless a video is loaded or one is under way.
  void RequestRewardedVideo();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const engine::Reward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Writes the pending request's unlock and tells its requester.
  void Grant();

  std::vector<std::function<void()>> unsubscribe_;  // one per event handler attached
  engine::SceneSingleton<RewardVideoHandler> instanceSlot_{instance};
};

}  // namespace game
