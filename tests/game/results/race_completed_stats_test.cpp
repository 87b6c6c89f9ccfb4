// The results screen in the game's own race scene: what a finish stores, pays and unlocks,
// the phases of the next button, the frozen race and the restart.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/store/Store.h"
#include "game/actors/Player.h"
#include "game/menus/ButtonResponder.h"
#include "game/race/GamePlay.h"
#include "game/results/RaceCompletedStats.h"
#include "game/scenes/ResultsScene.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

class RaceCompletedStatsTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // Loads the race of the level, lets it start, then ends it with the player in `place`.
  void FinishRace(int gameType, int level, int place, int coins = 6) {
    ASSERT_TRUE(LoadGamePlay(gameType, level));
    RunSeconds(1.0);
    race = GamePlay::agent;
    ASSERT_NE(race, nullptr);
    race->raceStatus = GamePlay::kRacing;
    race->coinsCollected = coins;
    race->fuel = 47.0f;
    // The cars ahead of the player decide its place; put them far away.
    std::vector<Vehicle*> cars = race->opponents();
    for (size_t i = 0; i < cars.size(); ++i)
      cars[i]->distance = static_cast<int>(i) < place - 1 ? 1e6f : -1e6f;
    GamePlay::player->reached = Vehicle::kAllLapsDriven;
    RunSeconds(0.1);
    stats = RaceCompletedStats::agent;
    ASSERT_NE(stats, nullptr);
  }
  int Stored(const std::string& key) { return PlayerPrefs::GetInt(key); }

  GamePlay* race = nullptr;
  RaceCompletedStats* stats = nullptr;
};

TEST_F(RaceCompletedStatsTest, AWinStoresTheRankUnlocksTheNextLevelAndPaysTheScore) {
  PlayerPrefs::SetInt(kTotalCoins, 100);
  PlayerPrefs::SetInt("LevelRank4", kRankUnlocked);
  FinishRace(kGameTypeRally, 4, 1);
  EXPECT_EQ(Stored("LevelRank4"), 1);
  EXPECT_EQ(Stored("LevelRank5"), kRankUnlocked);
  EXPECT_EQ(Stored(kFreshLevelUnlocked), 5);
  RunSeconds(14.0);
  ASSERT_EQ(stats->animationFlag, RaceCompletedStats::kDone);
  // 30 for first + 6 coins + 47 / 10 fuel.
  EXPECT_EQ(stats->finalScore, 40);
  EXPECT_EQ(Stored("finalScore4"), 40);
  EXPECT_EQ(Stored(kTotalCoins), 140);
  EXPECT_EQ(Stored("maximumScore4"), 30 + static_cast<int>(race->totalCoins * 0.75f) + 5);
  EXPECT_TRUE(stats->bestStarIcon->gameObject().activeSelf());
  const auto& events = static_cast<RecordingAnalytics*>(engine.service<AnalyticsSink>())->events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "gameType 1LevelCompleted_4");
  // The race stayed frozen while the results ran.
  EXPECT_EQ(race->isPaused, 1);
}

TEST_F(RaceCompletedStatsTest, AWorsePlaceKeepsTheBetterRankAndALostRaceStoresNoRank) {
  PlayerPrefs::SetInt("LevelRank2", 1);
  PlayerPrefs::SetInt("LevelRank3", kRankUnlocked);
  FinishRace(kGameTypeRally, 2, 3);
  EXPECT_EQ(Stored("LevelRank2"), 1);
  EXPECT_EQ(Stored(kFreshLevelUnlocked), 0);
}

