/*
 * Carries a board past the player by taking the player's forward step off its z each frame, except
 * while the race is paused.
 */
#include "game/actors/SignBoard.h"

#include "engine/core/GameObject.h"
#include "game/actors/Vehicle.h"
#include "game/race/GamePlay.h"
#include "game/race/RaceUpdateOrder.h"

namespace game {

using namespace engine;

void SignBoard::Awake() {
  setExecutionOrder(race_order::kRoadObjects);
}

void SignBoard::Update() {
  GamePlay* race = GamePlay::agent;
  if (race && race->isPaused == 1) return;
  glm::vec3 p = transform().position();
  if (p.z > -50.0f) {
    // The speed is already in units per frame, so no delta time is applied; without a player the
    // board stands still.
    p.z -= GamePlay::player ? GamePlay::player->speed.z : 0.0f;
    transform().setPosition(p);
  } else {
    GameObject::Destroy(&gameObject());
  }
}

}  // namespace game
