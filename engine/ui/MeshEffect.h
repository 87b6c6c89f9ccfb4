// Base of the components that change the mesh of the interface element on their object
// (outline, vertical gradient). Each time the element builds its mesh, the enabled effects on
// its object run in the order they were added, on the mesh in the element's local space.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(UiMesh& mesh) = 0;
  // How far past the element's own triangles the effect can draw, in canvas units.
  virtual glm::vec2 reach() const { return glm::vec2(0.0f); }
};

}  // namespace engine
