/*
 * Start hides the parent object, and the gauge with it, in the game types without fuel; Update
 * refreshes the fill from the current race.
 */
#include "game/widgets/FuelBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

float FuelFill(float fuel) {
  // The cast drops the fraction and the integer division the units: 57.8 -> 57 -> 5 -> 0.5.
  return (static_cast<int>(fuel) / 10) / 10.0f;
}

void FuelBar::Start() {
  GamePlay* race = GamePlay::agent;
  if (race && (race->gameType == kGameTypeCopPursuit || race->gameType == kGameTypeSmashAndCrash))
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
  img = GetComponent<Image>();
}

void FuelBar::Update() {
  if (img && GamePlay::agent) img->fillAmount = FuelFill(GamePlay::agent->fuel);
}

}  // namespace game
