/*
 * Builds triangle meshes in code, keeps their bounding box and cuts them into pieces along z. Box,
 * Plane and Extrusion lay out flat grids with AddGrid, while Frustum places its own rings; both
 * ways end in AddTriangle, which settles the winding. Bounds are cached by version, so after they
 * have been read, an edit to the vertices shows in them only once MarkChanged has been called.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

// Adds (nu + 1) * (nv + 1) new vertices row by row, so corner (i, j) lies at base + j * (nu + 1) +
// i; a 2 by 1 grid adds 6 vertices and 4 triangles. Nothing is shared with earlier grids, which
// lets each keep its own normal and texture coordinates. Extrusion counts on this number of
// vertices.
void Mesh::AddGrid(glm::vec3 origin, glm::vec3 u, glm::vec3 v, int nu, int nv, glm::vec3 normal,
                   glm::vec2 uv0, glm::vec2 uv1) {
  // Counts below 1 become one cell, which also keeps the divisions below from dividing by zero.
  nu = std::max(1, nu);
  nv = std::max(1, nv);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) {
      const glm::vec2 f(static_cast<float>(i) / nu, static_cast<float>(j) / nv);
      vertices.push_back({origin + u * f.x + v * f.y, normal, glm::mix(uv0, uv1, f)});
    }
  auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (nu + 1) + i); };
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      // Both triangles share the diagonal from (i, j) to (i + 1, j + 1). Their corner order need
      // not suit the normal, since AddTriangle turns them if necessary.
      AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), normal);
      AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), normal);
    }
}

// The three vertices must already be in the list. For a at the origin, b at (1, 0, 0) and c at (0,
// 0, 1) the cross product is (0, -1, 0); with outward +y the dot product is -1, so b and c change
// places. A dot product of 0, as for a triangle without area, keeps the order given.
void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
  const glm::vec3 pa = vertices[a].position;
  const glm::vec3 face = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
  if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

void Mesh::UpdateBounds() const {
  if (boundsVersion_ == version_) return;
  boundsVersion_ = version_;
  // Without vertices there is no first one to start from, so the box collapses to the origin.
  if (vertices.empty()) {
    min_ = max_ = glm::vec3(0.0f);
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
  // lies away from it.
  min_ = max_ = vertices.front().position;
  for (const Vertex& v : vertices) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
}

glm::vec3 Mesh::boundsMin() const {
  UpdateBounds();
  return min_;
}

glm::vec3 Mesh::boundsMax() const {
  UpdateBounds();
  return max_;
}

// Copies whole triangles and never cuts one, so a piece may reach past its stretch of z. Vertices
// used in several pieces are duplicated, and this mesh stays as it is. No indices or a length of 0
// or less gives an empty list.
std::vector<MeshPtr> Mesh::SplitAlongZ(float length) const {
  std::vector<MeshPtr> pieces;
  if (indices.empty() || length <= 0.0f) return pieces;
  const float start = boundsMin().z;
  // A mesh from z -5 to 5 with length 4 gives ceil(2.5) = 3 pieces. One that is flat in z would
  // give 0, hence the minimum of 1.
  const int count = std::max(1, static_cast<int>(std::ceil((boundsMax().z - start) / length)));
  struct Piece {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<std::uint32_t> remap;  // this mesh's vertex -> the piece's, or kNone
  };
  constexpr std::uint32_t kNone = 0xffffffffu;
  std::vector<Piece> split(static_cast<size_t>(count));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const float z = (vertices[indices[t]].position.z + vertices[indices[t + 1]].position.z +
                     vertices[indices[t + 2]].position.z) / 3.0f;
    // In the example above a triangle centred at z 4.2 goes to piece int(9.2 / 4) = 2. The clamp
    // catches a centre exactly on the far end, whose quotient can equal count.
    const int k = std::clamp(static_cast<int>((z - start) / length), 0, count - 1);
    Piece& piece = split[static_cast<size_t>(k)];
    // The table is as long as the vertex list, so it is made only for pieces that receive a
    // triangle.
    if (piece.remap.empty()) piece.remap.assign(vertices.size(), kNone);
    for (size_t c = 0; c < 3; ++c) {
      const std::uint32_t v = indices[t + c];
      if (piece.remap[v] == kNone) {
        piece.remap[v] = static_cast<std::uint32_t>(piece.mesh->vertices.size());
        piece.mesh->vertices.push_back(vertices[v]);
      }
      piece.mesh->indices.push_back(piece.remap[v]);
    }
  }
  for (Piece& piece : split)
    if (!piece.mesh->indices.empty()) pieces.push_back(std::move(piece.mesh));
  return pieces;
}

// Six separate grids, so corners are not shared and the edges stay hard. The two end faces need no
// segments, as all their points have the same z.
MeshPtr Mesh::Box(glm::vec3 size, int segmentsZ) {
  auto mesh = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x(size.x, 0, 0), y(0, size.y, 0), z(0, 0, size.z);
  mesh->AddGrid({-h.x, h.y, -h.z}, x, z, 1, segmentsZ, {0, 1, 0});
  mesh->AddGrid({-h.x, -h.y, -h.z}, x, z, 1, segmentsZ, {0, -1, 0});
  // On the four upright faces u runs left to right as seen from outside, which is why the opposite
  // side starts at +z and runs back.
  mesh->AddGrid({h.x, -h.y, -h.z}, z, y, segmentsZ, 1, {1, 0, 0});
  mesh->AddGrid({-h.x, -h.y, h.z}, -z, y, segmentsZ, 1, {-1, 0, 0});
  mesh->AddGrid({-h.x, -h.y, -h.z}, x, y, 1, 1, {0, 0, -1});
  mesh->AddGrid({h.x, -h.y, h.z}, -x, y, 1, 1, {0, 0, 1});
  return mesh;
}

MeshPtr Mesh::Cylinder(float radius, float height, int sides) {
  return Frustum(radius, radius, height, sides, true);
}

// Bottom and top vertices alternate, so step k has them at 2k and 2k + 1. The first step is
// repeated at the end with u = 1; sharing it would run the texture backwards across the last side.
MeshPtr Mesh::Frustum(float bottomRadius, float topRadius, float height, int sides, bool caps) {
  auto mesh = std::make_shared<Mesh>();
  sides = std::max(3, sides);
  const float h = height * 0.5f;
  // The side normal leans up by the slope of the side.
  const float lean = (bottomRadius - topRadius) / std::max(height, 1e-4f);
  auto& vs = mesh->vertices;
  for (int k = 0; k <= sides; ++k) {
    const float f = static_cast<float>(k) / sides;
    const float a = f * glm::two_pi<float>();
    const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
    // Radii 2 and 1 with height 2 give a lean of 0.5, and (1, 0.5) is perpendicular to the side's
    // climb of (-1, 2).
    const glm::vec3 n = glm::normalize(dir + glm::vec3(0, lean, 0));
    vs.push_back({dir * bottomRadius + glm::vec3(0, -h, 0), n, {f, 0.0f}});
    vs.push_back({dir * topRadius + glm::vec3(0, h, 0), n, {f, 1.0f}});
  }
  for (int k = 0; k < sides; ++k) {
    const auto i = static_cast<std::uint32_t>(k * 2);
    const glm::vec3 out = vs[i].normal + vs[i + 2].normal;
    mesh->AddTriangle(i, i + 2, i + 3, out);
    // With a top radius of 0 both top corners coincide and this triangle would have no area.
    if (topRadius > 0.0f) mesh->AddTriangle(i, i + 3, i + 1, out);
  }
  for (float side : {-1.0f, 1.0f}) {
    const float r = side < 0 ? bottomRadius : topRadius;
    if (!caps || r <= 0.0f) continue;
    const glm::vec3 n(0, side, 0);
    // Caps get vertices of their own, a centre followed by sides + 1 rim points, because their
    // normal differs from the side's.
    const auto centre = static_cast<std::uint32_t>(vs.size());
    vs.push_back({n * h, n, {0.5f, 0.5f}});
    for (int k = 0; k <= sides; ++k) {
      const float a = static_cast<float>(k) / sides * glm::two_pi<float>();
      const glm::vec2 c(std::cos(a), std::sin(a));
      vs.push_back({glm::vec3(c.x * r, side * h, c.y * r), n, c * 0.5f + 0.5f});
    }
    for (int k = 0; k < sides; ++k) mesh->AddTriangle(centre, centre + 1 + k, centre + 2 + k, n);
  }
  return mesh;
}

MeshPtr Mesh::Plane(float width, float length, int segmentsX, int segmentsZ) {
  auto mesh = std::make_shared<Mesh>();
  mesh->AddGrid({-width * 0.5f, 0, -length * 0.5f}, {width, 0, 0}, {0, 0, length}, segmentsX,
          segmentsZ, {0, 1, 0});
  return mesh;
}

// Gives each profile edge its own grid, so corners stay sharp, and spreads u by distance walked.
// Fewer than two points give an empty mesh.
MeshPtr Mesh::Extrusion(const std::vector<glm::vec2>& profile, float length, int segmentsZ,
                        bool closed) {
  auto mesh = std::make_shared<Mesh>();
  const size_t n = profile.size();
  if (n < 2) return mesh;
  const size_t edges = closed ? n : n - 1;
  float perimeter = 0.0f;
  for (size_t e = 0; e < edges; ++e) perimeter += glm::distance(profile[e], profile[(e + 1) % n]);
  // Happens when all points coincide; dividing by 0 below would spoil the texture coordinates.
  if (perimeter <= 0.0f) perimeter = 1.0f;

  float walked = 0.0f;
  for (size_t e = 0; e < edges; ++e) {
    const glm::vec2 p0 = profile[e];
    const glm::vec2 p1 = profile[(e + 1) % n];
    const float edge = glm::distance(p0, p1);
    const glm::vec2 dir = edge > 0.0f ? (p1 - p0) / edge : glm::vec2(1, 0);
    // The edge direction turned a quarter to the left: (1, 0) becomes (0, 1), so an edge walked to
    // the right faces up.
    const glm::vec3 normal(-dir.y, dir.x, 0.0f);
    const float u0 = walked / perimeter;
    walked += edge;
    mesh->AddGrid({p0.x, p0.y, -length * 0.5f}, {p1.x - p0.x, p1.y - p0.y, 0}, {0, 0, length}, 1,
            segmentsZ, normal);
    // The grid's u runs 0..1 over this edge; the profile's u runs over the whole perimeter.
    const size_t count = static_cast<size_t>(std::max(1, segmentsZ) + 1) * 2;
    // The grid just added is the last count vertices, two per row, with the same minimum of one
    // segment as in AddGrid. On a perimeter of 10, an edge from 2 to 5 has its u moved from 0..1
    // to 0.2..0.5.
    const float u1 = walked / perimeter;
    for (size_t i = mesh->vertices.size() - count; i < mesh->vertices.size(); ++i)
      mesh->vertices[i].uv.x = u0 + mesh->vertices[i].uv.x * (u1 - u0);
  }
  return mesh;
}

}  // namespace engine
