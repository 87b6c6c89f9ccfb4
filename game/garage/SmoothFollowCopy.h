// The showroom's orbit camera: rides a circle of radius `distance` in the y-z plane around
// the origin, `zCor` behind it (dragged by the showroom), and keeps looking at `target`.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// zCor held within 0.5 .. distance x 0.98, and the camera's height on the circle there.
struct OrbitPlace {
  float zCor;
  float y;
};
OrbitPlace OrbitPlaceFor(float zCor, float distance);

class SmoothFollowCopy : public engine::Component {
 public:
  static float zCor;

  engine::Transform* target = nullptr;
  float distance = 13.0f;

  // After every other frame step, so it sees where the showroom left things.
  void LateUpdate() override;
};

}  // namespace game
