/*
 * Works out each frame which symbol the roof plate should show, and swaps its mesh and visibility
 * only when that changes.
 */
#include "game/race/RoofSymbol.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/Opponent.h"
#include "game/content/SymbolShapes.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/GamePlay.h"
#include "game/state/PlayerSettings.h"

namespace game {

using namespace engine;

void RoofSymbol::LateUpdate() {
  if (!plate) return;
  const GamePlay* race = GamePlay::agent;
  const Opponent* car = GetComponent<Opponent>();
  const bool wanted = race && race->gameType == kGameTypeSmashAndCrash && car && ColourSymbolsOn();
  const ColourSymbol symbol = wanted ? SymbolOfColour(ColorNumber(*car)) : ColourSymbol::kNone;
  // The plate's active state is compared too, so a plate left switched on is hidden even if the
  // symbol was kNone from the start.
  if (symbol == shown_ && plate->gameObject().activeSelf() == (symbol != ColourSymbol::kNone))
    return;
  shown_ = symbol;
  plate->mesh = RoofSymbolMesh(symbol, size);
  plate->gameObject().SetActive(symbol != ColourSymbol::kNone);
}

}  // namespace game
