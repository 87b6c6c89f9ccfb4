// The desert: saguaros and barrel cacti among dunes, mesas with scree, a canyon, a gas
// station with a telegraph line, dead trees and badlands.
#pragma once

namespace game::themes {

class PieceBuilder;

void DecorateDesert(PieceBuilder& b, int variant);

}  // namespace game::themes
