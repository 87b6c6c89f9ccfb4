/*
 * Start hides the parent object in Cop Pursuit; Update sets the fill to health over actualHealth,
 * so 30 of 120 gives 0.25.
 */
#include "game/widgets/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void HealthBar::Start() {
  GamePlay* race = GamePlay::agent;
  if (race && race->gameType == kGameTypeCopPursuit)
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
  img = GetComponent<Image>();
}

void HealthBar::Update() {
  GamePlay* race = GamePlay::agent;
  // The test avoids a division by zero; otherwise the fill stays as it was.
  if (img && race && race->actualHealth > 0.0f) img->fillAmount = race->health / race->actualHealth;
}

}  // namespace game
