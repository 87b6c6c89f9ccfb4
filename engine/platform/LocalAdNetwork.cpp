/*
 * Plays ad loads and full-screen ads against the engine's clock. An ad object queues a Load with
 * the network; the per-frame hook counts it down, decides whether it is filled and calls back into
 * the ad, which raises its events. Showing hands a FullScreen to the network, which holds one at a
 * time, blocks the game's input and later calls back for the reward and the close. Banners and
 * interstitials are called back through weak pointers, so a result for a dropped ad is ignored;
 * they hold the network by reference, so it must outlive their use of it.
 */
#include "engine/platform/LocalAdNetwork.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr char kNoFill[] = "No fill";
// A wait is over on the first frame at or after its end, despite float steps.
constexpr float kTimeSlack = 1e-4f;

void Keep(const HouseAdView& view) {
  if (GameObject* root = view.root.get()) GameObject::DontDestroyOnLoad(root);
}
void TakeDown(const HouseAdView& view) {
  if (GameObject* root = view.root.get()) GameObject::Destroy(root);
}
}  // namespace

struct LocalAdNetwork::Load {
  float secondsLeft = 0.0f;
  std::function<void(bool filled)> done;
};

// An interstitial sets closeAfter and leaves length at 0; a rewarded video does the reverse, so
// its close button is there from the start and only it can reach the reward.
struct LocalAdNetwork::FullScreen {
  float closeAfter = 0.0f;  // seconds before the close button is offered
  float length = 0.0f;      // a rewarded video's length; 0 for an interstitial
  float elapsed = 0.0f;
  bool closeOffered = false;
  bool rewardPaid = false;
  HouseAdView view;
  std::function<void()> onReward;
  std::function<void()> onClosed;
};

namespace {

class LocalBanner final : public BannerView, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(LocalAdNetwork& network, const std::string& unit, AdSize size, AdPosition position)
      : BannerView(unit, size, position), network_(network) {}
  ~LocalBanner() override { TakeDown(view_); }

  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    auto load = std::make_shared<LocalAdNetwork::Load>();
    load->secondsLeft = network_.settings().loadLatency;
    // The pending load must not keep the banner alive: if the game drops it first, lock() gives
    // null and the result is ignored.
    load->done = [weak = weak_from_this()](bool filled) {
      auto self = weak.lock();
      if (self) self->Loaded(filled);
    };
    network_.StartLoad(std::move(load));
  }
  void Destroy() override {
    destroyed_ = true;
    TakeDown(view_);
    // Clearing the view makes shown() false at once and leaves the destructor nothing to take
    // down.
    view_ = {};
  }
  bool shown() const { return static_cast<bool>(view_.root); }

 private:
  void Loaded(bool filled) {
    if (destroyed_) return;
    if (!filled) {
      OnAdFailedToLoad.Raise(kNoFill);
      return;
    }
    // A banner loaded again keeps the view it has, so repeated loads do not stack strips; the
    // rectangle is measured only when the view is built.
    if (!view_.root && network_.artist()) {
      view_ = network_.artist()->Banner(
          position(), BannerScreenRect(position(), {Screen::width(), Screen::height()}));
      Keep(view_);
    }
    OnAdLoaded.Raise();
  }

  LocalAdNetwork& network_;
  HouseAdView view_;
  bool destroyed_ = false;
};

class LocalInterstitial final : public InterstitialAd,
                                public std::enable_shared_from_this<LocalInterstitial> {
 public:
  LocalInterstitial(LocalAdNetwork& network, const std::string& unit)
      : InterstitialAd(unit), network_(network) {}

  void LoadAd(const AdRequest&) override {
    // One load at a time, and none while an ad is waiting to be shown. A failed load clears
    // loading_, so the game may ask again.
    if (destroyed_ || loading_ || loaded_) return;
    loading_ = true;
    auto load = std::make_shared<LocalAdNetwork::Load>();
    load->secondsLeft = network_.settings().loadLatency;
    load->done = [weak = weak_from_this()](bool filled) {
      auto self = weak.lock();
      if (!self || self->destroyed_) return;
      // The flags change before the events are raised, so a handler can call Show() after a fill
      // or LoadAd() after a failure.
      self->loading_ = false;
      self->loaded_ = filled;
      if (filled)
        self->OnAdLoaded.Raise();
      else
        self->OnAdFailedToLoad.Raise(kNoFill);
    };
    network_.StartLoad(std::move(load));
  }
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override {
    if (!IsLoaded()) {
      Log("local ads: interstitial ", adUnitId(), " is not ready; nothing shown");
      return;
    }
    auto shown = std::make_shared<LocalAdNetwork::FullScreen>();
    shown->closeAfter = network_.settings().interstitialCloseDelay;
    if (HouseAdArtist* artist = network_.artist()) shown->view = artist->Interstitial();
    // After Destroy() or the last release of the ad, closing it still removes the view but raises
    // no event.
    shown->onClosed = [weak = weak_from_this()] {
      auto self = weak.lock();
      if (self && !self->destroyed_) self->OnAdClosed.Raise();
    };
    // When another ad covers the screen the fill is not spent: loaded_ stays true and Show() can
    // be tried later.
    if (!network_.BeginFullScreen(shown)) return;
    loaded_ = false;  // an interstitial is shown once
    OnAdOpening.Raise();
  }
  void Destroy() override {
    destroyed_ = true;
    loaded_ = false;
  }

 private:
  LocalAdNetwork& network_;
  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
};

