/*
 * Follows a rewarded video from the request to the stored unlock. ShowVideoRequest notes what is
 * wanted and who asked, the network plays the video, and its reward event makes the handler write
 * to PlayerPrefs, signal a car through JCBridge::rewardResponse or call the level's button. That
 * signal and isVideoActived are static and outlive an engine, so both fixtures reset them before
 * adding a handler. One fixture ends videos by hand on a recording network; the other runs the
 * local network's card in simulated time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/RecordingAdNetwork.h"
#include "engine/store/Store.h"
#include "engine/ui/UiWorld.h"
#include "game/ads/AdRules.h"
#include "game/ads/CSJSDelegate.h"
#include "game/ads/JCBridge.h"
#include "game/ads/RewardVideoHandler.h"
#include "game/ads/RewardedLevelButton.h"
#include "game/content/ui/HouseAds.h"
#include "game/scenes/AdsScene.h"
#include "game/state/PrefKeys.h"

using namespace engine;
using namespace game;

namespace {

TEST(AdRules, WhatARewardedVideoGrants) {
  using RVH = RewardVideoHandler;
  // The number is appended to a key. For a level the game type picks the key's prefix, so level 7
  // in type 3 stores -1 under HPLevelRank7; a car ignores the game type and stores 1. A level with
  // a game type outside 1 to 4 grants nothing.
  const struct {
    int type, number, gameType;
    std::optional<RewardGrant> expected;
  } cases[] = {
      {RVH::kCarRequest, 4, 0, RewardGrant{"vehicleStatus4", 1}},
      {RVH::kLevelRequest, 7, 1, RewardGrant{"LevelRank7", -1}},
      {RVH::kLevelRequest, 7, 2, RewardGrant{"CheckpointLevelRank7", -1}},
      {RVH::kLevelRequest, 7, 3, RewardGrant{"HPLevelRank7", -1}},
      {RVH::kLevelRequest, 30, 4, RewardGrant{"SCLevelRank30", -1}},
      {RVH::kLevelRequest, 7, 0, std::nullopt},  // "gameType" absent
      {RVH::kLevelRequest, 7, 5, std::nullopt},
      {RVH::kNoRequest, 3, 1, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RewardGrantFor(c.type, c.number, c.gameType), c.expected)
        << c.type << " " << c.number << " " << c.gameType;
}

// A level button as the level screen makes it, as far as the rewarded video sees it.
class StandInLevelButton : public Component, public RewardedLevelButton {
 public:
  // A count rather than a flag, so that a button told twice would be noticed.
  void OnRewaredAdUnlockLevel() override { ++unlocks; }
  int unlocks = 0;
};

// A screen with a rewarded-video handler on the recording network, its video loaded.
class RewardVideoTest : public ::testing::Test {
 protected:
  RewardVideoTest() {
    network = &static_cast<RecordingAdNetwork&>(
        engine.setService<AdNetwork>(std::make_shared<RecordingAdNetwork>()));
    RewardVideoHandler::isVideoActived = RewardVideoHandler::kVideoIdle;
    JCBridge::rewardResponse = JCBridge::kNoReward;
    handler = AddRewardVideoHandler();
    // The handler gets a frame to start and ask for its video before FinishLoad answers that
    // request; the frame after it lets the answer settle, so each test begins with a video ready
    // to show.
    engine.StepFixed();
    video().FinishLoad(true);
    engine.StepFixed();
  }
  RecordingRewardedVideo& video() { return network->rewarded; }
  StandInLevelButton* LevelButton() {
    return GameObject::Create("LevelVideo_7")->AddComponent<StandInLevelButton>();
  }

  Engine engine;
  RecordingAdNetwork* network = nullptr;
  RewardVideoHandler* handler = nullptr;
};

TEST_F(RewardVideoTest, ACarWatchedToTheEndIsOwnedUntilTheShowroomClearsTheSignal) {
  EXPECT_EQ(video().loadUnits.size(), 1u) << "a video is loaded at start";
  EXPECT_TRUE(CSJSDelegate::rewardBasedVideoIsLoaded);
  EXPECT_EQ(CSJSDelegate::RewardVideoHandler_Instance, 1);
  handler->ShowVideoRequest(RewardVideoHandler::kCarRequest, 4, &handler->gameObject());
  EXPECT_EQ(video().shows, 1);
  EXPECT_EQ(RewardVideoHandler::isVideoActived, RewardVideoHandler::kVideoActive);
  EXPECT_EQ(PlayerPrefs::GetInt("vehicleStatus4"), 0) << "nothing before the video's end";
  video().Play(true);
  EXPECT_EQ(PlayerPrefs::GetInt("vehicleStatus4"), 1);
  EXPECT_EQ(JCBridge::rewardResponse, JCBridge::kCarUnlocked);
  EXPECT_EQ(RewardVideoHandler::isVideoActived, RewardVideoHandler::kVideoIdle);
  engine.RunFrames(2);
  EXPECT_EQ(JCBridge::rewardResponse, JCBridge::kCarUnlocked) << "kept for the showroom";
  EXPECT_FALSE(CSJSDelegate::rewardBasedVideoIsLoaded) << "buttons hide until the next load";
  // At 60 frames a second this is 301 frames, one more than the five seconds between retries.
  engine.RunFrames(5 * 60 + 1);
  EXPECT_EQ(video().loadUnits.size(), 2u) << "the next video is asked for within 5 s";
}

TEST_F(RewardVideoTest, ALevelGrantUnlocksTheLevelOfTheStoredGameTypeAndCallsItsButton) {
  // Type 3 runs first and stores a grant; the second pass deletes that key again, so the 0
  // expected there cannot be hidden by a leftover -1. Type 0 is tested by removing the stored key.
  for (int gameType : {3, 0}) {
    SCOPED_TRACE(gameType);
    if (gameType) PlayerPrefs::SetInt(kGameType, gameType);
    else PlayerPrefs::DeleteKey(kGameType);
    PlayerPrefs::DeleteKey("HPLevelRank7");
    // Marks the video as ready by hand, which spares the second pass the wait for the retry tick.
    video().loaded = true;
    StandInLevelButton* button = LevelButton();
    handler->ShowVideoRequest(RewardVideoHandler::kLevelRequest, 7, &button->gameObject());
    video().Play(true);
    EXPECT_EQ(PlayerPrefs::GetInt("HPLevelRank7"), gameType == 3 ? -1 : 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelRank7"));
    EXPECT_EQ(button->unlocks, 1) << "the button is told either way";
  }
}

TEST_F(RewardVideoTest, ASecondRequestTakesTheRewardAndAnEarlyCloseGrantsNothing) {
  PlayerPrefs::SetInt(kGameType, 1);
  StandInLevelButton* button = LevelButton();
  handler->ShowVideoRequest(RewardVideoHandler::kLevelRequest, 7, &button->gameObject());
  // The handler remembers a single request, so this one overwrites the type, the number and the
  // requester of the level request above.
  handler->ShowVideoRequest(RewardVideoHandler::kCarRequest, 6, &handler->gameObject());
  video().Play(false);
  EXPECT_EQ(PlayerPrefs::GetInt("vehicleStatus6"), 0) << "closed before the end";
  EXPECT_EQ(JCBridge::rewardResponse, JCBridge::kNoReward);
  video().loaded = true;
  // The request is made anew after the early close; only this second showing, played to its end,
  // may store the car.
  handler->ShowVideoRequest(RewardVideoHandler::kCarRequest, 6, &handler->gameObject());
  video().Play(true);
  EXPECT_EQ(PlayerPrefs::GetInt("vehicleStatus6"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelRank7"), 0) << "the first request was replaced";
  EXPECT_EQ(button->unlocks, 0);
}

TEST_F(RewardVideoTest, ARequesterOrAHandlerWhoseSceneWentIsSkipped) {
  PlayerPrefs::SetInt(kGameType, 2);
  StandInLevelButton* button = LevelButton();
  handler->ShowVideoRequest(RewardVideoHandler::kLevelRequest, 7, &button->gameObject());
  GameObject::Destroy(&button->gameObject());
  // The frame lets the destruction take effect, so the button is really gone when the reward
  // arrives.
  engine.StepFixed();
  video().Play(true);  // must not reach the destroyed button
  EXPECT_EQ(PlayerPrefs::GetInt("CheckpointLevelRank7"), -1) << "the grant is still stored";

  // The next screen's handler: the old one no longer listens, so a reward pays once.
  GameObject::Destroy(&handler->gameObject());
  RewardVideoHandler* next = AddRewardVideoHandler();
  engine.StepFixed();
  EXPECT_EQ(RewardVideoHandler::instance, next);
  // The network outlives the screens. Had the old handler stayed subscribed, the count would be 2
  // and one video would be paid out twice.
  EXPECT_EQ(video().OnAdRewarded.count(), 1u);
}

TEST_F(RewardVideoTest, TheDesktopGrantsAtOnceOnlyWithItsSwitch) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    ConfigValues values;
    // ParseDefaults returns its error text, so an empty string means the values were read. A
    // failure stops the test before Install, leaving no configuration behind.
    ASSERT_EQ(values.ParseDefaults(on ? R"({"ads.desktopImmediateGrant": true})"
                                      : R"({"ads.desktopImmediateGrant": false})",
                                   "test"),
              "");
    Config::Install(values);
    PlayerPrefs::DeleteKey("vehicleStatus3");
    // No Play call follows, so a stored car can only come from the request itself.
    handler->ShowVideoRequest(RewardVideoHandler::kCarRequest, 3, &handler->gameObject());
    EXPECT_EQ(PlayerPrefs::GetInt("vehicleStatus3"), on ? 1 : 0);
    // Installed values are shared by the whole process and would otherwise reach the tests that
    // run later.
    Config::Clear();
  }
}

// The whole path on the local network with the game's house ads, through the player's taps:
// a car requested, the card closed early, then watched to its end and closed.
class RewardedCardTest : public ::testing::Test {
 protected:
  RewardedCardTest() {
    // These two times set the waits below: 0.6 s is enough for a load of 0.5 s, a close after 5 s
    // comes before the end of the 10 s video, and a further 10 s run reaches it.
    engine.setService<AdNetwork>(std::make_shared<LocalAdNetwork>(
        engine, LocalAdSettings{.loadLatency = 0.5f, .rewardedVideoSeconds = 10.0f},
        MakeHouseAds()));
    RewardVideoHandler::isVideoActived = RewardVideoHandler::kVideoIdle;
    JCBridge::rewardResponse = JCBridge::kNoReward;
    handler = AddRewardVideoHandler();
    RunSeconds(0.6);
  }
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<long long>(seconds * 60 + 0.5)); }
  // Returns false without touching anything when no visible object has that name. The press and
  // the release go into separate frames, so the UI sees a finger go down and then lift.
  bool Tap(const std::string& name) {
    const std::optional<glm::vec2> at = FindVisibleUiObject(name);
    if (!at) return false;
    engine.input().InjectTouch(1, TouchPhase::Began, *at);
    engine.StepFixed();
    engine.input().InjectTouch(1, TouchPhase::Ended, *at);
    engine.StepFixed();
    return true;
  }
  void Request() {
    // A failed ASSERT leaves only this helper; the calling test carries on and fails at its own
    // checks.
    ASSERT_TRUE(CSJSDelegate::rewardBasedVideoIsLoaded);
    handler->ShowVideoRequest(RewardVideoHandler::kCarRequest, 4, &handler->gameObject());
    engine.StepFixed();
  }

  Engine engine;
  RewardVideoHandler* handler = nullptr;
};

TEST_F(RewardedCardTest, UnlockACarByWatchingTheCardToItsEnd) {
  Request();
  ASSERT_TRUE(FindVisibleUiObject("AdRewardClose")) << "closable from its first frame";
  RunSeconds(5);
  EXPECT_TRUE(Tap("AdRewardClose"));
  EXPECT_FALSE(FindVisibleUiObject("AdRewardClose"));
  EXPECT_EQ(PlayerPrefs::GetInt("vehicleStatus4"), 0) << "closed early: no reward";

  // The tick may be up to 5 s away and the load takes 0.5 s, so 5.6 s leaves a small margin.
  RunSeconds(5.6);  // the retry tick loads the next video
  Request();
  RunSeconds(10);
  // The reward is stored when the video's time is up, while the card is still open; the tap below
  // only closes it.
  EXPECT_EQ(PlayerPrefs::GetInt("vehicleStatus4"), 1);
  EXPECT_EQ(JCBridge::rewardResponse, JCBridge::kCarUnlocked);
  EXPECT_TRUE(Tap("AdRewardClose"));
  EXPECT_FALSE(FindVisibleUiObject("AdRewardClose"));
  EXPECT_TRUE(engine.input().gameInputBlocked) << "the lifting finger is not the game's";
  // Tap has already stepped the frame of the release, so this is the first frame without a finger,
  // and the block has to end with it.
  engine.StepFixed();
  EXPECT_FALSE(engine.input().gameInputBlocked);
}

}  // namespace
