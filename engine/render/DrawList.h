// What one camera draws, collected from the world without touching the GPU: the visible mesh
// renderers (enabled, with a mesh, on an active object) split into opaque ones, grouped by
// material, mesh and mirroring so that each group can go out as one instanced draw, and
// transparent ones, far to near for blending; and the visible particle systems that have
// particles, far to near. Depth is the view-space z of the centre of each mesh's bounds (of
// the emitter for particles).
//
// Opaque batches sharing a texture go together, the texture groups and the batches within
// them nearest first (by their nearest member), so the depth test spares the shading of
// whatever lies behind them; the order does not change the picture. Meshes wholly outside the
// view volume are left out: in front of its near plane or beyond its far plane along the view
// axis (the world bend moves vertices sideways and up, never along the view axis), or wholly
// past one of its sides once bent (tested on the mesh's view-space box widened by the bend its
// depths can take); and meshes whose nearest point lies beyond their renderer's drawDistance.
// Beyond its farDistance a renderer's far mesh stands in (culled by its own bounds).
#pragma once

#include <limits>

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class World;
class Camera;
class MeshRenderer;
class ParticleSystem;

struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  const MeshPtr* mesh = nullptr;  // the renderer's mesh, or its far mesh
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

// What a camera sees, in its view space (looking along +z). The default sees everything.
struct ViewVolume {
  float nearest = -std::numeric_limits<float>::infinity();
  float farthest = std::numeric_limits<float>::infinity();
  // Where the camera's fog hides everything (when what lies behind shows the fog colour too):
  // fogged meshes wholly beyond it would come out in the plain fog colour, so they are left out.
  float fogEnd = std::numeric_limits<float>::infinity();
  // Half the view's width and height at depth 1 (the tangents of half the fields of view).
  float halfWidth = std::numeric_limits<float>::infinity();
  float halfHeight = std::numeric_limits<float>::infinity();
  // The world bend, as the shaders apply it: x += bend.x * d * d, y -= bend.y * d * d with
  // d = max(0, z - bend.z); it applies to meshes whose material bends.
  glm::vec3 bend{0.0f};
};

DrawList CollectDrawList(const World& world, const glm::mat4& view, const ViewVolume& volume = {});

// The enabled cameras on active objects, lowest depth first (ties in creation order).
std::vector<Camera*> ActiveCameras(const World& world);

}  // namespace engine