class LocalRewardedVideo final : public RewardBasedVideoAd {
 public:
  explicit LocalRewardedVideo(LocalAdNetwork& network) : network_(network) {}

  void LoadAd(const AdRequest&, const std::string& adUnitId) override {
    if (loading_ || loaded_) return;
    loading_ = true;
    unit_ = adUnitId;
    auto load = std::make_shared<LocalAdNetwork::Load>();
    load->secondsLeft = network_.settings().loadLatency;
    // The video object lives as long as the network, which owns the pending loads.
    load->done = [this](bool filled) {
      loading_ = false;
      loaded_ = filled;
      if (filled)
        OnAdLoaded.Raise();
      else
        OnAdFailedToLoad.Raise(kNoFill);
    };
    network_.StartLoad(std::move(load));
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (!loaded_) {
      Log("local ads: no rewarded video is loaded; nothing shown");
      return;
    }
    const float length = network_.settings().rewardedVideoSeconds;
    auto shown = std::make_shared<LocalAdNetwork::FullScreen>();
    shown->length = length;
    if (HouseAdArtist* artist = network_.artist()) shown->view = artist->RewardedCard(length);
    shown->onReward = [this] { OnAdRewarded.Raise(Reward{"coins", 1.0}); };
    shown->onClosed = [this] { OnAdClosed.Raise(); };
    if (!network_.BeginFullScreen(shown)) return;
    // Spent before the events are raised, so their handlers can already load the next video.
    loaded_ = false;
    Log("local ads: rewarded video ", unit_, " plays for ", length, " s");
    OnAdOpening.Raise();
    OnAdStarted.Raise();
  }

 private:
  LocalAdNetwork& network_;
  std::string unit_;
  bool loading_ = false;
  bool loaded_ = false;
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, LocalAdSettings settings,
                               std::shared_ptr<HouseAdArtist> artist)
    : engine_(engine),
      settings_(settings),
      artist_(std::move(artist)),
      fill_(settings.seed),
      rewarded_(std::make_unique<LocalRewardedVideo>(*this)) {
  // Results arrive in the network phase, like web replies: this frame's Update sees them.
  hook_ = engine_.AddFrameHook(FramePhase::Network, [this] { Frame(); });
}

LocalAdNetwork::~LocalAdNetwork() {
  // engine_ is touched only while it is still the current engine; at shutdown it may already be
  // gone.
  if (Engine::TryGet() == &engine_) engine_.RemoveFrameHook(hook_);
}

void LocalAdNetwork::Initialize(const std::string& appId) {
  Log("local ads: initialised for ", appId, " (fill ", settings_.fillRate, ", latency ",
      settings_.loadLatency, " s)");
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
  auto banner = std::make_shared<LocalBanner>(*this, adUnitId, size, position);
  // Dropped banners are swept out here, so the list does not grow with every banner ever made.
  std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& adUnitId) {
  return std::make_shared<LocalInterstitial>(*this, adUnitId);
}

RewardBasedVideoAd& LocalAdNetwork::rewardBasedVideo() { return *rewarded_; }

int LocalAdNetwork::bannersShown() const {
  return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](const auto& weak) {
    auto banner = weak.lock();
    return banner && static_cast<const LocalBanner&>(*banner).shown();
  }));
}

void LocalAdNetwork::StartLoad(std::shared_ptr<Load> load) { loads_.push_back(std::move(load)); }

