// Mesh builders: every triangle faces out of the solid, and long shapes are split along z.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

using engine::Mesh;
using engine::MeshPtr;

// Every triangle's front (cross(b - a, c - a)) agrees with its vertices' normals, and for the
// closed solids points away from the centre.
void ExpectOutward(const Mesh& mesh, bool closedSolid) {
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const auto& a = mesh.vertices[mesh.indices[t]];
    const auto& b = mesh.vertices[mesh.indices[t + 1]];
    const auto& c = mesh.vertices[mesh.indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-8f) continue;
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
    if (closedSolid) {
      const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GT(glm::dot(face, centre), 0.0f) << "triangle " << t / 3;
    }
  }
}

TEST(RenderMeshTest, BuildersWindFrontFacesOutward) {
  ExpectOutward(*Mesh::Box({2, 3, 4}, 5), true);
  ExpectOutward(*Mesh::Cylinder(1.5f, 2.0f, 12), true);
  ExpectOutward(*Mesh::Plane(4, 10, 2, 7), false);
  // A kerb profile walked left to right, and a closed square tube.
  ExpectOutward(*Mesh::Extrusion({{-5, 0.3f}, {-4, 0}, {4, 0}, {5, 0.3f}}, 20, 10), false);
  ExpectOutward(*Mesh::Extrusion({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 20, 10, true), true);
}

TEST(RenderMeshTest, PlaneFacesUpAndExtrusionProfileFacesLeftOfItsWalk) {
  const MeshPtr plane = Mesh::Plane(4, 10, 2, 7);
  for (const auto& v : plane->vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
  // Walked left to right along the ground, the road surface faces up.
  const MeshPtr road = Mesh::Extrusion({{-4, 0}, {4, 0}}, 10, 4);
  for (const auto& v : road->vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
}

// The bend moves vertices, so a road piece needs rows of vertices every segment along z.
TEST(RenderMeshTest, SegmentsSplitShapesAlongZ) {
  auto distinctZ = [](const MeshPtr& m) {
    std::set<float> zs;
    for (const auto& v : m->vertices) zs.insert(v.position.z);
    return zs;
  };
  const auto plane = distinctZ(Mesh::Plane(8, 300, 1, 200));
  EXPECT_EQ(plane.size(), 201u);
  EXPECT_FLOAT_EQ(*plane.begin(), -150.0f);
  EXPECT_FLOAT_EQ(*plane.rbegin(), 150.0f);
  EXPECT_EQ(distinctZ(Mesh::Extrusion({{-4, 0}, {4, 0}}, 30, 20)).size(), 21u);
  EXPECT_EQ(distinctZ(Mesh::Box({1, 1, 30}, 15)).size(), 16u);

  auto box = Mesh::Box({2, 4, 6});
  EXPECT_EQ(box->boundsMin(), glm::vec3(-1, -2, -3));
  EXPECT_EQ(box->boundsMax(), glm::vec3(1, 2, 3));
}

TEST(RenderMeshTest, SplittingAlongZKeepsEveryTriangleOnce) {
  const MeshPtr plane = Mesh::Plane(8, 100, 2, 40);  // 2.5 long rows
  const std::vector<MeshPtr> pieces = plane->SplitAlongZ(30.0f);
  ASSERT_EQ(pieces.size(), 4u);
  size_t triangles = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Mesh& piece = *pieces[i];
    triangles += piece.indices.size() / 3;
    for (std::uint32_t index : piece.indices) ASSERT_LT(index, piece.vertices.size());
    EXPECT_GE(piece.boundsMin().z, -50.0f + 30.0f * i - 2.5f) << "piece " << i;
    EXPECT_LE(piece.boundsMax().z, -50.0f + 30.0f * (i + 1) + 2.5f) << "piece " << i;
  }
  EXPECT_EQ(triangles, plane->indices.size() / 3);
  EXPECT_TRUE(Mesh().SplitAlongZ(10.0f).empty());
}

}  // namespace
