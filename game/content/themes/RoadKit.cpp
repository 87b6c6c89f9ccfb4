/*
 * Paints the road, ground and kerb pictures pixel by pixel and builds the long surfaces that carry
 * them, then adds guard rails and fences straight to a piece. The pictures draw their noise from
 * the seed in the look, each layer with its own offset, so one look gives the same picture each
 * time. The tarmac, the ground on both sides and the kerbs are made on first use, kept in a static
 * and handed out by reference. Picture and mesh must agree on measures: a change to a tile size or
 * to the kerb's colour layout has to be made on both sides.
 */
#include "game/content/themes/RoadKit.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace game::themes {

using engine::MaterialPtr;
using engine::Mesh;
using engine::TexturePtr;

TexturePtr PaintRoad(const std::string& name, const RoadLook& look) {
  constexpr int kW = 256, kH = 128;
  Painter p(kW, kH, ToVec(look.asphalt));
  // World units per pixel: with 20 units over 256 pixels and 8 over 128, a pixel is about 0.078
  // wide and 0.0625 long.
  const float unitsPerPixelX = 2.0f * kShoulderEdge / kW;
  const float unitsPerPixelZ = kRoadTextureLength / kH;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float wx = (x + 0.5f) * unitsPerPixelX - kShoulderEdge;
      const float wz = (y + 0.5f) * unitsPerPixelZ;
      // Noise periods along z must divide the texture's length to tile.
      const float grain = Noise(x * 0.9f, y * 0.9f, {230, 115}, look.seed);
      // The periods count noise cells across the picture: 20 units / 2 is 10 and 8 units / 2 is 4.
      // Changing a divisor means changing its period too, or the ends no longer meet.
      const float blotch = Fbm(wx / 2.0f, wz / 2.0f, {10, 4}, 3, look.seed + 1);
      glm::vec4 c;
      const float edge = std::fabs(wx);
      if (edge > kRoadHalfWidth) {
        const float rough = Fbm(wx, wz, {20, 8}, 4, look.seed + 2);
        c = ToVec(Shade(look.shoulder, 1.0f + (rough - 0.5f) * look.shoulderRoughness));
      } else {
        // Darker wheel tracks in the middle of each lane.
        const float lane = std::fmod(wx + 8.0f, 4.0f);
        // Position within a 4-unit lane; the + 8 keeps fmod's argument from going negative. The
        // track is strongest 1 unit from either side of the lane: wx = 1 gives lane 1, then |1 -
        // 2| - 1 = 0 and exp(0) = 1, while at the lane's middle it is almost 0.
        const float track = std::exp(-std::pow((std::fabs(lane - 2.0f) - 1.0f) / 0.35f, 2.0f));
        const float f = 0.92f + grain * 0.14f + (blotch - 0.5f) * 0.12f - track * 0.05f;
        c = ToVec(Shade(look.asphalt, f));
      }
      p.Set(x, y, c);
      // Drift starts 1.6 units inside the tarmac's edge, where reach is 0, and thickens outwards.
      // Once reach passes about 1.67, reach * 0.45 is 0.75 and the cover is full even where the
      // noise is 0.
      if (look.drift > 0.0f && edge > kRoadHalfWidth - 1.6f) {
        const float n = Fbm(wx * 0.75f, wz * 0.75f, {15, 6}, 4, look.seed + 3);
        const float reach = (edge - (kRoadHalfWidth - 1.6f)) / 1.6f;
        const float a = glm::smoothstep(0.55f, 0.75f, n * look.drift + reach * 0.45f);
        p.Blend(x, y, ToVec(look.driftColour), a);
      }
    }
  // Takes its centre, width and z range in world units. Adding kShoulderEdge moves x =
  // -kShoulderEdge to pixel 0; the middle line, 0.2 wide, comes out as pixels 127 and 128.
  auto line = [&](float centre, float width, float z0, float z1, Colour colour) {
    const int x0 =
        static_cast<int>(std::round((centre - width / 2 + kShoulderEdge) / unitsPerPixelX));
    const int x1 =
        static_cast<int>(std::round((centre + width / 2 + kShoulderEdge) / unitsPerPixelX));
    const int y0 = static_cast<int>(z0 / unitsPerPixelZ),
              y1 = static_cast<int>(z1 / unitsPerPixelZ);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float wear = Noise(x * 1.3f, y * 1.3f, {333, 166}, look.seed + 4);
        p.Blend(x, y, ToVec(colour), 0.8f + wear * 0.2f);
      }
  };
  // The lines go on after the pixel loop so that they lie over the drift, which reaches this far
  // in.
  for (float side : {-1.0f, 1.0f}) line(side * 7.55f, 0.3f, 0, kRoadTextureLength, look.edgeLine);
  // A dash of 3 units and a gap of 5 fill the 8-unit period; keeping the dash off both ends of the
  // picture leaves it whole where the picture repeats.
  for (float lane : {-4.0f, 0.0f, 4.0f}) line(lane, 0.2f, 0.5f, 3.5f, look.laneLine);
  return p.Finish(name);
}

