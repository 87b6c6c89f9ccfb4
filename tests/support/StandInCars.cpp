#include "tests/support/StandInCars.h"

#include "engine/core/GameObject.h"
#include "game/race/GamePlay.h"

using namespace engine;
using namespace game;

namespace test_support {

StandInCar* MakeStandInCar() {
  auto* car = engine::GameObject::Create("Player")->AddComponent<StandInCar>();
  game::GamePlay::player = car;
  return car;
}

}  // namespace test_support
