// What one camera draws, collected from the world without touching the GPU: the visible mesh
// renderers (enabled, with a mesh, on an active object) split into opaque ones, grouped by
// material, mesh and mirroring so that each group can go out as one instanced draw, and
// transparent ones, far to near for blending; and the visible particle systems that have
// particles, far to near. Depth is the view-space z of the centre of each mesh's bounds (of
// the emitter for particles).
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class World;
class Camera;
class MeshRenderer;
class ParticleSystem;

struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  glm::mat4 model{1.0f};
  float depth = 0.0f;
  bool mirrored = false;  // negative scale: the triangles' winding is turned over
  // Whether both draw the same mesh with the same material and winding.
  bool SameBatch(const DrawItem& other) const;
};

struct ParticleItem {
  const ParticleSystem* system = nullptr;
  glm::mat4 model{1.0f};
  float depth = 0.0f;
};

struct DrawList {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  std::vector<ParticleItem> particles;
};

DrawList CollectDrawList(const World& world, const glm::mat4& view);

// The enabled cameras on active objects, lowest depth first (ties in creation order).
std::vector<Camera*> ActiveCameras(const World& world);

}  // namespace engine
