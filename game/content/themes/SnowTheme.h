// The snow: snowy pines, snowmen, snow banks along the road, rocks capped with snow, ice
// patches, a frozen lake, a village of cabins and snow poles.
#pragma once

namespace game::themes {

class PieceBuilder;

void DecorateSnow(PieceBuilder& b, int variant);

}  // namespace game::themes
