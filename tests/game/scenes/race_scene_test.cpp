/*
 * Builds race scenes for real and checks what they leave behind: the static agents, a single map,
 * a road whose lap is a multiple of 400, and the chosen level. A second test registers a scene
 * that holds only the race controller and checks that the run stops with an error when the level
 * has no theme scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/menus/ThemeHolder.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

// Every level's race scene builds with its own map and theme and lays a road of whole laps.
TEST(RaceSceneTest, EveryLevelBuildsItsMapThemeAndRoad) {
  for (int level = 1; level <= 30; ++level) {
    test_support::RaceTestScene scene;
    // 1 + level % 4 cycles through the game types: level 1 runs as type 2, level 3 as type 4,
    // level 4 as type 1. Each level is thus tried with one type only.
    ASSERT_TRUE(scene.LoadGamePlay(1 + level % 4, level));
    Engine& engine = scene.engine;
    engine.RunFrames(10);
    EXPECT_EQ(engine.exitCode, 0) << engine.failure;
    EXPECT_TRUE(engine.scenes.IsLoaded("ThemeHolder_" + std::to_string(level)));
    ASSERT_NE(GamePlay::agent, nullptr);
    ASSERT_NE(MapManager::agent, nullptr) << "level " << level;
    ASSERT_NE(ThemeHolder::agent, nullptr);
    EXPECT_EQ(engine.world.FindObjectsOfType<MapManager>().size(), 1u) << "one map survives";
    EXPECT_GT(GamePlay::agent->lapLength, 0);
    EXPECT_EQ(GamePlay::agent->lapLength % 400, 0);
    EXPECT_NE(GamePlay::agent->road_111(), nullptr);
    EXPECT_EQ(GamePlay::agent->currentLevel, level);
  }
}

TEST(RaceSceneTest, MissingThemeSceneStopsTheRun) {
  Engine engine;
  // No theme scene is registered on this engine, so the controller's search for level 7's theme
  // must fail.
  engine.scenes.Register("GamePlayAlone", [] {
    GameObject::Create("RaceCamera")->AddComponent<GamePlay>();
  });
  PlayerPrefs::SetInt(kSelectedLevel, 7);
  engine.scenes.LoadSceneNow("GamePlayAlone");
  EXPECT_EQ(engine.exitCode, 2);
  EXPECT_EQ(engine.failure, "race: there is no theme scene 'ThemeHolder_7' for level 7");
}

}  // namespace
