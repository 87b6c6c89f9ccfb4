// The shapes that tell Smash & Crash's five colours apart without their hue: each colour
// number has its own symbol, worn on the cars' roofs and shown beside the colour's name in the
// pop-ups and the counter (switchable, "ColourSymbols").
#pragma once

namespace game {

enum class ColourSymbol { kNone, kCircle, kTriangle, kSquare, kCross, kDiamond };

// The symbol of colour number 1..5 (Red, Blue, Yellow, Green, White); kNone for any other.
ColourSymbol SymbolOfColour(int colourNumber);
// "circle", "triangle", ... for logs and tests; "" for kNone.
const char* SymbolName(ColourSymbol symbol);

}  // namespace game
