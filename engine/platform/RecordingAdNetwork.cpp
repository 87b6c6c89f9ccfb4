#include "engine/platform/RecordingAdNetwork.h"

#include <algorithm>

namespace engine {

void RecordingInterstitial::FinishLoad(bool filled) {
  loaded = filled;
  if (filled)
    OnAdLoaded.Raise();
  else
    OnAdFailedToLoad.Raise("No fill");
}

void RecordingRewardedVideo::FinishLoad(bool filled) {
  loaded = filled;
  if (filled)
    OnAdLoaded.Raise();
  else
    OnAdFailedToLoad.Raise("No fill");
}

void RecordingRewardedVideo::Play(bool toTheEnd) {
  loaded = false;
  OnAdOpening.Raise();
  OnAdStarted.Raise();
  if (toTheEnd) OnAdRewarded.Raise(Reward{"coins", 1.0});
  OnAdClosed.Raise();
}

std::shared_ptr<BannerView> RecordingAdNetwork::CreateBanner(const std::string& adUnitId,
                                                             AdSize size, AdPosition position) {
  banners.push_back(std::make_shared<RecordingBanner>(adUnitId, size, position));
  return banners.back();
}

std::shared_ptr<InterstitialAd> RecordingAdNetwork::CreateInterstitial(
    const std::string& adUnitId) {
  interstitials.push_back(std::make_shared<RecordingInterstitial>(adUnitId));
  return interstitials.back();
}

int RecordingAdNetwork::liveBanners() const {
  return static_cast<int>(std::count_if(banners.begin(), banners.end(),
                                        [](const auto& banner) { return !banner->destroyed; }));
}

int RecordingAdNetwork::interstitialShows() const {
  int shows = 0;
  for (const auto& ad : interstitials) shows += ad->shows;
  return shows;
}

}  // namespace engine
