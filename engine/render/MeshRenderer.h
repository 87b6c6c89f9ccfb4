// Draws a mesh with a material at its object's transform. Drawn only while the component is
// enabled and its object is active in the hierarchy, and only while the nearest point of its
// bounds lies within drawDistance ahead of the camera (small details far off cover a pixel or
// two and cost as much to draw as near ones). Once that point lies beyond farDistance, the
// coarser farMesh is drawn in its place, when there is one (an empty one draws nothing).
#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

  MeshPtr mesh;
  MaterialPtr material;  // none: plain white
  float drawDistance = std::numeric_limits<float>::infinity();
  MeshPtr farMesh;
  float farDistance = std::numeric_limits<float>::infinity();
};

}  // namespace engine
