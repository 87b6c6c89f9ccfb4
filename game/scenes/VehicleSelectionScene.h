// The showroom scene "VehicleSelection": the eight cars on a turntable under the orbit
// camera, lit like a showroom, with the value bars, paging, buying, the paint, tyre and
// upgrade pages, the steering switch, the coin total and the alert window.
#pragma once

namespace game {

void BuildVehicleSelectionScene();

}  // namespace game
