/*
 * Takes a rewarded video from request to grant. ShowVideoRequest records what is wanted in statics
 * and shows the video; the network's reward event later reaches Grant, which stores the unlock and
 * notifies the asking screen. Meanwhile Update publishes whether a video is ready and asks for a
 * load at intervals. isVideoActived holds those loads back, so every event that ends or fails a
 * video has to return it to idle.
 */
#include "game/ads/RewardVideoHandler.h"

#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "game/ads/AdRules.h"
#include "game/ads/CSJSDelegate.h"
#include "game/ads/JCBridge.h"
#include "game/ads/RewardedLevelButton.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

RewardBasedVideoAd* RewardVideoHandler::rewardBasedVideo = nullptr;
RewardVideoHandler* RewardVideoHandler::instance = nullptr;
int RewardVideoHandler::requestType = RewardVideoHandler::kNoRequest;
int RewardVideoHandler::requestNumber = 0;
Ref<GameObject> RewardVideoHandler::requestedObjRef;
int RewardVideoHandler::isVideoActived = RewardVideoHandler::kVideoIdle;

namespace {

// Adds the handler and returns a function that removes exactly that one by its id. The function
// keeps a reference to the event, so the event must outlive it.
template <class... Args, class F>
std::function<void()> Attach(AdEvent<Args...>& event, F handler) {
  const int id = event.Add(std::move(handler));
  return [&event, id] { event.Remove(id); };
}

}  // namespace

void RewardVideoHandler::Awake() {
  Log("Created");
  instanceSlot_.Claim(this);
  // With no request type Grant stores nothing, so a request left from an earlier handler is not
  // paid out by a later reward.
  requestType = kNoRequest;
  CSJSDelegate::RewardVideoHandler_Instance = 1;
  ADS_INVOKE_TIME = 5.0f;
  // Taken here rather than at Start, so a request made before this handler's first frame
  // never reaches the video of an earlier run.
  rewardBasedVideo = &MobileAds::network().rewardBasedVideo();
}

void RewardVideoHandler::Start() {
  // Needs no null check, because Awake has already set the pointer.
  RewardBasedVideoAd& video = *rewardBasedVideo;
  // Detached again in OnDestroy, so a handler whose scene has gone never grants twice.
  unsubscribe_ = {
      Attach(video.OnAdLoaded, [this] { HandleRewardBasedVideoLoaded(); }),
      Attach(video.OnAdFailedToLoad,
             [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }),
      Attach(video.OnAdOpening, [this] { HandleRewardBasedVideoOpened(); }),
      Attach(video.OnAdStarted, [this] { HandleRewardBasedVideoStarted(); }),
      Attach(video.OnAdRewarded,
             [this](const Reward& reward) { HandleRewardBasedVideoRewarded(reward); }),
      Attach(video.OnAdClosed, [this] { HandleRewardBasedVideoClosed(); }),
      Attach(video.OnAdLeavingApplication, [this] { HandleRewardBasedVideoLeftApplication(); }),
  };
  // Comes after the handlers are attached, so the events of this first load are heard.
  if (instance) instance->RequestRewardedVideo();
}

void RewardVideoHandler::OnDestroy() {
  // The handlers capture a bare this, so they have to be detached before the object goes.
  for (const auto& detach : unsubscribe_) detach();
  unsubscribe_.clear();
}

void RewardVideoHandler::Update() {
  CSJSDelegate::rewardBasedVideoIsLoaded = rewardBasedVideo && rewardBasedVideo->IsLoaded();
  _time += Time::deltaTime();
  if (_time > ADS_INVOKE_TIME) {
    if (instance) instance->RequestRewardedVideo();
    _time = 0.0f;
  }
}

void RewardVideoHandler::RequestRewardedVideo() {
  if (!rewardBasedVideo) return;
  // A video that is loaded, opened or playing blocks a new load; the timer simply asks again
  // later.
  if (rewardBasedVideo->IsLoaded() || isVideoActived != kVideoIdle) return;
  Log("RequestRewardedVideo ", rewardVideoId);
  rewardBasedVideo->LoadAd(AdRequest{}, rewardVideoId);
}