bool LocalAdNetwork::BeginFullScreen(std::shared_ptr<FullScreen> shown) {
  if (shown_) {
    Log("local ads: an ad already covers the screen; nothing more shown");
    // The artist has already built the refused ad, so its view is destroyed here.
    TakeDown(shown->view);
    return false;
  }
  shown_ = std::move(shown);
  Keep(shown_->view);
  // With a delay of 0 the button is offered at once; with 2 s it starts hidden and TickFullScreen
  // reveals it.
  shown_->closeOffered = shown_->closeAfter <= 0.0f;
  if (GameObject* close = shown_->view.close.get()) close->SetActive(shown_->closeOffered);
  engine_.input().gameInputBlocked = true;
  return true;
}

bool LocalAdNetwork::showingFullScreen() const { return static_cast<bool>(shown_); }

bool LocalAdNetwork::CloseShownAd() {
  if (!shown_ || !shown_->closeOffered) return false;
  EndFullScreen();
  return true;
}

void LocalAdNetwork::EndFullScreen() {
  // The slot is emptied before onClosed runs, so its handler can show another ad right away; the
  // local pointer keeps the record alive during the call.
  const std::shared_ptr<FullScreen> ended = std::move(shown_);
  shown_.reset();
  TakeDown(ended->view);
  if (ended->onClosed) ended->onClosed();
}

void LocalAdNetwork::Frame() {
  const auto dt = static_cast<float>(engine_.clock.unscaledDeltaTime);
  // Loads go first: an ad shown from a load's event counts this frame's dt as already played.
  TickLoads(dt);
  TickFullScreen(dt);
  // The press that closed an ad is not handed to the game underneath when it is lifted.
  InputState& input = engine_.input();
  input.gameInputBlocked =
      shown_ || (input.gameInputBlocked && (input.touchCount() > 0 || input.GetMouseButton(0)));
}

void LocalAdNetwork::TickLoads(float dt) {
  // Due loads are set aside and removed before any callback runs, since a callback may add to
  // loads_ and upset the loop. With a latency of 0.5 s and steps of 0.1 s a load is due on its
  // fifth tick, even if rounding leaves a tiny remainder.
  std::vector<std::shared_ptr<Load>> due;
  for (const auto& load : loads_) {
    load->secondsLeft -= dt;
    if (load->secondsLeft <= kTimeSlack) due.push_back(load);
  }
  std::erase_if(loads_, [](const auto& load) { return load->secondsLeft <= kTimeSlack; });
  // A result may start new loads; they wait for the next frame.
  for (const auto& load : due) {
    // Rates of 0 and 1 are settled without a draw, so they do not advance the generator. At a rate
    // of 0.25 a draw of 0.2 fills and one of 0.25 does not.
    const bool filled = settings_.fillRate >= 1.0f ||
                        (settings_.fillRate > 0.0f && fill_.value() < settings_.fillRate);
    load->done(filled);
  }
}

void LocalAdNetwork::TickFullScreen(float dt) {
  if (!shown_) return;
  FullScreen& shown = *shown_;
  shown.elapsed += dt;
  if (!shown.closeOffered && shown.elapsed + kTimeSlack >= shown.closeAfter) {
    shown.closeOffered = true;
    if (GameObject* close = shown.view.close.get()) close->SetActive(true);
  }
  if (shown.length > 0.0f && !shown.rewardPaid) {
    const bool ended = shown.elapsed + kTimeSlack >= shown.length;
    // The countdown runs until the reward is paid, so its last call passes exactly 0. A 10 s video
    // at 9.5 s passes 0.5.
    if (artist_) artist_->Countdown(shown.view, ended ? 0.0f : shown.length - shown.elapsed);
    if (ended) {
      shown.rewardPaid = true;
      if (shown.onReward) shown.onReward();
    }
  }
  // The reward handler may have closed this ad, so shown_ is tested again instead of using the
  // reference.
  if (shown_ && shown_->closeOffered && TappedClose()) EndFullScreen();
}

bool LocalAdNetwork::TappedClose() const {
  const GameObject* close = shown_->view.close.get();
  if (!close || !close->activeInHierarchy()) return false;
  const auto* rect = close->GetComponent<RectTransform>();
  if (!rect) return false;
  // A tap lands where the finger or the mouse button is lifted.
  const InputState& input = engine_.input();
  for (const Touch& touch : input.touches())
    if (touch.phase == TouchPhase::Ended && rect->ContainsScreenPoint(touch.position)) return true;
  return input.GetMouseButtonUp(0) && rect->ContainsScreenPoint(input.mousePosition());
}

}  // namespace engine
