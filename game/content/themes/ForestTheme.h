// The forest: pines and broadleaf trees (in autumn colours on one piece), rocks, stumps,
// fallen logs and mushrooms, a lake with a cabin, a rocky pass with guard rails.
#pragma once

namespace game::themes {

class PieceBuilder;

void DecorateForest(PieceBuilder& b, int variant);

}  // namespace game::themes
