// The scene's sun: a directional light shining along its object's forward axis (+z of its
// transform), with diffuse shading and an ambient term. The renderer uses the first active one;
// with none, lit materials show their colours unshaded.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.4f};  // added to the diffuse term, so faces turned away are not black
};

}  // namespace engine
