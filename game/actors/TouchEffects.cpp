/*
 * Turns a car's contact into its result by the touched object's tag: an optional effect, the
 * item's removal, a change to the race's counters and a sound. Gates branch off to PassCheckpoint,
 * which calls back into the race. When no race is live the items still disappear, but nothing is
 * counted.
 */
#include "game/actors/TouchEffects.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/GamePlay.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {
constexpr float kFullTank = 105.0f;

void SpawnAttached(const engine::Template& effect, engine::GameObject& at, engine::Transform& car) {
  if (!effect) return;
  Engine::Get().world.Instantiate(effect, at.transform().position(), glm::quat(1, 0, 0, 0), &car);
}
}  // namespace

void PassCheckpoint(engine::GameObject& gate) {
  // Switched off first, so later contacts with the same gate don't call knockOutLastOne again.
  if (auto* box = gate.GetComponent<BoxCollider>()) box->setEnabled(false);
  if (gate.transform().childCount() > 0)
    if (auto* board = gate.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>())
      if (board->material) board->material->color = {0, 1, 0, 1};
  if (GamePlay::agent) GamePlay::agent->knockOutLastOne();
}

bool ApplyPlayerTouch(engine::GameObject& touched, engine::Transform& car,
                      const PickUpEffects& effects) {
  GamePlay* race = GamePlay::agent;
  if (touched.CompareTag("Coin")) {
    SpawnAttached(effects.coin, touched, car);
    GameObject::Destroy(&touched);
    if (race) race->coinsCollected += 1;
    PlayBankSound(&SoundBase::coinCollected);
  } else if (touched.CompareTag("Fuel")) {
    SpawnAttached(effects.fuel, touched, car);
    // The can is only deactivated, unlike coins and bottles, so the object still exists
    // afterwards.
    touched.SetActive(false);
    // Capped at a full tank: 100 plus 10 gives 105, not 110.
    if (race) race->fuel = std::min(kFullTank, race->fuel + 10.0f);
    PlayBankSound(&SoundBase::fuelNitroCollected);
  } else if (touched.CompareTag("Nitro")) {
    SpawnAttached(effects.nitro, touched, car);
    GameObject::Destroy(&touched);
    if (race) race->nitroCount += 1;
    PlayBankSound(&SoundBase::fuelNitroCollected);
  } else if (touched.CompareTag("Checkpoint")) {
    PassCheckpoint(touched);
  } else {
    return false;
  }
  return true;
}

}  // namespace game
