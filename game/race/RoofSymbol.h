// The colour symbol on the roof of a Smash & Crash car: a plate showing the symbol of the
// car's colour number (ColourSymbols.h), kept in step with the car's paint every frame, shown
// only in Smash & Crash and while the player has the symbols on.
#pragma once

#include "engine/core/Component.h"
#include "game/race/ColourSymbols.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class RoofSymbol : public engine::Component {
 public:
  engine::MeshRenderer* plate = nullptr;  // on a child object, switched off while no symbol shows
  float size = 1.3f;                      // world units across

  void LateUpdate() override;

  ColourSymbol shown() const { return shown_; }

 private:
  ColourSymbol shown_ = ColourSymbol::kNone;
};

}  // namespace game
