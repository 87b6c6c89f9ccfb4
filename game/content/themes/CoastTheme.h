// The coast: a road along the shore, the sea to the right with boats, palms, beach huts,
// umbrellas, a lighthouse, a pier and lifeguard towers, red and white kerbs.
#pragma once

namespace game::themes {

class PieceBuilder;

void DecorateCoast(PieceBuilder& b, int variant);

}  // namespace game::themes
