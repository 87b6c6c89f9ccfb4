// A perspective camera: what the renderer draws the world through. Looks along its object's
// forward axis (+z) with y up, in the world's left-handed axes; a BendController on the same
// object bends what it sees. Every active camera draws, lowest depth first, each clearing the
// frame with its background colour.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Linear fog on view depth: full colour up to start, fog colour from end on.
struct Fog {
  bool enabled = false;
  glm::vec3 color{0.7f, 0.8f, 0.9f};
  float start = 100.0f;
  float end = 400.0f;
  // Whether what lies wholly beyond `end` may be left out: true when whatever is behind it
  // shows the fog colour anyway (a sky painted to meet the fog at the horizon).
  bool hidesBeyondEnd = false;
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  Fog fog;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;

  // The first active camera tagged "MainCamera", else the first active camera; none when the
  // world has no active camera.
  static Camera* main();
};

}  // namespace engine
