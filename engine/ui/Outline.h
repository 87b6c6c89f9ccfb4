// An outline around an interface element: four copies of its mesh, shifted by
// (±effectDistance.x, ±effectDistance.y) canvas units and drawn in effectColor beneath it.
// Works on texts (the copies take the glyph shapes) and on images alike.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/MeshEffect.h"

namespace engine {

class Outline : public MeshEffect {
 public:
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  // The copies' alpha is multiplied by the element's own vertex alpha, so they fade with it.
  bool useGraphicAlpha = true;

  void ModifyMesh(UiMesh& mesh) override;
  glm::vec2 reach() const override { return glm::abs(effectDistance); }
};

}  // namespace engine
