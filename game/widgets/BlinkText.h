// Blinks the text on its object: shown and hidden in turn every `interval` of game time.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BlinkText : public engine::Component {
 public:
  float interval = 0.5f;
  float nextFrame = 0.0f;

  void Update() override;
};

}  // namespace game
