// The player's cars: eight models (hatchback, coupe, muscle car, pickup, rally car, sports
// car, roadster, supercar), each also as a police car for Cop Pursuit, with their pick-up and
// crash effects, leaves, dust, speed lines and nitro flame, engine and siren sounds and the
// side-blade attachment; and the race scene's car selector that holds them.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace game {

inline constexpr int kPlayerCarCount = 8;

// Car `number` (1..8; others give car 1). The root carries the Player, its trigger box and the
// VehicleTexture; the police variant adds the roof lights. The blade attachment is the child
// object named "Blades": a trigger box over both blades whose children are the two rotors.
engine::Template PlayerCarTemplate(int number, bool police);

// Car `number` as the showroom shows it ("ShowroomCar_N"): the same model on a glossy floor
// with its mirror image under it, its paints and tyre sets put on by VehicleTextureLinks.
engine::Template ShowroomCarTemplate(int number);

// The car's model name ("Hatchback", ...).
const char* CarModelName(int number);
// The colour of paint 1..8 of a car (paint 1 is its own), for the paint buttons.
glm::vec4 PaintSwatch(int number, int paint);
// The eight tyre sets every car can wear (set 1 its own), and the rim colour of each.
const std::vector<engine::MaterialPtr>& TyreSets();
glm::vec4 TyreSwatch(int tyre);

// The race scene's "CarSelector" object, holding the eight cars and their police variants.
// Its Awake creates the player's car, and the car's own Awake reads the race controller:
// build it after the race camera that carries GamePlay.
engine::GameObject* BuildCarSelector();

}  // namespace game
