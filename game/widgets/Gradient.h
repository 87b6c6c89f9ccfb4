// The game's vertical colour gradient for texts and images: bottomColor at the lowest vertex
// of the element's mesh to topColor at the highest, replacing the vertices' own colours.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/MeshEffect.h"

namespace game {

class Gradient : public engine::MeshEffect {
 public:
  glm::u8vec4 topColor{255, 255, 255, 255};
  glm::u8vec4 bottomColor{0, 0, 0, 255};

  void ModifyMesh(engine::UiMesh& mesh) override;
};

}  // namespace game