TexturePtr PaintGround(const std::string& name, const GroundLook& look) {
  constexpr int kSize = 256;
  Painter p(kSize, kSize, ToVec(look.base));
  // Only the specks use this generator; the noise takes the seed directly, so changing the speck
  // count leaves the patches as they are.
  std::mt19937 rng(look.seed);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
      const float big = Fbm(u * 4.0f, v * 4.0f, {4, 4}, 4, look.seed);
      const float fine = Noise(x * 0.5f, y * 0.5f, {128, 128}, look.seed + 9);
      glm::vec4 c = glm::mix(ToVec(look.base), ToVec(look.patch),
                             glm::smoothstep(0.3f, 0.8f, big) * look.patchAmount);
      c = glm::vec4(glm::vec3(c) * (0.9f + fine * 0.2f), 1.0f);
      if (look.ripples > 0.0f) {
        // 24 whole waves fit in v, and the noise that bends them has period 4 for u * 4, so the
        // ripples meet at the picture's borders.
        const float wave =
            std::sin((v * 24.0f + Fbm(u * 4, v * 4, {4, 4}, 2, look.seed + 5) * 3.0f) *
                     glm::two_pi<float>());
        c = glm::vec4(glm::vec3(c) * (1.0f + wave * 0.06f * look.ripples), 1.0f);
      }
      if (look.paving) {
        // Slabs are 32 pixels, eight to a side. Whole-number division gives every pixel of a slab
        // the same noise point and so one tint; the first two rows and columns of each slab are
        // the darker joint.
        const int slab = kSize / 8;
        const bool joint = (x % slab) < 2 || (y % slab) < 2;
        const float tint = Noise(static_cast<float>(x / slab), static_cast<float>(y / slab), {8, 8},
                                 look.seed + 6);
        c = glm::vec4(glm::vec3(c) * (joint ? 0.7f : 0.9f + tint * 0.2f), 1.0f);
      }
      p.Set(x, y, c);
    }
  // The density is specks per pixel: 0.01 gives 655 of them on 256 x 256.
  const int specks = static_cast<int>(look.speckDensity * kSize * kSize);
  for (int i = 0; i < specks; ++i) {
    const int x = RandInt(rng, 0, kSize), y = RandInt(rng, 0, kSize);
    const glm::vec4 c = ToVec(Shade(look.speck, RandRange(rng, 0.8f, 1.15f)));
    p.Blend(x, y, c, 0.9f);
    if (Chance(rng, 0.5f)) p.Blend(x + 1, y, c, 0.6f);
  }
  return p.Finish(name);
}

