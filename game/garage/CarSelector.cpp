/*
 * Picks a template list by the stored game type and an entry by the stored car number, then
 * instantiates it during Awake. An unknown game type or an empty list creates nothing.
 */
#include "game/garage/CarSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void CarSelector::Awake() {
  const int gameType = PlayerPrefs::GetInt(kGameType);
  const std::vector<Template>* prefabs = nullptr;
  if (gameType == kGameTypeRally || gameType == kGameTypeKnockOut ||
      gameType == kGameTypeSmashAndCrash)
    prefabs = &carPrefabs;
  else if (gameType == kGameTypeCopPursuit)
    prefabs = &carPrefabsHP;
  if (!prefabs || prefabs->empty()) {
    Log("CarSelector: no car for game type ", gameType);
    return;
  }
  int car = PlayerPrefs::GetInt(kSelectedCar);
  if (car == 0) car = 1;
  // With 8 templates a stored 9 falls back to car 1. The stored choice itself is left unchanged.
  if (car < 1 || car > static_cast<int>(prefabs->size())) {
    Log("CarSelector: there is no car ", car, "; car 1 is used");
    car = 1;
  }
  // This only warns; the car is still created below.
  if (!GamePlay::agent)
    Log("CarSelector: the race controller is not awake yet; make the car selector after it");
  Engine::Get().world.Instantiate((*prefabs)[car - 1], {0.0f, 0.0f, 0.0f},
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