TEST_F(RaceCompletedStatsTest, ALostRaceStoresNoRankButPaysItsCoins) {
  PlayerPrefs::SetInt("CheckpointLevelRank6", kRankUnlocked);
  FinishRace(kGameTypeKnockOut, 6, 5, 9);
  RunSeconds(12.0);
  ASSERT_EQ(stats->animationFlag, RaceCompletedStats::kDone);
  EXPECT_EQ(Stored("CheckpointLevelRank6"), kRankUnlocked);
  EXPECT_EQ(Stored("CheckpointLevelRank7"), kRankLocked);
  EXPECT_EQ(Stored(kFreshLevelUnlocked), 0);
  EXPECT_EQ(Stored(kTotalCoins), 9 + 4);
  const auto& events = static_cast<RecordingAnalytics*>(engine.service<AnalyticsSink>())->events();
  EXPECT_EQ(events.back().name, "gameType 2LevelFailed_6");
}

TEST_F(RaceCompletedStatsTest, TheLastLevelLeaves31AndTheNextButtonWaitsForTheStatistics) {
  FinishRace(kGameTypeRally, 30, 2);
  EXPECT_EQ(Stored(kFreshLevelUnlocked), 31);
  EXPECT_EQ(Stored("LevelRank31"), kRankUnlocked);

  RunSeconds(4.5);  // the badge phase is moved on by itself after 3 s
  ASSERT_EQ(stats->animationFlag, RaceCompletedStats::kStatisticsRunning);
  stats->respondToNextButton();
  RunSeconds(0.1);
  EXPECT_EQ(stats->animationFlag, RaceCompletedStats::kStatisticsRunning);
  EXPECT_EQ(engine.scenes.GetActiveScene().name, "GamePlay");

  RunSeconds(12.0);
  ASSERT_EQ(stats->animationFlag, RaceCompletedStats::kDone);
  stats->respondToNextButton();
  RunSeconds(0.1);
  EXPECT_EQ(engine.scenes.GetActiveScene().name, "LevelSelection");
}

TEST_F(RaceCompletedStatsTest, RestartRacesTheSameLevelCarAndGameTypeAgain) {
  PlayerPrefs::SetInt(kSelectedCar, 3);
  FinishRace(kGameTypeSmashAndCrash, 7, 1);
  for (int i = 0; i < 60 && stats->animationFlag != RaceCompletedStats::kDone; ++i) RunSeconds(1.0);
  RunSeconds(1.0);  // the buttons rise
  GameObject* restart = engine.world.Find("MenuButton_3");
  ASSERT_NE(restart, nullptr);
  // A new race may be made where the old one was: it is told apart by when it was made.
  const unsigned long long firstRace = race->creationIndex();
  restart->GetComponent<ButtonResponder>()->respondToButtonClick();
  RunSeconds(0.5);
  ASSERT_NE(GamePlay::agent, nullptr);
  // A new race: made after the finished one (it may sit at its address) and not finished.
  EXPECT_NE(GamePlay::agent->creationIndex(), firstRace);
  ASSERT_NE(GamePlay::agent->raceStatus, GamePlay::kFinished);
  EXPECT_EQ(GamePlay::agent->currentLevel, 7);
  EXPECT_EQ(GamePlay::agent->gameType, kGameTypeSmashAndCrash);
  EXPECT_EQ(Stored(kSelectedCar), 3);
  EXPECT_EQ(GamePlay::agent->raceStatus, GamePlay::kRacing);
}

// Without a race or with a game type outside 1..4 the screen runs and stores nothing.
TEST(RaceCompletedStatsAloneTest, AnUnknownGameTypeShowsTheScreenWithoutStoring) {
  Engine engine;
  engine.scenes.Register("LevelSelection", [] {});
  PlayerPrefs::SetInt(kSelectedLevel, 3);
  Transform* canvas = BuildGameOverCanvas(9);
  canvas->gameObject().SetActive(true);
  engine.RunFrames(60 * 12);
  ASSERT_NE(RaceCompletedStats::agent, nullptr);
  EXPECT_EQ(RaceCompletedStats::agent->animationFlag, RaceCompletedStats::kDone);
  EXPECT_EQ(engine.store().All().size(), 2u);  // selectedLevel and freshLevelUnlocked = 0
  EXPECT_EQ(PlayerPrefs::GetInt(kFreshLevelUnlocked), 0);
}

}  // namespace
