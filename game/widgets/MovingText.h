// A two-line ticker: both texts scroll right to left by `speed` a frame, and the one that
// leaves on the left comes back in behind the other.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class MovingText : public engine::Component {
 public:
  engine::Text* textLine1 = nullptr;
  engine::Text* textLine2 = nullptr;
  float speed = 1.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
