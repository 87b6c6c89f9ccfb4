// Templates of the things the race puts on and over the road: the groups of coins, fuel cans
// and nitro bottles, the knock-out checkpoint gate, the bend warning board and the
// start/finish arch. Meshes and materials are made once and shared, except the gate board's
// material, which the race recolours per gate.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace engine {
class GameObject;
}

namespace game {

// A pick-up group ("coinLine", "coinZigzag", "coinArc", "fuelAndCoins", "nitroAndCoins",
// "coinGate"): a root with a PickUpItem whose children, in order along +z, are the items
// tagged "Coin", "Fuel" or "Nitro", each with a trigger box. "fuelAndCoins" starts with a
// fuel can and "nitroAndCoins" with a nitro bottle; the others start with a coin. Empty for an
// unknown name.
engine::Template CoinSetTemplate(const std::string& name);
bool HasCoinSet(const std::string& name);

// A gate across the road, for a root placed at y 2.5: a Checkpoint whose child "Gate" (tagged
// "Checkpoint") holds the trigger from the ground to 6 up, and whose first child is the board
// (red, with a material of its own) that the race turns green when the gate is passed.
engine::Template CheckpointTemplate();

// A yellow bend warning board with a black chevron on a post, standing at the root. The
// chevron points left; a board turned 180 degrees about y (the race's right-hand boards)
// shows its other face to the oncoming cars, where the chevron points right.
engine::Template SignBoardTemplate();

// The start/finish arch at the origin: pillars at x -10 and 10, a chequered beam at y 8, a
// banner under it and a chequered line across the road.
engine::GameObject* BuildLapArch();

}  // namespace game