const Surface& Tarmac() {
  static const Surface surface = MakeSurface([](int slices) {
    MeshBuilder b;
    // The tile is the size PaintRoad paints, so one picture spans the road and both shoulders.
    b.AddTextured(Strip(-kShoulderEdge, kShoulderEdge, 0, 0, kRoadPieceLength, 2, slices,
                        {2.0f * kShoulderEdge, kRoadTextureLength}),
                  glm::mat4(1.0f), {0.5f, 0.0f});
    return b.Finish();
  });
  return surface;
}

Mesh GroundStrip(float from, float to, int slices, float y) {
  // The breaks are mirrored to the strip's own side, which is why a strip must not straddle the
  // middle of the road.
  const float s = from + to < 0.0f ? -1.0f : 1.0f;
  std::vector<float> edges = {from};
  for (float at : {40.0f, 100.0f})
    if (s * at > std::min(from, to) && s * at < std::max(from, to)) edges.push_back(s * at);
  edges.push_back(to);
  // On the left the breaks are added in falling order, so the sort is needed. From -120 to -10 the
  // edges become -120, -100, -40, -10: three columns. A break equal to an end is not added, so no
  // column has zero width.
  std::sort(edges.begin(), edges.end());
  MeshBuilder m;
  for (size_t i = 0; i + 1 < edges.size(); ++i)
    m.AddTextured(Strip(edges[i], edges[i + 1], y, y, kRoadPieceLength, 1, slices,
                        {kGroundTile, kGroundTile}),
                  glm::mat4(1.0f));
  return *m.Finish();
}

const Surface& GroundBothSides() {
  static const Surface surface = MakeSurface([](int slices) {
    MeshBuilder b;
    b.AddTextured(GroundStrip(-kGroundEdge, -kShoulderEdge, slices), glm::mat4(1.0f));
    b.AddTextured(GroundStrip(kShoulderEdge, kGroundEdge, slices), glm::mat4(1.0f));
    return b.Finish();
  });
  return surface;
}

MaterialPtr GroundMaterial(const std::string& name, const GroundLook& look) {
  return TexturedMaterial(name, PaintGround(name, look));
}

// Kerbs() reads the columns of this picture at u 0.25 and 0.75, the middles of its two pixels.
MaterialPtr KerbMaterial(const std::string& name, Colour first, Colour second) {
  Painter p(2, 2, glm::vec4(1.0f));
  // Rows count down from the top while v runs up: the bottom row is the first block.
  p.Set(0, 1, ToVec(first));
  p.Set(1, 1, ToVec(Shade(first, 0.85f)));
  p.Set(0, 0, ToVec(second));
  p.Set(1, 0, ToVec(Shade(second, 0.85f)));
  return TexturedMaterial(name, p.Finish(name, true, false));
}

const Surface& Kerbs() {
  static const Surface surface = MakeSurface([](int slices) {
    constexpr float kBlockPair = 4.0f;  // one block of each colour
    // Only the top and the face towards the road show.
    const Mesh top = Strip(-0.35f, 0.35f, 0.0f, 0.0f, kRoadPieceLength, 1, slices, {1, 1});
    // Upright faces of the right and left kerbs, made flat and turned up about z.
    const Mesh rightFace = Strip(0.0f, 0.12f, 0.0f, 0.0f, kRoadPieceLength, 1, slices, {1, 1});
    // Turned by -90 degrees, x from -0.12 to 0 becomes y from 0.12 to 0 with the normal towards
    // +x; the right face turns by +90 and looks towards -x. Both then stand on the ground and face
    // the road.
    const Mesh leftFace = Strip(-0.12f, 0.0f, 0.0f, 0.0f, kRoadPieceLength, 1, slices, {1, 1});
    // Takes the part by value, so the shared strips stay unpainted. At the piece's start v is 0, 2
    // units on it is 0.5 and the second colour begins; past 1 the picture has to repeat.
    auto painted = [&](Mesh part, float column) {
      for (engine::Vertex& v : part.vertices)
        v.uv = {column, (v.position.z + kHalfLength) / kBlockPair};
      return part;
    };
    MeshBuilder m;
    for (float side : {-1.0f, 1.0f}) {
      // Centred half its width beyond the road's edge, at the height of the face's upper edge, so
      // the two meet in a corner.
      m.AddTextured(painted(top, 0.25f), Place({side * (kRoadHalfWidth + 0.35f), 0.12f, 0}));
      m.AddTextured(painted(side > 0 ? rightFace : leftFace, 0.75f),
                    Place({side * kRoadHalfWidth, 0.0f, 0}, {0, 0, side * 90.0f}));
    }
    return m.Finish();
  });
  return surface;
}

