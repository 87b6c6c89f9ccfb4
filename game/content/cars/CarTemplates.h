// The player's cars: eight models (hatchback, coupe, muscle car, pickup, rally car, sports
// car, roadster, supercar), each also as a police car for Cop Pursuit, with their pick-up and
// crash effects, leaves, dust, speed lines and nitro flame, engine and siren sounds and the
// side-blade attachment; and the race scene's car selector that holds them.
#pragma once

#include "engine/core/World.h"

namespace game {

inline constexpr int kPlayerCarCount = 8;

// Car `number` (1..8; others give car 1). The root carries the Player, its trigger box and the
// VehicleTexture; the police variant adds the roof lights. The blade attachment is the child
// object named "Blades": a trigger box over both blades whose children are the two rotors.
engine::Template PlayerCarTemplate(int number, bool police);

// The race scene's "CarSelector" object, holding the eight cars and their police variants.
// Its Awake creates the player's car, and the car's own Awake reads the race controller:
// build it after the race camera that carries GamePlay.
engine::GameObject* BuildCarSelector();

}  // namespace game
