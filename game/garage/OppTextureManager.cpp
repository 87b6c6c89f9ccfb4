/*
 * Gives a car its paint number at Start and puts that paint on a material of its own. Start
 * separates pursuit targets, which take paints in turn through a shared static counter, from the
 * other cars, which draw at random. Both ways end in paint, whose number ColorNumber later
 * reports.
 */
#include "game/garage/OppTextureManager.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/Opponent.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

int OppTextureManager::textureNumber = 0;

int ColorNumber(const Opponent& car) {
  const auto* look = car.GetComponent<OppTextureManager>();
  return look ? look->number : 0;
}

void OppTextureManager::Start() {
  const GamePlay* race = GamePlay::agent;
  const Opponent* car = GetComponent<Opponent>();
  // In Cop Pursuit a car without an Opponent component also counts as a target; only traffic is
  // left out.
  const bool target =
      race && race->gameType == kGameTypeCopPursuit && !(car && car->type == Opponent::kTraffic);
  if (!target) {
    setRandomTexture();
    return;
  }
  // More targets than paints start the paints over.
  paint(textureNumber % paintCount() + 1);
  // With 5 paints, counter values 0 to 4 give paints 1 to 5, and 5 gives paint 1 again.
  textureNumber += 1;
}

int OppTextureManager::paintCount() const {
  if (!textures.empty()) return static_cast<int>(textures.size());
  const GamePlay* race = GamePlay::agent;
  if (race && !race->colors.empty()) return static_cast<int>(race->colors.size());
  return kDefaultPaints;
}

void OppTextureManager::paint(int n) {
  number = n;
  if (!body) return;
  // The copy is made on the first painting and reused, so later paints change this car alone.
  if (!ownMaterial_) {
    ownMaterial_ =
        body->material ? std::make_shared<Material>(*body->material) : std::make_shared<Material>();
  }
  const GamePlay* race = GamePlay::agent;
  // For n = 0 the cast wraps to a huge index, which fails both bounds checks below and leaves the
  // material's look as it was.
  const size_t i = static_cast<size_t>(n - 1);
  if (race && i < race->colors.size()) ownMaterial_->color = race->colors[i];
  if (i < textures.size()) ownMaterial_->mainTexture = textures[i];
  body->material = ownMaterial_;
}

void OppTextureManager::setRandomTexture() {
  paint(Random::Range(0, paintCount()) + 1);
  const GamePlay* race = GamePlay::agent;
  const Opponent* car = GetComponent<Opponent>();
  Transform* pointer = car ? car->pointer : nullptr;
  // Outside Smash & Crash this is false, so a randomly painted car's pointer is switched off.
  const bool called =
      race && race->gameType == kGameTypeSmashAndCrash && number == race->targetColor;
  if (called) Log("smashColor ", race->targetColor, "...number ", number);
  if (!pointer) return;
  pointer->gameObject().SetActive(called);
  pointer->setLocalEulerAngles({0.0f, called ? -90.0f : 0.0f, 0.0f});
}

}  // namespace game
