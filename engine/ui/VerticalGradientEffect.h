// A vertical colour gradient over an interface element: every vertex gets the colour between
// bottomColor at the lowest vertex and topColor at the highest, replacing its own colour.
// (The game keeps its own gradient component; this is the engine's.)
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/MeshEffect.h"

namespace engine {

class VerticalGradientEffect : public MeshEffect {
 public:
  glm::vec4 topColor{1.0f};
  glm::vec4 bottomColor{0.0f, 0.0f, 0.0f, 1.0f};

  void ModifyMesh(UiMesh& mesh) override;
};

}  // namespace engine
