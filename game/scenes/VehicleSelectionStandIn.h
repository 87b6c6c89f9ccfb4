// Builder of "VehicleSelection" until the showroom is built: the chosen level and car with a
// play button that starts the race and a back button to level selection.
#pragma once

namespace game {

void BuildVehicleSelectionStandIn();

}  // namespace game
