// The mobile advertising network the game's ads talk to, in the shape of a mobile ad SDK:
// initialise with the app id; banners made for an ad unit at a screen position with the smart
// size, loaded and destroyed; interstitials made for an ad unit, loaded, asked whether they
// have loaded, shown and destroyed, with five events; one shared rewarded-video object,
// loaded for an ad unit and shown, with seven events. Events are raised on the main thread
// (load results in the network phase of the frame), never during another event of the same
// ad.
//
// An engine service: Engine::setService<AdNetwork>(...). The app installs the local network
// (LocalAdNetwork.h), which draws house ads; when none was set, MobileAds::network() installs
// the recording twin (RecordingAdNetwork.h), which shows nothing and lets tests raise events.
//
//   auto ad = MobileAds::network().CreateInterstitial(unitId);
//   ad->OnAdClosed.Add([] { ... });
//   ad->LoadAd(AdRequest{});
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

// An ad request built empty: no keywords, no targeting.
struct AdRequest {};

enum class AdPosition { Bottom, BottomLeft, BottomRight, Top, TopLeft, TopRight };
// The smart banner: the full screen width, a height the network picks from the screen.
enum class AdSize { SmartBanner };

// What a rewarded video pays out when it has played to its end.
struct Reward {
  std::string type;
  double amount = 0.0;
};

// The smart banner's height in pixels: a 20th of the screen height, 32 pixels at least.
int SmartBannerHeight(int screenHeight);
// Where a smart banner sits on a screen of that size, in pixels from the lower left.
Rect BannerScreenRect(AdPosition position, glm::ivec2 screen);
const char* AdPositionName(AdPosition position);

// The handlers of one event of one ad. A handler removed while the event is being raised is
// not called any more.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  // Returns an id for Remove.
  int Add(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Raise(Args... args) const {
    const auto due = handlers_;
    for (const auto& [id, handler] : due)
      if (Has(id)) handler(args...);
  }
  size_t count() const { return handlers_.size(); }

 private:
  bool Has(int id) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [id](const auto& entry) { return entry.first == id; });
  }
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position)
      : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
  virtual ~BannerView() = default;

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;  // the network's message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

  // The banner shows once it has loaded.
  virtual void LoadAd(const AdRequest& request) = 0;
  // Takes the banner off the screen for good.
  virtual void Destroy() = 0;

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
};

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  virtual ~InterstitialAd() = default;

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Covers the screen until the player closes it; an ad that has not loaded shows nothing.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  const std::string& adUnitId() const { return adUnitId_; }

 private:
  std::string adUnitId_;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<const Reward&> OnAdRewarded;  // the video played to its end
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  // The one rewarded-video object of the network, shared by every caller.
  virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
};

// Game-facing view of the engine's ad network; the recording twin when none was set.
struct MobileAds {
  static AdNetwork& network();
};

}  // namespace engine
