// The local advertising network: it stands in for a mobile ad SDK on this machine and fills
// every request from its own house ads. A load finishes after the load latency and is filled
// with the fill-rate chance (otherwise it fails with "No fill"); a loaded banner shows at
// once; a shown interstitial covers the screen and offers its close button after the close
// delay; a shown rewarded video plays for its length, with its close button from the first
// frame: closed before the end it pays nothing, played to the end it raises the reward, then
// waits to be closed. Time runs on the engine's unscaled clock (headless: the fixed step), so
// scripts and tests can watch a video to its end. While a full-screen ad is up the game's
// input is held back (InputState::gameInputBlocked) until the press that closed it is lifted.
//
// What the ads look like is the game's: the network hands each one to a HouseAdArtist, which
// builds it on a canvas of its own and returns its root and its close button. The network
// keeps those objects through scene changes and destroys them when the ad goes. Without an
// artist the ads are not drawn and CloseShownAd() stands for the player's tap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdNetwork.h"

namespace engine {

class Engine;
class GameObject;

struct LocalAdSettings {
  float fillRate = 1.0f;               // chance that a load is filled, 0..1
  float loadLatency = 0.5f;            // seconds from a load request to its result
  float rewardedVideoSeconds = 10.0f;  // length of a rewarded video
  float interstitialCloseDelay = 2.0f; // seconds before an interstitial can be closed
  std::uint64_t seed = 0;              // for the fill draws, apart from the game's generator
};

struct HouseAdView {
  Ref<GameObject> root;   // destroyed when the ad goes
  Ref<GameObject> close;  // tapping it closes the ad; the network shows it when it may be used
};

class HouseAdArtist {
 public:
  virtual ~HouseAdArtist() = default;
  // A strip filling `screenRect` (pixels from the lower left).
  virtual HouseAdView Banner(AdPosition position, const Rect& screenRect) = 0;
  virtual HouseAdView Interstitial() = 0;
  virtual HouseAdView RewardedCard(float seconds) = 0;
  // Every frame while the rewarded card plays; 0 once the reward is earned.
  virtual void Countdown(const HouseAdView& card, float secondsLeft) = 0;
};

class LocalAdNetwork final : public AdNetwork {
 public:
  LocalAdNetwork(Engine& engine, LocalAdSettings settings,
                 std::shared_ptr<HouseAdArtist> artist = nullptr);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void Initialize(const std::string& appId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& rewardBasedVideo() override;

  // The player's tap on the close button of the full-screen ad; false when none is up or
  // its close button is not offered yet.
  bool CloseShownAd();
  bool showingFullScreen() const;
  // Banners on screen now.
  int bannersShown() const;

  const LocalAdSettings& settings() const { return settings_; }

  // The ad objects' side of the network.
  struct Load;
  struct FullScreen;
  void StartLoad(std::shared_ptr<Load> load);
  bool BeginFullScreen(std::shared_ptr<FullScreen> shown);
  HouseAdArtist* artist() const { return artist_.get(); }

 private:
  void Frame();
  void TickLoads(float dt);
  void TickFullScreen(float dt);
  bool TappedClose() const;
  void EndFullScreen();

  Engine& engine_;
  LocalAdSettings settings_;
  std::shared_ptr<HouseAdArtist> artist_;
  RandomGenerator fill_;
  std::vector<std::shared_ptr<Load>> loads_;
  std::shared_ptr<FullScreen> shown_;
  std::unique_ptr<RewardBasedVideoAd> rewarded_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  int hook_ = 0;
};

}  // namespace engine
