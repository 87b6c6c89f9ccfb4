// The other cars of a race: eight rival cars and three kinds of traffic (a van, a truck and a
// bus), built like the player's cars from merged shapes, with their shadow, target pointer,
// health bar, bump, wreck and explosion effects, trigger box and roll-over.
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace game {

inline constexpr int kOpponentCarCount = 8;      // entries 0..7
inline constexpr int kTrafficTemplateCount = 3;  // entries 8.. : van, truck, bus

// Each root carries an Opponent, an OppTextureManager, a RollOn, an AudioSource and a trigger
// BoxCollider. Children: "Shadow"; "Center" holding "Body" (the painted part that turns
// over, with trim, lamps and "Wheels"); "Pointer" (hidden); "HealthBarHolder" holding
// "HealthBar".
std::vector<engine::Template> OpponentPrefabs();

}  // namespace game
