// The recording twin of the ad network: it shows nothing and answers nothing by itself. It
// keeps every banner and interstitial made and every call on them and on the rewarded video,
// and tests raise the network's side of things (a load that succeeds or fails, the player
// closing an ad, a video played to its end) through the Finish... and Close... calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdNetwork.h"

namespace engine {

class RecordingBanner final : public BannerView {
 public:
  using BannerView::BannerView;
  void LoadAd(const AdRequest&) override { ++loads; }
  void Destroy() override { destroyed = true; }
  int loads = 0;
  bool destroyed = false;
};

class RecordingInterstitial final : public InterstitialAd {
 public:
  using InterstitialAd::InterstitialAd;
  void LoadAd(const AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded && !destroyed; }
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }

  // The network's answer to the last load.
  void FinishLoad(bool filled);
  // The player closes the shown ad.
  void Close() { OnAdClosed.Raise(); }

  int loads = 0;
  int shows = 0;
  bool loaded = false;
  bool destroyed = false;
};

class RecordingRewardedVideo final : public RewardBasedVideoAd {
 public:
  void LoadAd(const AdRequest&, const std::string& adUnitId) override {
    loadUnits.push_back(adUnitId);
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }

  void FinishLoad(bool filled);
  // The shown video opens and starts; `toTheEnd` plays it to its end (the reward), then the
  // player closes it either way.
  void Play(bool toTheEnd);

  std::vector<std::string> loadUnits;  // one per load request
  int shows = 0;
  bool loaded = false;
};

class RecordingAdNetwork final : public AdNetwork {
 public:
  void Initialize(const std::string& id) override { appId = id; }
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& rewardBasedVideo() override { return rewarded; }

  // Banners not destroyed.
  int liveBanners() const;
  RecordingInterstitial* lastInterstitial() const {
    return interstitials.empty() ? nullptr : interstitials.back().get();
  }
  // Shows asked of every interstitial made.
  int interstitialShows() const;

  std::string appId;
  std::vector<std::shared_ptr<RecordingBanner>> banners;
  std::vector<std::shared_ptr<RecordingInterstitial>> interstitials;
  RecordingRewardedVideo rewarded;
};

}  // namespace engine
