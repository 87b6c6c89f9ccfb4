// What touching a road object does to the race: coins, fuel cans and nitro bottles are
// collected, checkpoint gates are passed. The player's car and the other cars detect the
// contacts and call these.
#pragma once

#include "engine/core/World.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The effects spawned at a collected item, attached to the collecting car.
struct PickUpEffects {
  engine::Template coin;
  engine::Template fuel;
  engine::Template nitro;
};

// A car touched an object tagged "Coin", "Fuel", "Nitro" or "Checkpoint". Returns false for
// any other tag.
bool ApplyPlayerTouch(engine::GameObject& touched, engine::Transform& car,
                      const PickUpEffects& effects);

// The gate is passed: its box goes off, its board turns green and the last car is to go.
void PassCheckpoint(engine::GameObject& gate);

}  // namespace game
