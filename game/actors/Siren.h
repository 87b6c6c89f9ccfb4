// A flashing light on a police car: its material pulses between grey and white.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class Siren : public engine::Component {
 public:
  engine::MaterialPtr mat;
  int fadeDirection = -1;
  float speed = 25.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
