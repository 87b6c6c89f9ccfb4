/*
 * Handles the blades' contact with another car. The Opponent is looked up through the parents of
 * the collider touched; in Smash & Crash the hit then takes health and, at zero, wrecks the car,
 * picks a pop-up by colour and starts the roll. The hit sound follows any contact that passes the
 * first checks, whatever the mode.
 */
#include "game/actors/Blades.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/actors/RollOn.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

void Blades::OnTriggerEnter(Collider& other) {
  GamePlay* race = GamePlay::agent;
  Player* player = GamePlay::player;
  Opponent* opponent = other.gameObject().GetComponentInParent<Opponent>();
  if (!race || !player || race->raceStatus == GamePlay::kFinished || race->winFlag == 1 ||
      !opponent)
    return;

  if (race->gameType == kGameTypeSmashAndCrash && player->isKnockedOut == 0) {
    // A car at 100 is wrecked by one touch; one given 150 would keep 50 and need a second.
    opponent->health -= 100.0f;
    const glm::vec3 at = player->transform().position();
    const glm::vec3 them = opponent->transform().position();
    auto* box = player->gameObject().GetComponent<BoxCollider>();
    // The effect appears on the side facing the other car: with a box 2 wide at x = 0 and the car
    // at x = 3, at x = 1.
    const float halfWidth = box ? box->size.x * 0.5f : 1.0f;
    if (player->dashEffectPrefab)
      Engine::Get().world.Instantiate(
          player->dashEffectPrefab, {at.x + (at.x < them.x ? halfWidth : -halfWidth), 1.0f, at.z},
          glm::quat(1, 0, 0, 0), &player->transform());

    if (opponent->health <= 0.0f) {
      opponent->health = 0.0f;
      opponent->damageCar();
      // A car of another colour is wrecked all the same, but adds nothing to totalDestroyed.
      if (ColorNumber(*opponent) == race->targetColor) {
        race->totalDestroyed += 1;
        race->StartRoutine(race->showSmashedPopUp());
      } else {
        race->StartRoutine(race->showWrongSmashedPopUp());
      }
      if (auto* roll = opponent->GetComponent<RollOn>()) roll->rollAwayFrom(at.x);
    }
  }
  PlayBankSound(&SoundBase::playerHitsOpponent);
}

}  // namespace game
