#include "game/race/ColourSymbols.h"

#include <array>

namespace game {

namespace {
// Shapes that differ in outline, not only in size or turn, so they read at race distance.
constexpr std::array<ColourSymbol, 5> kSymbols{ColourSymbol::kCircle, ColourSymbol::kTriangle,
                                               ColourSymbol::kSquare, ColourSymbol::kCross,
                                               ColourSymbol::kDiamond};
}  // namespace

ColourSymbol SymbolOfColour(int colourNumber) {
  if (colourNumber < 1 || colourNumber > static_cast<int>(kSymbols.size()))
    return ColourSymbol::kNone;
  return kSymbols[colourNumber - 1];
}

const char* SymbolName(ColourSymbol symbol) {
  switch (symbol) {
    case ColourSymbol::kCircle:
      return "circle";
    case ColourSymbol::kTriangle:
      return "triangle";
    case ColourSymbol::kSquare:
      return "square";
    case ColourSymbol::kCross:
      return "cross";
    case ColourSymbol::kDiamond:
      return "diamond";
    case ColourSymbol::kNone:
      break;
  }
  return "";
}

}  // namespace game
