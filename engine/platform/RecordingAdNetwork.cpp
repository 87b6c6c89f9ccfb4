/*
 * Lets a test play the network's part: it answers loads, plays videos and counts what was asked,
 * with each event raised inside the call that causes it.
 */
#include "engine/platform/RecordingAdNetwork.h"

#include <algorithm>

namespace engine {

namespace {
template <class Ad>
void AnswerLoad(Ad& ad, bool filled) {
  // Set before the event, so a handler that asks IsLoaded() already gets the new answer.
  ad.loaded = filled;
  if (filled)
    ad.OnAdLoaded.Raise();
  else
    ad.OnAdFailedToLoad.Raise("No fill");
}
}  // namespace

void RecordingInterstitial::FinishLoad(bool filled) { AnswerLoad(*this, filled); }

void RecordingRewardedVideo::FinishLoad(bool filled) { AnswerLoad(*this, filled); }

void RecordingRewardedVideo::Play(bool toTheEnd) {
  // The video is used up first, so a handler may finish a new load during these events without it
  // being cleared at the end.
  loaded = false;
  OnAdOpening.Raise();
  OnAdStarted.Raise();
  if (toTheEnd) OnAdRewarded.Raise(Reward{"coins", 1.0});
  OnAdClosed.Raise();
}

std::shared_ptr<BannerView> RecordingAdNetwork::CreateBanner(const std::string& adUnitId,
                                                             AdSize size, AdPosition position) {
  // The list shares ownership, so a banner the game has dropped can still be inspected.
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
