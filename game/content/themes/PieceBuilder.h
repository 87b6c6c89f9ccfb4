// What every theme builds its road pieces with: the piece's measures, a surface cut finely
// near and coarsely far ahead, the content of a built piece (parts to draw, obstacles to crash
// into), the builder a theme fills for one piece (merged meshes, claimed ground, the piece's
// own seeded generator), and the rules for scattering props and cutting them by distance.
// Everything a theme draws at random comes from the builder's generator, in the order the
// theme asks: the same piece comes out the same in every run.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/content/Primitives.h"
#include "game/content/themes/Themes.h"

namespace game::themes {

inline constexpr float kHalfLength = kRoadPieceLength * 0.5f;
// Long surfaces are cut into 10-unit slices along z: the world bend moves vertices, and over a
// slice that short the straight chord stays within a few hundredths of a unit of the curve.
inline constexpr float kSliceLength = 10.0f;
inline constexpr int kSegmentsZ = static_cast<int>(kRoadPieceLength / kSliceLength);
// Farther ahead than kFarGroundDistance the ground is drawn in 25-unit slices: out there the
// straight chord strays from the curve by well under a pixel, and a slice is a few pixels
// tall.
inline constexpr float kFarSliceLength = 25.0f;
inline constexpr int kFarSegmentsZ = static_cast<int>(kRoadPieceLength / kFarSliceLength);
inline constexpr float kFarGroundDistance = 150.0f;
inline constexpr float kShoulderEdge = 10.0f;  // the tarmac mesh with its shoulders spans -10..10
inline constexpr float kGroundEdge = 220.0f;
inline constexpr float kSolidReach = 60.0f;          // roadside objects out to here are solid
// Every piece is fenced off on both sides this far out, so a car that leaves the road far
// crashes into the roadside within a few seconds instead of driving off into the scenery.
inline constexpr float kBoundaryX = 30.0f;
inline constexpr float kPropZ = kHalfLength - 5.0f;  // props stay clear of the seams
inline constexpr float kRoadTextureLength = 8.0f;    // one dash period of the lane markings
inline constexpr float kGroundTile = 25.0f;          // divides the piece length, so pieces join
// Small props (tufts, bushes, coconuts) are left out farther ahead than this: out there they
// cover a pixel or two and cost as much as near ones, and the fog has begun to fade them.
inline constexpr float kDetailDistance = 180.0f;

// A surface along the whole piece cut in kSliceLength slices, and its twin in kFarSliceLength
// slices for afar; build(slices) makes either.
struct Surface {
  engine::MeshPtr fine, coarse;
};
template <typename Build>
Surface MakeSurface(Build build) {
  return {build(kSegmentsZ), build(kFarSegmentsZ)};
}

// The scenery of one road piece, built once per template and shared by all its copies.
struct PieceContent {
  struct Part {
    std::string name;
    engine::MeshPtr mesh;
    engine::MaterialPtr material;
    float drawDistance = std::numeric_limits<float>::infinity();
    engine::MeshPtr farMesh = nullptr;  // drawn instead beyond kFarGroundDistance
  };
  struct Obstacle {
    std::string name;
    glm::vec3 base;  // centre of the collider's bottom face
    glm::vec3 size;
  };
  std::vector<Part> parts;
  std::vector<Obstacle> obstacles;
};

struct TreeSheet;

// What a theme fills in for one piece: merged palette meshes, extra textured parts, the
// solid roadside objects, and the ground already claimed by props.
class PieceBuilder {
 public:
  explicit PieceBuilder(std::uint32_t seed) : rng(seed) {}

  std::mt19937 rng;
  MeshBuilder decor;    // lit palette colours
  MeshBuilder details;  // small props in lit palette colours, left out far ahead
  MeshBuilder glow;     // unlit palette colours
  // The theme's tree pictures (none: every tree is modelled) and the crossed pictures of this
  // piece's trees away from the road.
  const TreeSheet* trees = nullptr;
  MeshBuilder treeSprites;

  void AddPart(const std::string& name, engine::MeshPtr mesh, engine::MaterialPtr material) {
    content_.parts.push_back({name, std::move(mesh), std::move(material)});
  }
  void AddPart(const std::string& name, MeshBuilder& builder, engine::MaterialPtr material) {
    if (!builder.empty()) AddPart(name, builder.Finish(), std::move(material));
  }
  // Ground, road and kerbs: finely sliced near, coarsely far ahead.
  void AddGround(const std::string& name, const Surface& surface, engine::MaterialPtr material) {
    content_.parts.push_back({name, surface.fine, std::move(material),
                              std::numeric_limits<float>::infinity(), surface.coarse});
  }
  // A solid roadside object; those far out, where no car gets, stay scenery only.
  void AddObstacle(const std::string& name, glm::vec3 base, glm::vec3 size) {
    if (std::fabs(base.x) - size.x * 0.5f > kSolidReach) return;
    content_.obstacles.push_back({name, base, size});
  }
  // Keeps props out of a rectangle of ground (where the lap arch stands, a lake, ...).
  void Reserve(float x0, float x1, float z0, float z1) { reserved_.push_back({x0, x1, z0, z1}); }
  // Claims a round spot of ground; false when it overlaps an earlier claim or a reserve.
  bool Claim(float x, float z, float radius);
  // Whether the point lies in ground kept out of props (a lake, a filling station's lot).
  bool Reserved(float x, float z) const;
  PieceContent Finish();

 private:
  std::vector<glm::vec3> claimed_;  // x, z, radius
  std::vector<glm::vec4> reserved_;
  PieceContent content_;
};

// Tries count props at random spots with |x| in [xMin, xMax] on one side (-1 left, +1 right)
// or both (0), clear of earlier claims; place(x, z) builds each one that finds room.
template <class Build>
void Scatter(PieceBuilder& b, int count, float xMin, float xMax, float radius, int side,
             Build&& place) {
  for (int i = 0; i < count; ++i)
    for (int attempt = 0; attempt < 12; ++attempt) {
      const float s = side != 0 ? static_cast<float>(side) : (Chance(b.rng, 0.5f) ? 1.0f : -1.0f);
      const float x = s * RandRange(b.rng, xMin, xMax);
      const float z = RandRange(b.rng, -kPropZ, kPropZ);
      if (!b.Claim(x, z, radius)) continue;
      place(x, z);
      break;
    }
}

// How far out a prop stands decides how finely it is cut: the chase camera passes the near
// ones at a few metres, sees the middle ones from a distance and the far ones only as shapes.
enum class Detail { kNear, kMiddle, kFar };
Detail DetailAt(float x);
// The sides (or rings) of a prop at x: the near, middle or far count.
int CutsAt(float x, int nearCuts, int middleCuts, int farCuts);

// Yaw that turns an object's front (-z) towards the road.
float FacingRoad(float x);

// Axis-aligned size of a box of the given size turned by yaw degrees.
glm::vec3 TurnedSize(glm::vec3 size, float yaw);

}  // namespace game::themes
