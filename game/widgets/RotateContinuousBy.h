// Turns its object about its own axes by `rotation` degrees every frame; about y it follows
// the player's car speed when there is one (a wheel).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class RotateContinuousBy : public engine::Component {
 public:
  glm::vec3 rotation{0.0f};

  void Update() override;
};

}  // namespace game
