// The night city: raised pavements with street lamps and their pools of light, rows of lit
// buildings with shop fronts and neon signs, a park, and a skyline behind.
#pragma once

namespace game::themes {

class PieceBuilder;

void DecorateNightCity(PieceBuilder& b, int variant);

}  // namespace game::themes