void RewardVideoHandler::ShowRewardVideo() {
  // With nothing ready the call only starts a load. That video is not shown by itself when it
  // arrives; the player has to ask again.
  if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
    RequestRewardedVideo();
    return;
  }
  rewardBasedVideo->Show();
  isVideoActived = kVideoActive;
}

void RewardVideoHandler::ShowVideoRequest(int type, int reqNum, GameObject* reqReference) {
  // Type and number are recorded before the show, because Grant reads them when the reward comes.
  requestType = type;
  requestNumber = reqNum;
  if (instance) instance->ShowRewardVideo();
  // Kept as a Ref so that Grant can tell whether the button still exists.
  requestedObjRef = reqReference;
  // A desktop build cannot show a mobile network's video; with the switch on it grants at
  // once. Off by default: the local network plays a real rewarded video.
  if (!Platform::isMobilePlatform() && Config::GetBool("ads.desktopImmediateGrant")) Grant();
  Log("ShowVideoRequest type ", type, " number ", reqNum);
}

// Pays out the recorded request, whether the reward event or the desktop switch led here. A level
// request for number 4 with stored game type 2 writes kRankUnlocked under RankKey(2, 4); a car
// request for 4 writes 1 under that car's status key and ignores the game type.
void RewardVideoHandler::Grant() {
  const int gameType = PlayerPrefs::GetInt(kGameType, 0);
  if (const std::optional<RewardGrant> grant = RewardGrantFor(requestType, requestNumber, gameType))
    PlayerPrefs::SetInt(grant->key, grant->value);
  if (requestType == kCarRequest) {
    // No direct call is made to the showroom; it learns of the grant by reading this value.
    JCBridge::rewardResponse = JCBridge::kCarUnlocked;
  } else if (requestType == kLevelRequest) {
    GameObject* requester = requestedObjRef.get();
    // The button may have gone with its scene while the video played. The unlock is already stored
    // above, so only the button's own reaction is skipped.
    if (!requester) {
      Log("rewarded level ", requestNumber, ": its button is gone");
      return;
    }
    // The search is by dynamic_cast, so a class derived from RewardedLevelButton is found too;
    // only the first match is told.
    for (const auto& component : requester->components())
      if (auto* button = dynamic_cast<RewardedLevelButton*>(component.get())) {
        button->OnRewaredAdUnlockLevel();
        return;
      }
  }
}

void RewardVideoHandler::HandleRewardBasedVideoLoaded() {
  Log("HandleRewardBasedVideoLoaded");
  // Set although nothing plays yet: from loading onward the video counts as in use, until it is
  // rewarded, closed, left or fails.
  isVideoActived = kVideoActive;
}

void RewardVideoHandler::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log("HandleRewardBasedVideoFailedToLoad ", message);
  // Back to idle, so the next timer tick can try another load.
  isVideoActived = kVideoIdle;
}

void RewardVideoHandler::HandleRewardBasedVideoOpened() {
  Log("HandleRewardBasedVideoOpened");
  isVideoActived = kVideoActive;
}

void RewardVideoHandler::HandleRewardBasedVideoStarted() {
  Log("HandleRewardBasedVideoStarted");
  isVideoActived = kVideoActive;
}

void RewardVideoHandler::HandleRewardBasedVideoRewarded(const Reward& reward) {
  Log("HandleRewardBasedVideoRewarded ", reward.amount, " ", reward.type);
  // The only event that grants; opening, starting and closing merely move the state.
  Grant();
  isVideoActived = kVideoIdle;
}

void RewardVideoHandler::HandleRewardBasedVideoClosed() {
  Log("HandleRewardBasedVideoClosed");
  // A close without a reward ends here with nothing granted, and loading can resume.
  isVideoActived = kVideoIdle;
}

void RewardVideoHandler::HandleRewardBasedVideoLeftApplication() {
  Log("HandleRewardBasedVideoLeftApplication");
  isVideoActived = kVideoIdle;
}

}  // namespace game
