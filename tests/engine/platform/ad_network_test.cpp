/*
 * Tests banner placement and the local ad network with simulated time, so latencies and close
 * delays pass in frames and not in real seconds. The fixture owns the engine, Install puts a
 * network with the wanted settings into it, and RunSeconds moves the clock between a request and
 * its callbacks. An ad goes through load, show and close in that order, and the tests look just
 * before and just after each time limit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdNetwork.h"

using namespace engine;

namespace {

// The height is a twentieth of the screen's, so 768 gives 38, and at least 32: a 320 pixel screen
// would give 16. y counts from the bottom edge, which puts a top banner at 1080 - 54 = 1026.
// Corner positions still take the full width.
TEST(SmartBanner, SpansTheWidthAtTheChosenEdge) {
  const struct {
    AdPosition position;
    glm::ivec2 screen;
    Rect expected;
  } cases[] = {
      {AdPosition::Bottom, {1280, 720}, {0, 0, 1280, 36}},
      {AdPosition::BottomLeft, {1024, 768}, {0, 0, 1024, 38}},
      {AdPosition::Top, {2340, 1080}, {0, 1026, 2340, 54}},
      {AdPosition::TopRight, {480, 320}, {0, 288, 480, 32}},  // never below 32 pixels
  };
  for (const auto& c : cases)
    EXPECT_EQ(BannerScreenRect(c.position, c.screen), c.expected) << AdPositionName(c.position);
}

// The local network without pictures, on the fixed step.
class LocalAdNetworkTest : public ::testing::Test {
 protected:
  // The local shared pointer ends with this call, so the returned reference relies on the engine
  // holding the service.
  LocalAdNetwork& Install(LocalAdSettings settings = {}) {
    auto network = std::make_shared<LocalAdNetwork>(engine, settings);
    engine.setService<AdNetwork>(network);
    return *network;
  }
  // Sixty frames make a second. Adding 0.5 before the cast rounds to the nearest frame, so a
  // product that lands just under a whole number does not lose one.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<long long>(seconds * 60 + 0.5)); }

  Engine engine;
};

TEST_F(LocalAdNetworkTest, LoadsAnswerAfterTheLatencyFilledOrNot) {
  for (float fill : {1.0f, 0.0f}) {
    SCOPED_TRACE(fill);
    LocalAdNetwork& network = Install({.fillRate = fill, .loadLatency = 0.5f});
    auto ad = network.CreateInterstitial("unit");
    int loaded = 0;
    std::string failure;
    ad->OnAdLoaded.Add([&] { ++loaded; });
    ad->OnAdFailedToLoad.Add([&](const std::string& m) { failure = m; });
    ad->LoadAd(AdRequest{});
    // 27 frames, short of the 30 that make up the latency; the 6 frames after the first checks
    // carry the clock past it.
    RunSeconds(0.45);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failure, "");
    RunSeconds(0.1);
    EXPECT_EQ(ad->IsLoaded(), fill == 1.0f);
    EXPECT_EQ(loaded, fill == 1.0f ? 1 : 0);
    EXPECT_EQ(failure, fill == 1.0f ? "" : "No fill");
  }
}

TEST_F(LocalAdNetworkTest, AnInterstitialHoldsTheGameUntilClosedAfterItsDelay) {
  LocalAdNetwork& network = Install({.loadLatency = 0.1f, .interstitialCloseDelay = 2.0f});
  auto ad = network.CreateInterstitial("unit");
  int opened = 0, closed = 0;
  ad->OnAdOpening.Add([&] { ++opened; });
  ad->OnAdClosed.Add([&] { ++closed; });
  ad->Show();
  EXPECT_EQ(opened, 0) << "not loaded: nothing shown";
  ad->LoadAd(AdRequest{});
  RunSeconds(0.2);
  ad->Show();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(ad->IsLoaded()) << "shown once";
  // The key goes down while the ad is up and is not injected again, so the last check also shows
  // that the press was held back and not lost.
  engine.input().InjectKey("up", true);
  RunSeconds(1.9);
  EXPECT_FALSE(Input::GetKey("up")) << "the game gets no input under the ad";
  EXPECT_FALSE(network.CloseShownAd()) << "no close button before 2 s";
  RunSeconds(0.2);
  EXPECT_TRUE(network.CloseShownAd());
  EXPECT_EQ(closed, 1);
  // The game sees input again after a step, not at the moment the ad closes.
  engine.StepFixed();
  EXPECT_TRUE(Input::GetKey("up")) << "input back once the ad is gone";
}

TEST_F(LocalAdNetworkTest, ARewardedVideoPaysOnlyWhenPlayedToItsEnd) {
  for (bool toTheEnd : {false, true}) {
    SCOPED_TRACE(toTheEnd);
    LocalAdNetwork& network = Install({.loadLatency = 0.1f, .rewardedVideoSeconds = 10.0f});
    RewardBasedVideoAd& video = network.rewardBasedVideo();
    int rewards = 0, closed = 0;
    video.OnAdRewarded.Add([&](const Reward&) { ++rewards; });
    video.OnAdClosed.Add([&] { ++closed; });
    video.LoadAd(AdRequest{}, "unit");
    RunSeconds(0.2);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    RunSeconds(toTheEnd ? 10.05 : 9.5);
    EXPECT_EQ(rewards, toTheEnd ? 1 : 0);
    EXPECT_TRUE(network.CloseShownAd()) << "closable from the first frame";
    EXPECT_EQ(closed, 1);
    // Checked again after closing, because closing must neither pay for a video cut short at 9.5 s
    // nor pay a second time for a finished one.
    EXPECT_EQ(rewards, toTheEnd ? 1 : 0);
    EXPECT_FALSE(video.IsLoaded()) << "a new video must be loaded";
  }
}

}  // namespace
