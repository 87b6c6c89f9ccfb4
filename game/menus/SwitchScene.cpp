/*
 * Loads scenes by name for a screen's buttons; the next-level step goes to the results' agent
 * instead, and without an agent that press does nothing.
 */
#include "game/menus/SwitchScene.h"

#include "engine/core/Engine.h"
#include "game/results/RaceCompletedStats.h"

namespace game {

using namespace engine;

void SwitchScene::GoToMainMenu() {
  Engine::Get().scenes.LoadScene("MainMenu");
}

void SwitchScene::GoToLevelSelection() {
  Engine::Get().scenes.LoadScene("LevelSelection");
}

void SwitchScene::GoToNextLevel() {
  if (RaceCompletedStats::agent) RaceCompletedStats::agent->respondToNextButton();
}

void SwitchScene::GoToVehicleSelection() {
  Engine::Get().scenes.LoadScene("VehicleSelection");
}

}  // namespace game
