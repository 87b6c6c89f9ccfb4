// Turns its rectangle clockwise at 60 degrees a second (a loading ring).
#pragma once

#include "engine/core/Component.h"

namespace game {

using namespace engine;

class RotateCircle : public Component {
 public:
  void Update() override;
};

}  // namespace game
