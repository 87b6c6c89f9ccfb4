// Triangle geometry built in code: positions, normals and texture coordinates with an index
// list. Front faces wind clockwise as the viewer sees them, so cross(b - a, c - a) of a
// triangle a, b, c points out of the surface (the left-handed world's usual rule).
//
// The world bend works per vertex, so anything long along z (road pieces above all) must be
// split finely along z, about a metre or two per segment: the builders take a segment count.
// Texture coordinates run 0..1 across each builder's surface with v up; materials tile them
// with their texture scale.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  // False for a mesh nothing reads once it is drawn (road pieces' quarters): the GL renderer
  // then lets its vertices go once uploaded (the bounds and the indices stay) and reads them
  // back from its GPU copy before that goes with the renderer. Only one renderer may draw it.
  bool keepVerticesAfterUpload = true;

  // Call after changing vertices or indices, so renderers upload them again.
  void MarkChanged() { ++version_; }
  unsigned version() const { return version_; }
  // Axis-aligned box around the vertices, in the mesh's own space.
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
  glm::vec3 boundsCenter() const { return (boundsMin() + boundsMax()) * 0.5f; }

  // Appends a triangle of existing vertices, wound so that its front faces `outward`.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward);
  // Appends a grid of quads from origin along u (nu cells) and v (nv cells), facing normal,
  // its texture coordinates running from uv0 to uv1.
  void AddGrid(glm::vec3 origin, glm::vec3 u, glm::vec3 v, int nu, int nv, glm::vec3 normal,
               glm::vec2 uv0 = {0.0f, 0.0f}, glm::vec2 uv1 = {1.0f, 1.0f});

  // A box of the given size centred on the origin, each side split into segmentsZ along z.
  static MeshPtr Box(glm::vec3 size, int segmentsZ = 1);
  // An upright cylinder (axis y) centred on the origin, with caps.
  static MeshPtr Cylinder(float radius, float height, int sides = 16);
  // An upright cone cut flat (axis y) centred on the origin; caps optional. A top radius of 0
  // makes a cone.
  static MeshPtr Frustum(float bottomRadius, float topRadius, float height, int sides,
                         bool caps);
  // A flat rectangle in the xz plane facing up (+y), centred on the origin.
  static MeshPtr Plane(float width, float length, int segmentsX, int segmentsZ);
  // The mesh cut into pieces along z, each triangle going to the piece its centre lies in
  // (pieces `length` long, counted from the mesh's lowest z; empty ones left out), so that a
  // long mesh can be left out piece by piece where the camera cannot see it.
  std::vector<MeshPtr> SplitAlongZ(float length) const;
  // The 2D profile (x, y points in order, drawn as seen from behind, that is looking along +z)
  // swept along z from -length/2 to +length/2. Each profile edge faces to its left as the
  // profile is walked, so a profile walked left to right along the ground faces up. Closed
  // joins the last point back to the first. No end caps.
  static MeshPtr Extrusion(const std::vector<glm::vec2>& profile, float length, int segmentsZ,
                           bool closed = false);

 private:
  void UpdateBounds() const;

  unsigned version_ = 1;
  mutable unsigned boundsVersion_ = 0;
  mutable glm::vec3 min_{0.0f}, max_{0.0f};
};

}  // namespace engine
