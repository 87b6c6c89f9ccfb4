// Turns its rectangle clockwise at 60 degrees a second (a loading ring).
#pragma once

#include "engine/core/Component.h"

namespace game {

class RotateCircle : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
