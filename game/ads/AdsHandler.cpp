/*
 * Keeps one interstitial and at most one banner for the whole run. The first object claims the
 * static instance, and its Start initializes the network before asking for the first ad. From then
 * on a timer in Update replaces whatever is missing, while scene loads set showBannerAd, which the
 * timer obeys. Network events return through handlers that first test whether this object still
 * exists.
 */
#include "game/ads/AdsHandler.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdNetwork.h"
#include "game/ads/AdRules.h"

namespace game {

using namespace engine;

AdsHandler* AdsHandler::instance = nullptr;

namespace {
constexpr char kRaceScene[] = "GamePlay";
}

void AdsHandler::Awake() {
  // A duplicate leaves before adding a listener, so its sceneListener_ stays 0 and its OnDestroy
  // has nothing to remove.
  if (!instanceSlot_.ClaimFirst(this)) {
    GameObject::Destroy(&gameObject());
    return;
  }
  GameObject::DontDestroyOnLoad(&gameObject());
  sceneListener_ =
      Engine::Get().scenes.AddLoadedListener([self = Ref<AdsHandler>(this)](const SceneInfo&) {
        if (self) self->OnSceneLoaded();
      });
}

void AdsHandler::Start() {
  // Keeps a duplicate that still gets its Start from initializing the network again.
  if (instance != this) return;
  MobileAds::network().Initialize(adId);
  LaodInstertialAd();
}

void AdsHandler::OnDestroy() {
  if (sceneListener_ != 0) Engine::Get().scenes.RemoveLoadedListener(sceneListener_);
}

void AdsHandler::OnSceneLoaded() {
  // The scene that replaced the last one decides: themes added to the race keep its banner.
  if (Engine::Get().scenes.GetActiveScene().name == kRaceScene) {
    showBannerAd = true;
    CreateBannerAd();
    return;
  }
  showBannerAd = false;
  if (bannerView) {
    bannerView->Destroy();
    // Emptied as well as destroyed, because CreateBannerAd makes a new banner only while this
    // pointer is null.
    bannerView.reset();
  }
}

void AdsHandler::Update() {
  _time += Time::deltaTime();
  if (_time > static_cast<float>(INVOKE_REWARD_AD_TIME)) {
    _time = 0.0f;
    LaodInstertialAd();
    if (showBannerAd) CreateBannerAd();
  }
}

void AdsHandler::CreateBannerAd() {
  // During a race the timer calls this on every tick, and an existing banner ends the call here.
  if (bannerView) return;
  const std::optional<AdPosition> position = BannerAdPosition(bannerPos);
  if (!position) return;
  bannerView = MobileAds::network().CreateBanner(bannerAdId, AdSize::SmartBanner, *position);
  bannerView->LoadAd(AdRequest{});
}

void AdsHandler::DestroyBannerAd() {
  if (!bannerView) return;
  // Without this the next tick would bring the banner straight back.
  showBannerAd = false;
  bannerView->Destroy();
  bannerView.reset();
}

void AdsHandler::LaodInstertialAd() {
  if (interstitial && interstitial->IsLoaded()) return;
  interstitial = MobileAds::network().CreateInterstitial(instertialAdId);
  // Handlers are attached before LoadAd, so an event raised during that call is not missed.
  SubscribeToInterstitalAd();
  interstitial->LoadAd(AdRequest{});
}

void AdsHandler::ShowInstertialAd() {
  if (interstitial) {
    interstitial->Show();
    return;
  }
  Log("AdsHandler: no interstitial to show");
}

void AdsHandler::SubscribeToInterstitalAd() {
  InterstitialAd& ad = *interstitial;
  // The handlers hold a Ref rather than a bare this, since an ad event may arrive after this
  // object is gone.
  const Ref<AdsHandler> self(this);
  ad.OnAdLoaded.Add([self] {
    if (self) self->HandleOnAdLoaded();
  });
  ad.OnAdFailedToLoad.Add([self](const std::string& message) {
    if (self) self->HandleOnAdFailedToLoad(message);
  });
  ad.OnAdOpening.Add([self] {
    if (self) self->HandleOnAdOpened();
  });
  // Only the interstitial that closed is destroyed, never a newer one made meanwhile.
  ad.OnAdClosed.Add([self, closed = &ad] {
    if (self && self->interstitial.get() == closed) self->HandleOnAdClosed();
  });
  ad.OnAdLeavingApplication.Add([self] {
    if (self) self->HandleOnAdLeavingApplication();
  });
}

// Loads, failures, openings and leaving the game need nothing: the reload tick retries.
void AdsHandler::HandleOnAdLoaded() {}
void AdsHandler::HandleOnAdFailedToLoad(const std::string&) {}
void AdsHandler::HandleOnAdOpened() {}
void AdsHandler::HandleOnAdLeavingApplication() {}

void AdsHandler::HandleOnAdClosed() {
  Log("AdsHandler: interstitial closed");
  // The reference stays: the next tick finds it not loaded and replaces it.
  interstitial->Destroy();
}

}  // namespace game
