/*
 * Runs the ads controller against a network that records banners and interstitials instead of
 * showing them. Loading a registered scene adds a handler where its builder asks for one, the
 * surviving AdsHandler::instance requests ads from the network, and the tests read what was
 * recorded. Retries come from a five-second tick, so tests step simulated time a little past the
 * tick they wait for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/RecordingAdNetwork.h"
#include "game/ads/AdRules.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/JCBridge.h"
#include "game/scenes/AdsScene.h"

using namespace engine;
using namespace game;

namespace {

TEST(AdRules, BannerPositionsOfTheSceneData) {
  // Both none and the plain number 7 map to an empty optional, which stands for no banner at all.
  const struct {
    int bannerPos;
    std::optional<AdPosition> expected;
  } cases[] = {
      {AdsHandler::LowerCenter, AdPosition::Bottom}, {AdsHandler::LowerLeft, AdPosition::BottomLeft},
      {AdsHandler::LowerRight, AdPosition::BottomRight}, {AdsHandler::UpperCenter, AdPosition::Top},
      {AdsHandler::UpperLeft, AdPosition::TopLeft},     {AdsHandler::UpperRight, AdPosition::TopRight},
      {AdsHandler::none, std::nullopt},                 {7, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BannerAdPosition(c.bannerPos), c.expected) << c.bannerPos;
}

// Scenes that carry the ads controller as the game's builders do: the race, a menu, and a
// theme added to the race. The first scene's handler is the one that lives on.
class AdsHandlerTest : public ::testing::Test {
 protected:
  AdsHandlerTest() {
    // The engine holds the shared pointer; network is only a plain pointer to the same object,
    // good for as long as the engine member lives.
    network = &static_cast<RecordingAdNetwork&>(
        engine.setService<AdNetwork>(std::make_shared<RecordingAdNetwork>()));
    engine.scenes.Register("GamePlay", [this] {
      AdsHandler* ads = AddAdsHandler();
      // racePos is read while the scene is being built, so a test has to change it before calling
      // Load.
      ads->bannerPos = racePos;
      // The theme joins the race without replacing it, so the handler meets a second scene load
      // during which the banner has to survive.
      engine.scenes.LoadSceneAdditive("ThemeHolder_1");
    });
    engine.scenes.Register("ThemeHolder_1", [] {});
    engine.scenes.Register("MainMenu", [] { AddAdsHandler(); });
  }
  void Load(const std::string& scene) {
    engine.scenes.LoadScene(scene);
    engine.StepFixed();
    engine.StepFixed();
  }
  // Turns seconds into frames at 60 a second, with the half rounding to the nearest frame: 5.5 s
  // gives 330 frames.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<long long>(seconds * 60 + 0.5)); }

  int racePos = AdsHandler::LowerCenter;
  Engine engine;
  RecordingAdNetwork* network = nullptr;
};

TEST_F(AdsHandlerTest, TheBannerShowsInTheRaceOnlyAndTheTickDoesNotBringItBack) {
  Load("GamePlay");
  AdsHandler* ads = AdsHandler::instance;
  ASSERT_NE(ads, nullptr);
  ASSERT_EQ(network->banners.size(), 1u) << "the added theme keeps the race's banner";
  EXPECT_EQ(network->banners[0]->position(), AdPosition::Bottom);
  EXPECT_EQ(network->banners[0]->loads, 1);
  EXPECT_EQ(network->appId, "") << "configuration values are not installed in this test";

  Load("MainMenu");
  EXPECT_EQ(AdsHandler::instance, ads) << "the first handler lives on";
  EXPECT_EQ(network->liveBanners(), 0) << "removed on another scene";
  // Eleven seconds cover two ticks. The banners list keeps removed banners too, so a size still at
  // 1 proves that neither tick made another one on the menu.
  RunSeconds(11);
  EXPECT_EQ(network->banners.size(), 1u);

  Load("GamePlay");
  EXPECT_EQ(network->liveBanners(), 1) << "a new race makes a new one";
  ads->DestroyBannerAd();  // the race finished
  EXPECT_FALSE(ads->showBannerAd);
  RunSeconds(11);
  EXPECT_EQ(network->liveBanners(), 0) << "the finish keeps it away for that race";
}

TEST_F(AdsHandlerTest, NoBannerWithBannerPosNone) {
  racePos = AdsHandler::none;
  Load("GamePlay");
  RunSeconds(11);
  EXPECT_TRUE(network->banners.empty());
}

TEST_F(AdsHandlerTest, ASecondCopyLeavesTheFirstItsBannerAndItsInterstitial) {
  Load("GamePlay");
  AdsHandler* first = AdsHandler::instance;
  // Both objects are kept for comparison, because a count of one alone would not show that an ad
  // had been thrown away and made again.
  const auto banner = first->bannerView;
  const auto interstitial = first->interstitial;
  ASSERT_TRUE(banner && interstitial);
  Load("GamePlay");  // a retry: the new scene's copy goes
  EXPECT_EQ(AdsHandler::instance, first);
  EXPECT_EQ(engine.world.FindObjectsOfType<AdsHandler>().size(), 1u);
  EXPECT_EQ(first->interstitial, interstitial);
  EXPECT_EQ(network->interstitials.size(), 1u);
  EXPECT_EQ(first->bannerView, banner);
  EXPECT_EQ(network->liveBanners(), 1);
}

TEST_F(AdsHandlerTest, AFailingInterstitialIsAskedForAgainEveryFiveSeconds) {
  Load("MainMenu");
  ASSERT_EQ(network->interstitials.size(), 1u);
  network->lastInterstitial()->FinishLoad(false);
  // One tick falls within 5.5 s and two more within the next 10 s, so the count goes from 1 to 2
  // to 4. The test reports a failure only for the first; the later ones get no answer from it and
  // are still replaced.
  RunSeconds(5.5);
  EXPECT_EQ(network->interstitials.size(), 2u);
  RunSeconds(10.0);
  EXPECT_EQ(network->interstitials.size(), 4u) << "without limit";
  EXPECT_EQ(network->lastInterstitial()->loads, 1);

  // Loaded: the ticks leave it; shown and closed: destroyed, and replaced on the next tick.
  network->lastInterstitial()->FinishLoad(true);
  RunSeconds(10.0);
  EXPECT_EQ(network->interstitials.size(), 4u);
  JCBridge::LaunchAdInterstitial();
  RecordingInterstitial* shown = network->lastInterstitial();
  EXPECT_EQ(shown->shows, 1);
  shown->Close();
  EXPECT_TRUE(shown->destroyed);
  // Closing destroys the ad at once, but its successor waits for the tick, hence the fifth entry
  // only after this run.
  RunSeconds(5.5);
  EXPECT_EQ(network->interstitials.size(), 5u);
}

TEST(AdsHandlerAbsent, LaunchAdInterstitialDoesNothing) {
  Engine engine;
  JCBridge::LaunchAdInterstitial();
  // The instance is static, so this also requires that handlers from earlier tests have not left
  // their pointer behind.
  EXPECT_EQ(AdsHandler::instance, nullptr);
  EXPECT_EQ(engine.service<AdNetwork>(), nullptr) << "no network touched";
}

}  // namespace
