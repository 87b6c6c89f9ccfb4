// The colour symbol beside a Smash & Crash text that names or counts the called-out colour
// (the pop-ups, the counter): a small picture of the colour's symbol in the text's colour,
// left of a centred text or right of a left-aligned one, shown while the text shows, the
// race is Smash & Crash and the player has the symbols on.
#pragma once

#include "engine/core/Component.h"
#include "game/race/ColourSymbols.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ColourSymbolBadge : public engine::Component {
 public:
  engine::Text* label = nullptr;
  engine::Image* badge = nullptr;  // a child of the label's object
  // Shown only while the text names the colour (a pop-up also says "Wrong Smash!").
  bool onlyWithColourName = true;

  // Puts a badge on the label's object.
  static ColourSymbolBadge* Attach(engine::Text& label, bool onlyWithColourName);

  void LateUpdate() override;

  ColourSymbol shown() const { return shown_; }

 private:
  ColourSymbol shown_ = ColourSymbol::kNone;
};

}  // namespace game
