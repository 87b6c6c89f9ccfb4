// The fuel gauge: an image filled in tenths by the race's fuel; hidden in the timed game
// types (Cop Pursuit, Smash & Crash), which use no fuel.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

// The gauge's fill for a fuel level: 105 -> 1, 99.9 -> 0.9, 9.9 -> 0.
float FuelFill(float fuel);

class FuelBar : public engine::Component {
 public:
  engine::Image* img = nullptr;

  void Start() override;
  void Update() override;
};

}  // namespace game
