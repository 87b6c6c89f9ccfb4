// The health gauge: an image filled by the car's remaining health; hidden in Cop Pursuit.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class HealthBar : public engine::Component {
 public:
  engine::Image* img = nullptr;

  void Start() override;
  void Update() override;
};

}  // namespace game