void GuardRail(PieceBuilder& b, float x, float z0, float z1) {
  const float length = z1 - z0;
  // Cut so that no segment is longer than kSliceLength, with at least one for a very short rail.
  const int segments = std::max(1, static_cast<int>(std::ceil(length / kSliceLength)));
  b.decor.Add(Box({0.12f, 0.35f, length}, segments), Place({x, 0.75f, (z0 + z1) / 2}),
              Rgb(178, 182, 188));
  // The 0.01 keeps rounding from losing the last post: 20 units get six posts. A length that is
  // not a multiple of 4 has no post at z1. Posts stand 0.1 further from the road than the rail.
  for (float z = z0; z <= z1 + 0.01f; z += 4.0f)
    b.decor.Add(Box({0.14f, 0.9f, 0.14f}), Place({x + (x < 0 ? -0.1f : 0.1f), 0.45f, z}),
                Rgb(120, 124, 130));
  b.AddObstacle("GuardRail", {x, 0, (z0 + z1) / 2}, {0.5f, 1.0f, length});
}

void BoundaryFence(PieceBuilder& b, const FenceLook& look) {
  constexpr float kPostSpacing = 10.0f;  // one rail span, a slice of the bend
  constexpr float kHeight = 1.3f;
  // The rails are upright bands facing the road, the only side a driver sees them from: a
  // flat strip turned up about z, its normal towards the road.
  const auto rail = [](float side) {
    Mesh band = Strip(-0.09f, 0.09f, 0, 0, kPostSpacing, 1, 1, {1, 1});
    for (engine::Vertex& v : band.vertices) {
      v.position = {0.0f, v.position.x, v.position.z};
      v.normal = {-side, 0.0f, 0.0f};
    }
    // Both sides get the same turn and so the same winding, while their normals are opposite.
    // Triangles whose winding disagrees with the normal have two corners swapped.
    for (size_t i = 0; i + 2 < band.indices.size(); i += 3) {
      const glm::vec3 a = band.vertices[band.indices[i]].position;
      const glm::vec3 n = glm::cross(band.vertices[band.indices[i + 1]].position - a,
                                     band.vertices[band.indices[i + 2]].position - a);
      if (n.x * -side < 0.0f) std::swap(band.indices[i + 1], band.indices[i + 2]);
    }
    return band;
  };
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * kBoundaryX;
    const Mesh band = rail(side);
    // Each span sets only the post at its start, so the next piece supplies the one at the end.
    // The 0.01 stops rounding from adding a span beyond the piece.
    for (float z = -kHalfLength; z < kHalfLength - 0.01f; z += kPostSpacing) {
      const float middle = z + kPostSpacing / 2;
      if (b.Reserved(x, middle)) continue;
      b.details.Add(Box({0.22f, kHeight, 0.22f}), Place({x, kHeight / 2, z + 0.11f}), look.post);
      // The post is 0.11 deep from its middle, so 0.12 puts the rail just in front of it.
      for (float y : {0.55f, 1.05f})
        b.decor.Add(band, Place({x - side * 0.12f, y, middle}), look.rail);
    }
    b.AddObstacle("Fence", {x, 0, 0}, {0.6f, kHeight, kRoadPieceLength});
  }
}

}  // namespace game::themes
