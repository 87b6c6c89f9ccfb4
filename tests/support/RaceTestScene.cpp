/*
 * Gives race tests two ways in: SetRace leaves the fixture to build its own objects, often with
 * AddRace and AddPlayerCar, while LoadGamePlay loads the full race scene. Both write the game type
 * and level to the preferences first, since the race reads them as it wakes.
 */
#include "tests/support/RaceTestScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/actors/Player.h"
#include "game/content/cars/CarTemplates.h"
#include "game/race/GamePlay.h"
#include "game/scenes/Scenes.h"
#include "game/state/PrefKeys.h"

using namespace engine;
using namespace game;

namespace test_support {

using engine::GameObject;
using engine::PlayerPrefs;

// Stand-in cars are made the player's car by hand, not through the car's own wake-up, so
// nothing else clears the static when they go.
RaceTestScene::~RaceTestScene() { game::GamePlay::player = nullptr; }

void RaceTestScene::SetRace(int gameType, int level) {
  PlayerPrefs::SetInt(game::kGameType, gameType);
  PlayerPrefs::SetInt(game::kSelectedLevel, level);
  const std::string theme = "ThemeHolder_" + std::to_string(level);
  // A scene already registered under the name is kept, so repeated calls for one level are fine.
  if (!engine.scenes.HasScene(theme)) engine.scenes.Register(theme, [] {});
}

::testing::AssertionResult RaceTestScene::LoadGamePlay(int gameType, int level) {
  std::string error;
  if (!game::RegisterScenes(engine.scenes, std::string(SKIDWAVE_SOURCE_DIR) + "/data", error))
    return ::testing::AssertionFailure() << error;
  PlayerPrefs::SetInt(game::kGameType, gameType);
  PlayerPrefs::SetInt(game::kSelectedLevel, level);
  if (!engine.scenes.LoadSceneNow("GamePlay"))
    return ::testing::AssertionFailure() << "the race scene did not load";
  return ::testing::AssertionSuccess();
}

game::GamePlay* RaceTestScene::AddRace() {
  GameObject* arch = GameObject::Create("LapArch");
  auto* race = GameObject::Create("RaceCamera")->AddComponent<game::GamePlay>();
  // Set after AddComponent, which works because the controller's wake-up waits for the caller's
  // build scope to end.
  race->lapArch = &arch->transform();
  return race;
}

game::Player* RaceTestScene::AddPlayerCar(int number, bool police) {
  return engine.world
      .Instantiate(game::PlayerCarTemplate(number, police), {0, 0, 0}, glm::quat(1, 0, 0, 0))
      ->GetComponent<game::Player>();
}

void RaceTestScene::RunSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest frame: 1.01 s is 60.6 frames and runs 61.
  engine.RunFrames(static_cast<long long>(seconds * 60.0 + 0.5));
}

}  // namespace test_support
