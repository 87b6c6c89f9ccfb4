// The world-bending controller of a camera: with it on the camera's object, every world vertex
// drawn by that camera is pushed sideways and vertically by the square of its depth past the
// bias, so straight road pieces look like a road curving away ahead.
//
// In view space, with d = max(0, z - bendBias):
//   x += sidewaysStrength * d * d * kBendScale    (+1 curves the road ahead to the right)
//   y -= verticalStrength * d * d * kBendScale    (positive bends the far world down)
// With kBendScale = 0.001 a sideways strength of 1 moves a point 100 units past the bias by 10
// units and one 300 units past it by 90.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class BendController : public Component {
 public:
  static constexpr float kBendScale = 0.001f;

  float sidewaysStrength = 0.0f;
  float verticalStrength = 0.0f;
  float bendBias = 0.0f;  // distance ahead of the camera where the bend begins
};

}  // namespace engine
