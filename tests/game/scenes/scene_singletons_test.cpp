/*
 * Checks that the static pointers to the race's single objects follow those objects through scene
 * loads. LoadRace brings up the race with a small scene of label pieces beside it, and
 * ExpectAllLive compares each static with the one object of its type found in the world. The test
 * loads the race twice, then an empty scene, and last empties the world, so both the replacing and
 * the clearing of the statics are seen. The sound bank is the exception: it must stay the same
 * object until the world is emptied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/actors/CrashedAlert.h"
#include "game/actors/Player.h"
#include "game/menus/ThemeHolder.h"
#include "game/race/ButtonResponderPause.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/scenes/Scenes.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "game/widgets/ZelBarUpdater.h"
#include "game/widgets/ZellabelInstantiater.h"

using namespace engine;
using namespace game;

namespace {

// The race with, added to it, the showroom's label pieces (a scene of their own here), then
// a scene with none of them.
class SceneSingletonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RegisterScenes(engine.scenes, std::string(SKIDWAVE_SOURCE_DIR) + "/data", error))
        << error;
    engine.scenes.Register("Labels", [] {
      GameObject::Create("LabelTemplates")->AddComponent<ZellabelInstantiater>();
      GameObject::Create("Bar")->AddComponent<ZelBarUpdater>();
    });
    // The builder creates nothing, so after this load only what outlives a scene change is left.
    engine.scenes.Register("Empty", [] {});
    PlayerPrefs::SetInt(kGameType, kGameTypeRally);
    // The race takes its level from the store, so the choice is written before any load.
    PlayerPrefs::SetInt(kSelectedLevel, 3);
  }

  void LoadRace() {
    // The plain load replaces what is there, which the second call of this helper relies on; the
    // labels are then added beside the race.
    engine.scenes.LoadScene("GamePlay");
    engine.scenes.LoadSceneAdditive("Labels");
    engine.RunFrames(3);  // the bar registers at its start
    ASSERT_EQ(engine.exitCode, 0) << engine.failure;
  }

  // The static names the one live object of its type.
  template <class T>
  void ExpectLive(T* agent, const char* what) {
    const std::vector<T*> live = engine.world.FindObjectsOfType<T>();
    // The count is asserted first because live[0] needs an element. A count of 2 would mean that
    // an old copy outlived a reload.
    ASSERT_EQ(live.size(), 1u) << what;
    EXPECT_EQ(agent, live[0]) << what;
  }
  void ExpectAllLive() {
    ExpectLive(GamePlay::agent, "GamePlay::agent");
    ExpectLive(GamePlay::player, "GamePlay::player");
    ExpectLive(MapManager::agent, "MapManager::agent");
    ExpectLive(ThemeHolder::agent, "ThemeHolder::agent");
    ExpectLive(CrashedAlert::agent, "CrashedAlert::agent");
    ExpectLive(ButtonResponderPause::agent, "ButtonResponderPause::agent");
    ExpectLive(SoundBase::Instance, "SoundBase::Instance");
    ExpectLive(ZelBarUpdater::agent, "ZelBarUpdater::agent");
    ExpectLive(ZellabelInstantiater::instance, "ZellabelInstantiater::instance");
  }

  Engine engine;
};

TEST_F(SceneSingletonsTest, PointAtTheLiveObjectsAndAreClearedWithTheirScene) {
  LoadRace();
  ExpectAllLive();

  // A restart builds everything anew; the sound bank lives on and its new copy removes itself.
  Ref<GamePlay> oldRace(GamePlay::agent);
  Ref<Player> oldCar(GamePlay::player);
  Ref<MapManager> oldMap(MapManager::agent);
  Ref<CrashedAlert> oldAlert(CrashedAlert::agent);
  Ref<ZelBarUpdater> oldBar(ZelBarUpdater::agent);
  Ref<SoundBase> bank(SoundBase::Instance);
  LoadRace();
  // Each Ref reads as false once its object is destroyed, so one survivor among the five makes the
  // condition true and fails the check. A raw pointer could not tell, since it keeps its value
  // after the object is gone.
  EXPECT_FALSE(oldRace || oldCar || oldMap || oldAlert || oldBar) << "the old race is gone";
  ExpectAllLive();
  EXPECT_EQ(SoundBase::Instance, bank.get());

  engine.scenes.LoadScene("Empty");
  engine.RunFrames(2);
  EXPECT_EQ(GamePlay::agent, nullptr);
  EXPECT_EQ(GamePlay::player, nullptr);
  EXPECT_EQ(MapManager::agent, nullptr);
  EXPECT_EQ(ThemeHolder::agent, nullptr);
  EXPECT_EQ(CrashedAlert::agent, nullptr);
  EXPECT_EQ(ButtonResponderPause::agent, nullptr);
  EXPECT_EQ(ZelBarUpdater::agent, nullptr);
  EXPECT_EQ(ZellabelInstantiater::instance, nullptr);
  EXPECT_EQ(SoundBase::Instance, bank.get()) << "the bank survives scene loads";

  // Emptying the world takes the bank too, and its static must then be null rather than name a
  // destroyed object.
  engine.world.DestroyAll();
  EXPECT_EQ(SoundBase::Instance, nullptr);
}

}  // namespace
