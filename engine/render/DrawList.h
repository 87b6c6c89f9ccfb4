// What one camera draws, collected from the world without touching the GPU: the visible mesh
// renderers (enabled, with a mesh, on an active object) split into opaque ones, grouped by
// material, mesh and mirroring so that each group can go out as one instanced draw, and
// transparent ones, far to near for blending; and the visible particle systems that have
// particles, far to near. Depth is the view-space z of the centre of each mesh's bounds (of
// the emitter for particles).
//
// Opaque batches sharing a texture go together, the texture groups and the batches within
// them nearest first (by their nearest member), so the depth test spares the shading of
// whatever lies behind them; the order does not change the picture. Meshes wholly
// in front of `depth.nearest` or beyond `depth.farthest` along the view axis are left out: the
// world bend moves vertices sideways and up, never along the view axis, so that test holds in
// a bent world too.
#pragma once

#include <limits>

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
  std::vector<DrawItem> cutout;  // opaque with alphaClip materials, ordered like opaque
  std::vector<DrawItem> transparent;
  std::vector<ParticleItem> particles;
};

struct DepthRange {
  float nearest = -std::numeric_limits<float>::infinity();
  float farthest = std::numeric_limits<float>::infinity();
  // Where the camera's fog hides everything (when what lies behind shows the fog colour too):
  // fogged meshes wholly beyond it would come out in the plain fog colour, so they are left out.
  float fogEnd = std::numeric_limits<float>::infinity();
};

DrawList CollectDrawList(const World& world, const glm::mat4& view, DepthRange depth = {});

// The enabled cameras on active objects, lowest depth first (ties in creation order).
std::vector<Camera*> ActiveCameras(const World& world);

}  // namespace engine
