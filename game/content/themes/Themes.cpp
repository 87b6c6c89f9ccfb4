#include "game/content/themes/Themes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/RoadObjectsCollider.h"
#include "game/content/Primitives.h"

namespace game {

namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::TexturePtr;

constexpr float kHalfLength = kRoadPieceLength * 0.5f;
// Long surfaces are cut into 10-unit slices along z: the world bend moves vertices, and over a
// slice that short the straight chord stays within a few hundredths of a unit of the curve.
constexpr float kSliceLength = 10.0f;
constexpr int kSegmentsZ = static_cast<int>(kRoadPieceLength / kSliceLength);
// Farther ahead than kFarGroundDistance the ground is drawn in 25-unit slices: out there the
// straight chord strays from the curve by well under a pixel, and a slice is a few pixels
// tall.
constexpr float kFarSliceLength = 25.0f;
constexpr int kFarSegmentsZ = static_cast<int>(kRoadPieceLength / kFarSliceLength);
constexpr float kFarGroundDistance = 150.0f;
constexpr float kShoulderEdge = 10.0f;  // the tarmac mesh with its shoulders spans -10..10
constexpr float kGroundEdge = 220.0f;
constexpr float kSolidReach = 60.0f;          // roadside objects out to here are solid
constexpr float kPropZ = kHalfLength - 5.0f;  // props stay clear of the seams
constexpr float kRoadTextureLength = 8.0f;    // one dash period of the lane markings
constexpr float kGroundTile = 25.0f;          // divides the piece length, so pieces join
// Small props (tufts, bushes, coconuts) are left out farther ahead than this: out there they
// cover a pixel or two and cost as much as near ones, and the fog has begun to fade them.
constexpr float kDetailDistance = 180.0f;

// A surface along the whole piece cut in kSliceLength slices, and its twin in kFarSliceLength
// slices for afar; build(slices) makes either.
struct Surface {
  MeshPtr fine, coarse;
};
template <typename Build>
Surface MakeSurface(Build build) {
  return {build(kSegmentsZ), build(kFarSegmentsZ)};
}

// The scenery of one road piece, built once per template and shared by all its copies.
struct PieceContent {
  struct Part {
    std::string name;
    MeshPtr mesh;
    MaterialPtr material;
    float drawDistance = std::numeric_limits<float>::infinity();
    MeshPtr farMesh = nullptr;  // drawn instead beyond kFarGroundDistance
  };
  struct Obstacle {
    std::string name;
    glm::vec3 base;  // centre of the collider's bottom face
    glm::vec3 size;
  };
  std::vector<Part> parts;
  std::vector<Obstacle> obstacles;
};

// Trees away from the road are drawn as two upright pictures crossed at right angles, cut out
// of one sheet of tree pictures per theme: four triangles where the modelled tree takes dozens,
// and from out there the eye reads only the outline and the colours.
enum class TreeKind { kPine, kSnowPine, kBroadleaf, kPalm };

struct TreeSheet {
  struct Cell {
    TreeKind kind;
    Colour colour;  // the foliage colour it is painted in
    glm::vec2 uvLo, uvHi;
    // The picture's extent in tree heights: half its width, and its bottom (a little below
    // the ground, so no tree floats) and top.
    float halfWidth, bottom, top;
  };
  MaterialPtr material;
  std::vector<Cell> cells;

  // The cell of that kind painted in the colour nearest the given one.
  const Cell& Find(TreeKind kind, Colour colour) const {
    const Cell* best = nullptr;
    float bestDistance = 0.0f;
    for (const Cell& cell : cells) {
      if (cell.kind != kind) continue;
      const float d = glm::length(glm::vec3(cell.colour) - glm::vec3(colour));
      if (!best || d < bestDistance) best = &cell, bestDistance = d;
    }
    return best ? *best : cells.front();
  }
};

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

  void AddPart(const std::string& name, MeshPtr mesh, MaterialPtr material) {
    content_.parts.push_back({name, std::move(mesh), std::move(material)});
  }
  void AddPart(const std::string& name, MeshBuilder& builder, MaterialPtr material) {
    if (!builder.empty()) AddPart(name, builder.Finish(), std::move(material));
  }
  // Ground, road and kerbs: finely sliced near, coarsely far ahead.
  void AddGround(const std::string& name, const Surface& surface, MaterialPtr material) {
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
  bool Claim(float x, float z, float radius) {
    for (const glm::vec4& r : reserved_)
      if (x + radius > r.x && x - radius < r.y && z + radius > r.z && z - radius < r.w)
        return false;
    for (const glm::vec3& c : claimed_)
      if (glm::length(glm::vec2(x - c.x, z - c.y)) < radius + c.z) return false;
    claimed_.push_back({x, z, radius});
    return true;
  }
  PieceContent Finish() {
    AddPart("Scenery", decor, PaletteMaterial());
    if (!details.empty())
      content_.parts.push_back({"Details", details.Finish(), PaletteMaterial(), kDetailDistance});
    AddPart("Lights", glow, GlowMaterial());
    if (trees) AddPart("FarTrees", treeSprites, trees->material);
    return std::move(content_);
  }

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
Detail DetailAt(float x) {
  const float out = std::fabs(x);
  return out < 25.0f ? Detail::kNear : out < 60.0f ? Detail::kMiddle : Detail::kFar;
}
// The sides (or rings) of a prop at x: the near, middle or far count.
int CutsAt(float x, int nearCuts, int middleCuts, int farCuts) {
  switch (DetailAt(x)) {
    case Detail::kNear:
      return nearCuts;
    case Detail::kMiddle:
      return middleCuts;
    default:
      return farCuts;
  }
}

// Yaw that turns an object's front (-z) towards the road.
float FacingRoad(float x) {
  return x < 0.0f ? -90.0f : 90.0f;
}

// Trees away from the road become pictures: from out there the camera sees them from a
// distance and always from the road, and a solid one keeps its collider. Near ones stay
// modelled.
bool AsSprite(const PieceBuilder& b, glm::vec3 at) {
  return b.trees && DetailAt(at.x) != Detail::kNear;
}

// Where a picture's right-hand side lies for a driver on the road looking at a tree at x.
glm::vec3 SpriteRight(float x) {
  return engine::QuatFromEuler({0, FacingRoad(x), 0}) * glm::vec3(-1, 0, 0);
}

// A tree height units tall as two pictures from the theme's sheet, crossed at right
// angles and both facing the road: the camera never leaves it, so their backs need no
// triangles. Mirrored, the picture's left and right swap.
void TreeSprite(PieceBuilder& b, TreeKind kind, Colour colour, glm::vec3 at, float height,
                bool mirrored) {
  const TreeSheet::Cell& cell = b.trees->Find(kind, colour);
  const float w = cell.halfWidth * height;
  const float y0 = cell.bottom * height, y1 = cell.top * height;
  float uLeft = cell.uvLo.x, uRight = cell.uvHi.x;
  if (mirrored) std::swap(uLeft, uRight);
  // Lit like a crown seen from the road: turned up and towards the camera. Both pictures share
  // it, so neither looks brighter than the other.
  const glm::vec3 normal = glm::normalize(glm::vec3(0, 1, -1));
  const glm::vec3 up(0, 1, 0);
  Mesh cross;
  for (float s : {-1.0f, 1.0f}) {
    // Before turning, the road lies towards -z; the driver's left is +x.
    const glm::vec3 left = glm::normalize(glm::vec3(1, 0, s));
    const glm::vec3 front = glm::cross(up, left);
    const auto i = static_cast<std::uint32_t>(cross.vertices.size());
    cross.vertices.push_back({left * w + up * y0, normal, {uLeft, cell.uvLo.y}});
    cross.vertices.push_back({-left * w + up * y0, normal, {uRight, cell.uvLo.y}});
    cross.vertices.push_back({-left * w + up * y1, normal, {uRight, cell.uvHi.y}});
    cross.vertices.push_back({left * w + up * y1, normal, {uLeft, cell.uvHi.y}});
    cross.AddTriangle(i, i + 1, i + 2, front);
    cross.AddTriangle(i, i + 2, i + 3, front);
  }
  b.treeSprites.AddTextured(cross, Place(at, {0, FacingRoad(at.x), 0}));
}

// Paints one cell of a tree sheet in tree heights: x to the right of the trunk, y up from the
// ground. The cell's clear pixels take the foliage colour, so filtering never darkens an edge.
class TreeCellPainter {
 public:
  TreeCellPainter(Painter& p, glm::ivec4 rect, float bottom, float top, Colour clear)
      : p_(p), rect_(rect), bottom_(bottom), top_(top) {
    scale_ = static_cast<float>(rect.w - rect.y) / (top - bottom);
    const glm::vec4 c(glm::vec3(ToVec(clear)), 0.0f);
    for (int y = rect.y; y < rect.w; ++y)
      for (int x = rect.x; x < rect.z; ++x) p_.Set(x, y, c);
  }
  glm::vec2 Px(glm::vec2 t) const {
    return {(rect_.x + rect_.z) * 0.5f + t.x * scale_, rect_.w - (t.y - bottom_) * scale_};
  }
  void Disc(glm::vec2 centre, float radius, Colour colour) {
    const glm::vec2 c = Px(centre);
    p_.Disc(c.x, c.y, radius * scale_, ToVec(colour), 1.0f);
  }
  void Tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, Colour colour) {
    p_.Triangle(Px(a), Px(b), Px(c), ToVec(colour));
  }
  void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Colour colour) {
    Tri(a, b, c, colour);
    Tri(a, c, d, colour);
  }
  TreeSheet::Cell Cell(TreeKind kind, Colour colour) const {
    const float w = static_cast<float>(p_.width()), h = static_cast<float>(p_.height());
    // Mesh v runs up the picture while rows count down from the top.
    return {kind,
            colour,
            {rect_.x / w, 1.0f - rect_.w / h},
            {rect_.z / w, 1.0f - rect_.y / h},
            (rect_.z - rect_.x) * 0.5f / scale_,
            bottom_,
            top_};
  }

 private:
  Painter& p_;
  glm::ivec4 rect_;  // x0, y0, x1, y1 in pixels, x1 and y1 excluded
  float bottom_, top_, scale_;
};

MaterialPtr TreeSheetMaterial(const std::string& name, const Painter& p) {
  MaterialPtr m = TexturedMaterial(name, p.Finish(name, false, true));
  m->alphaClip = true;
  return m;
}

// Axis-aligned size of a box of the given size turned by yaw degrees.
glm::vec3 TurnedSize(glm::vec3 size, float yaw) {
  const float a = glm::radians(yaw);
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  return {size.x * c + size.z * s, size.y, size.x * s + size.z * c};
}

// ---------------------------------------------------------------------------------------------
// Textures

struct RoadLook {
  Colour asphalt;
  Colour shoulder;
  Colour edgeLine;
  Colour laneLine;
  float shoulderRoughness;  // how much the shoulder's noise shows
  float drift;              // sand or snow blown over the tarmac's edges, 0..1
  Colour driftColour;
  std::uint32_t seed;
};

// Tarmac with its shoulders from x -10 to 10 across, one dash period (8 units) along; the
// lanes are 4 units wide, dashed between them, with solid lines near the edges.
TexturePtr PaintRoad(const std::string& name, const RoadLook& look) {
  constexpr int kW = 256, kH = 128;
  Painter p(kW, kH, ToVec(look.asphalt));
  const float unitsPerPixelX = 2.0f * kShoulderEdge / kW;
  const float unitsPerPixelZ = kRoadTextureLength / kH;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float wx = (x + 0.5f) * unitsPerPixelX - kShoulderEdge;
      const float wz = (y + 0.5f) * unitsPerPixelZ;
      // Noise periods along z must divide the texture's length to tile.
      const float grain = Noise(x * 0.9f, y * 0.9f, {230, 115}, look.seed);
      const float blotch = Fbm(wx / 2.0f, wz / 2.0f, {10, 4}, 3, look.seed + 1);
      glm::vec4 c;
      const float edge = std::fabs(wx);
      if (edge > kRoadHalfWidth) {
        const float rough = Fbm(wx, wz, {20, 8}, 4, look.seed + 2);
        c = ToVec(Shade(look.shoulder, 1.0f + (rough - 0.5f) * look.shoulderRoughness));
      } else {
        // Darker wheel tracks in the middle of each lane.
        const float lane = std::fmod(wx + 8.0f, 4.0f);
        const float track = std::exp(-std::pow((std::fabs(lane - 2.0f) - 1.0f) / 0.35f, 2.0f));
        const float f = 0.92f + grain * 0.14f + (blotch - 0.5f) * 0.12f - track * 0.05f;
        c = ToVec(Shade(look.asphalt, f));
      }
      p.Set(x, y, c);
      if (look.drift > 0.0f && edge > kRoadHalfWidth - 1.6f) {
        const float n = Fbm(wx * 0.75f, wz * 0.75f, {15, 6}, 4, look.seed + 3);
        const float reach = (edge - (kRoadHalfWidth - 1.6f)) / 1.6f;
        const float a = glm::smoothstep(0.55f, 0.75f, n * look.drift + reach * 0.45f);
        p.Blend(x, y, ToVec(look.driftColour), a);
      }
    }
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
  for (float side : {-1.0f, 1.0f}) line(side * 7.55f, 0.3f, 0, kRoadTextureLength, look.edgeLine);
  for (float lane : {-4.0f, 0.0f, 4.0f}) line(lane, 0.2f, 0.5f, 3.5f, look.laneLine);
  return p.Finish(name);
}

struct GroundLook {
  Colour base;
  Colour patch;  // large patches mixed into the base
  Colour speck;  // small specks: flowers, pebbles, needles
  float patchAmount;
  float speckDensity;
  float ripples;  // sand ripples across the texture, 0..1
  bool paving;    // square slabs (city)
  std::uint32_t seed;
};

// One kGroundTile-unit square of ground, tiling in both directions.
TexturePtr PaintGround(const std::string& name, const GroundLook& look) {
  constexpr int kSize = 256;
  Painter p(kSize, kSize, ToVec(look.base));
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
        const float wave =
            std::sin((v * 24.0f + Fbm(u * 4, v * 4, {4, 4}, 2, look.seed + 5) * 3.0f) *
                     glm::two_pi<float>());
        c = glm::vec4(glm::vec3(c) * (1.0f + wave * 0.06f * look.ripples), 1.0f);
      }
      if (look.paving) {
        const int slab = kSize / 8;
        const bool joint = (x % slab) < 2 || (y % slab) < 2;
        const float tint = Noise(static_cast<float>(x / slab), static_cast<float>(y / slab), {8, 8},
                                 look.seed + 6);
        c = glm::vec4(glm::vec3(c) * (joint ? 0.7f : 0.9f + tint * 0.2f), 1.0f);
      }
      p.Set(x, y, c);
    }
  const int specks = static_cast<int>(look.speckDensity * kSize * kSize);
  for (int i = 0; i < specks; ++i) {
    const int x = RandInt(rng, 0, kSize), y = RandInt(rng, 0, kSize);
    const glm::vec4 c = ToVec(Shade(look.speck, RandRange(rng, 0.8f, 1.15f)));
    p.Blend(x, y, c, 0.9f);
    if (Chance(rng, 0.5f)) p.Blend(x + 1, y, c, 0.6f);
  }
  return p.Finish(name);
}

TexturePtr PaintWater(const std::string& name, Colour deep, Colour light, std::uint32_t seed) {
  constexpr int kSize = 256;
  Painter p(kSize, kSize, ToVec(deep));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
      const float n = Fbm(u * 4.0f, v * 8.0f, {4, 8}, 4, seed);
      const float streak = Noise(u * 16.0f, v * 48.0f, {16, 48}, seed + 1);
      glm::vec4 c = glm::mix(ToVec(deep), ToVec(light), glm::smoothstep(0.35f, 0.75f, n) * 0.6f);
      c = glm::mix(c, glm::vec4(1.0f), glm::smoothstep(0.8f, 0.95f, streak) * 0.5f);
      p.Set(x, y, c);
    }
  return p.Finish(name);
}

// Building facades at night: 8 x 8 window cells, most of them lit in warm or cool light.
TexturePtr PaintWindows() {
  constexpr int kCells = 8, kCell = 32, kSize = kCells * kCell;
  Painter p(kSize, kSize, ToVec(Rgb(34, 34, 46)));
  std::mt19937 rng(77);
  const Colour lit[] = {Rgb(255, 214, 130), Rgb(255, 236, 188), Rgb(196, 222, 255),
                        Rgb(255, 190, 110)};
  for (int cy = 0; cy < kCells; ++cy)
    for (int cx = 0; cx < kCells; ++cx) {
      const int x0 = cx * kCell + 5, y0 = cy * kCell + 6;
      const bool on = Chance(rng, 0.58f);
      const Colour c = on ? lit[RandInt(rng, 0, 4)] : Rgb(22, 28, 44);
      for (int y = y0; y < y0 + 20; ++y)
        for (int x = x0; x < x0 + 22; ++x) {
          // Lit windows are brighter at the top; dark ones catch a faint sky reflection.
          const float t = static_cast<float>(y - y0) / 20.0f;
          const float f = on ? 1.05f - t * 0.25f : 0.8f + (1.0f - t) * 0.5f;
          p.Set(x, y, ToVec(Shade(c, f)));
        }
      // Mullion.
      p.FillRect(x0 + 10, y0, x0 + 12, y0 + 20, ToVec(Rgb(40, 40, 52)));
    }
  return p.Finish("windows");
}

// Neon words for shop signs, one a row of 16 pixels, glowing on black.
struct NeonWord {
  const char* text;
  Colour colour;
};
const NeonWord kNeonWords[] = {
    {"HOTEL", Rgb(255, 70, 170)}, {"BAR", Rgb(70, 230, 255)},   {"PIZZA", Rgb(255, 200, 60)},
    {"CAFE", Rgb(120, 255, 120)}, {"24H", Rgb(255, 110, 60)},   {"MOTEL", Rgb(255, 60, 90)},
    {"CLUB", Rgb(190, 110, 255)}, {"DINER", Rgb(80, 170, 255)},
};
constexpr int kNeonRow = 16;

TexturePtr PaintNeonSigns() {
  constexpr int kW = 128, kH = kNeonRow * 8;
  Painter p(kW, kH, glm::vec4(0.03f, 0.02f, 0.06f, 1.0f));
  for (int row = 0; row < 8; ++row) {
    const NeonWord& w = kNeonWords[row];
    const int width = Painter::TextWidth(w.text, 2);
    const int x = 4, y = row * kNeonRow + 1;
    // A soft halo under the letters, then the bright tubes.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        p.Text(w.text, x + dx, y + dy, 2, glm::vec4(glm::vec3(ToVec(w.colour)) * 0.6f, 0.35f));
    p.Text(w.text, x, y, 2, glm::mix(ToVec(w.colour), glm::vec4(1.0f), 0.35f));
    p.FillRect(x - 3, y - 1, x + width + 3, y, ToVec(w.colour));
    p.FillRect(x - 3, y + 14, x + width + 3, y + 15, ToVec(w.colour));
  }
  return p.Finish("neon", false);
}

int NeonWidth(int row) {
  return Painter::TextWidth(kNeonWords[row].text, 2) + 8;
}

TexturePtr PaintLightPool() {
  constexpr int kSize = 64;
  Painter p(kSize, kSize, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / (kSize * 0.5f) - 1.0f);
      const float a = glm::clamp(1.0f - d, 0.0f, 1.0f);
      p.Set(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a * a));
    }
  return p.Finish("light pool", false);
}

// ---------------------------------------------------------------------------------------------
// Shared road parts

const Surface& Tarmac() {
  static const Surface surface = MakeSurface([](int slices) {
    MeshBuilder b;
    b.AddTextured(Strip(-kShoulderEdge, kShoulderEdge, 0, 0, kRoadPieceLength, 2, slices,
                        {2.0f * kShoulderEdge, kRoadTextureLength}),
                  glm::mat4(1.0f), {0.5f, 0.0f});
    return b.Finish();
  });
  return surface;
}

// A flat strip of ground at height y from x `from` to `to` (both on one side of the road).
// Its columns widen away from the road, breaking at |x| 40 and 100: the ground texture needs
// no cuts across, and far out the fog hides what little a wide column does to the bend.
Mesh GroundStrip(float from, float to, int slices, float y = 0.0f) {
  const float s = from + to < 0.0f ? -1.0f : 1.0f;
  std::vector<float> edges = {from};
  for (float at : {40.0f, 100.0f})
    if (s * at > std::min(from, to) && s * at < std::max(from, to)) edges.push_back(s * at);
  edges.push_back(to);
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

// Kerb blocks 2 units long along both edges, in alternating colours: `first` on the block
// that starts the piece, then `second`, and so on. The blocks are painted on a strip rather
// than built one by one; a 2 x 2 picture without filtering holds the two colours of the top
// (left column) and of the face towards the road (right column, a little darker).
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
    const Mesh leftFace = Strip(-0.12f, 0.0f, 0.0f, 0.0f, kRoadPieceLength, 1, slices, {1, 1});
    auto painted = [&](Mesh part, float column) {
      for (engine::Vertex& v : part.vertices)
        v.uv = {column, (v.position.z + kHalfLength) / kBlockPair};
      return part;
    };
    MeshBuilder m;
    for (float side : {-1.0f, 1.0f}) {
      m.AddTextured(painted(top, 0.25f), Place({side * (kRoadHalfWidth + 0.35f), 0.12f, 0}));
      m.AddTextured(painted(side > 0 ? rightFace : leftFace, 0.75f),
                    Place({side * kRoadHalfWidth, 0.0f, 0}, {0, 0, side * 90.0f}));
    }
    return m.Finish();
  });
  return surface;
}

// A steel guard rail from z0 to z1 at |x| = x: posts every 4 units under a rail. Solid.
void GuardRail(PieceBuilder& b, float x, float z0, float z1) {
  const float length = z1 - z0;
  const int segments = std::max(1, static_cast<int>(std::ceil(length / kSliceLength)));
  b.decor.Add(Box({0.12f, 0.35f, length}, segments), Place({x, 0.75f, (z0 + z1) / 2}),
              Rgb(178, 182, 188));
  for (float z = z0; z <= z1 + 0.01f; z += 4.0f)
    b.decor.Add(Box({0.14f, 0.9f, 0.14f}), Place({x + (x < 0 ? -0.1f : 0.1f), 0.45f, z}),
                Rgb(120, 124, 130));
  b.AddObstacle("GuardRail", {x, 0, (z0 + z1) / 2}, {0.5f, 1.0f, length});
}

// ---------------------------------------------------------------------------------------------
// Props shared by several themes

// A rock for the scenery, `size` units across, at x. It always takes as many draws from the
// piece's generator as a 4-ring, 7-side rock would, so how finely rocks are cut never moves
// the props after them. Big ones keep their facets until they are far out.
Mesh SceneryRock(std::mt19937& rng, float x, float size) {
  constexpr int kDraws = 2 + 3 * 7;
  std::mt19937 lumps = rng;
  Detail detail = DetailAt(x);
  if (size > 4.0f && detail == Detail::kMiddle) detail = Detail::kNear;
  Mesh rock = detail == Detail::kNear     ? Rock(lumps, 4, 7)
              : detail == Detail::kMiddle ? Rock(lumps, 3, 6)
                                          : Rock(lumps, 3, 5);
  rng.discard(kDraws);
  return rock;
}

void Boulder(PieceBuilder& b, glm::vec3 at, glm::vec3 size, Colour colour, bool solid,
             const char* name = "Rock") {
  const Mesh rock = SceneryRock(b.rng, at.x, std::max(size.x, size.z));
  const float yaw = RandRange(b.rng, 0, 360);
  b.decor.Add(rock, Place(at + glm::vec3(0, size.y * 0.35f, 0), {0, yaw, 0}, size * 0.5f),
              Shade(colour, RandRange(b.rng, 0.85f, 1.1f)));
  if (solid) b.AddObstacle(name, at, glm::vec3(size.x, size.y * 0.85f, size.z) * 0.9f);
}

void Bush(PieceBuilder& b, glm::vec3 at, float radius, Colour colour) {
  const Detail detail = DetailAt(at.x);
  const Mesh ball = Sphere(CutsAt(at.x, 3, 2, 2), CutsAt(at.x, 6, 5, 4));
  // Away from the road two balls make the outline; the draws of the others are still made, so
  // the props after the bush stay where they are.
  const int balls = RandInt(b.rng, 2, 4);
  for (int i = 0; i < balls; ++i) {
    const glm::vec3 offset(RandRange(b.rng, -0.6f, 0.6f) * radius, 0,
                           RandRange(b.rng, -0.6f, 0.6f) * radius);
    const float r = radius * RandRange(b.rng, 0.6f, 1.0f);
    const Colour shade = Shade(colour, RandRange(b.rng, 0.85f, 1.1f));
    if (detail != Detail::kNear && i >= 2) continue;
    b.details.Add(
        ball, Place(at + offset + glm::vec3(0, r * 0.6f, 0), {}, glm::vec3(r, r * 0.8f, r)), shade);
  }
}

void Hill(PieceBuilder& b, glm::vec3 at, glm::vec3 radii, Colour colour) {
  b.decor.Add(Dome(3, 12),
              Place(at + glm::vec3(0, -radii.y * 0.3f, 0), {0, RandRange(b.rng, 0, 90), 0}, radii),
              colour);
}

// Small untagged ground cover near the road: tufts of grass (or twigs) and a few flowers.
void Tufts(PieceBuilder& b, int count, float xMin, float xMax, Colour blade, Colour flower) {
  // Each blade is a thin upright triangle seen from both sides.
  Mesh spike;
  for (float face : {-1.0f, 1.0f}) {
    const glm::vec3 n(0, 0, face);
    const auto i = static_cast<std::uint32_t>(spike.vertices.size());
    spike.vertices.push_back({{-0.07f, -0.5f, 0}, n, {0, 0}});
    spike.vertices.push_back({{0.07f, -0.5f, 0}, n, {1, 0}});
    spike.vertices.push_back({{0, 0.5f, 0}, n, {0.5f, 1}});
    spike.AddTriangle(i, i + 1, i + 2, n);
  }
  const Mesh bloom = Sphere(2, 3);
  for (int i = 0; i < count; ++i) {
    const float side = Chance(b.rng, 0.5f) ? 1.0f : -1.0f;
    const glm::vec3 at(side * RandRange(b.rng, xMin, xMax), 0, RandRange(b.rng, -kPropZ, kPropZ));
    const float h = RandRange(b.rng, 0.35f, 0.7f);
    for (int k = 0; k < 3; ++k) {
      const float yaw = RandRange(b.rng, 0, 360), lean = RandRange(b.rng, 8, 25);
      b.details.Add(spike, Place(at + glm::vec3(0, h * 0.45f, 0), {lean, yaw, 0}, {1, h, 1}),
                    Shade(blade, RandRange(b.rng, 0.8f, 1.15f)));
    }
    if (Chance(b.rng, 0.25f))
      b.details.Add(bloom, Place(at + glm::vec3(0.15f, h * 0.9f, 0), {}, glm::vec3(0.09f)), flower);
  }
}

// Pine with stacked cones; snowy ones carry white caps on each tier.
const Colour kPineTrunk = Rgb(92, 64, 42);
const Colour kSnow = Rgb(242, 246, 252);
constexpr int kPineTiers = 4;
// A pine's tiers, in tree heights: radius, height and the height of the rim.
float PineTierRadius(int i) {
  return 0.27f * (1.0f - 0.2f * i);
}
float PineTierHeight(int i) {
  return 0.36f * (1.0f - 0.1f * i);
}
float PineTierBase(int i) {
  return 0.18f + 0.19f * i;
}

void Pine(PieceBuilder& b, glm::vec3 at, float height, Colour green, bool snowy, bool solid) {
  const bool sprite = AsSprite(b, at);
  const float trunkH = height * 0.3f;
  const int sides = CutsAt(at.x, 7, 5, 4);
  if (!sprite)
    b.decor.Add(Frustum(0.32f, 0.2f, trunkH, CutsAt(at.x, 5, 4, 3), false),
                Place(at + glm::vec3(0, trunkH / 2, 0)), kPineTrunk);
  const float yaw = RandRange(b.rng, 0, 360);
  if (sprite) {
    b.rng.discard(kPineTiers);  // the tiers' shades
    TreeSprite(b, snowy ? TreeKind::kSnowPine : TreeKind::kPine, green, at, height, yaw > 180.0f);
    if (solid) b.AddObstacle(snowy ? "SnowPine" : "Pine", at, {0.9f, height, 0.9f});
    return;
  }
  for (int i = 0; i < kPineTiers; ++i) {
    const float r = height * PineTierRadius(i);
    const float h = height * PineTierHeight(i);
    const float base = height * PineTierBase(i);
    const Colour c = Shade(green, 0.9f + 0.06f * i + RandRange(b.rng, -0.05f, 0.05f));
    // A tier's underside shows from below; from as far out as the wall of the wood it is
    // seen edge on, so there the tiers stay open.
    b.decor.Add(Frustum(r, 0.0f, h, sides, DetailAt(at.x) != Detail::kFar),
                Place(at + glm::vec3(0, base + h / 2, 0), {0, yaw + 20.0f * i, 0}), c);
    if (snowy) {
      // Same apex, slightly wider: white over the upper part of the tier. Its open rim hugs
      // the green, so from below the tier shows through.
      const float t = 0.5f;
      b.decor.Add(
          Frustum(r * t * 1.08f, 0.0f, h * t * 1.02f, sides, false),
          Place(at + glm::vec3(0, base + h - h * t * 0.5f + 0.03f, 0), {0, yaw + 20.0f * i, 0}),
          kSnow);
    }
  }
  if (solid) b.AddObstacle(snowy ? "SnowPine" : "Pine", at, {0.9f, height, 0.9f});
}

// A pine's picture: the tiers as triangles, each with a lit and a shaded half, and snowy ones
// with the white over the upper half of each tier.
void PaintPine(TreeCellPainter& c, Colour green, bool snowy) {
  c.Quad({-0.026f, -0.035f}, {0.026f, -0.035f}, {0.016f, 0.3f}, {-0.016f, 0.3f}, kPineTrunk);
  for (int i = 0; i < kPineTiers; ++i) {
    const float r = PineTierRadius(i), h = PineTierHeight(i), base = PineTierBase(i);
    const Colour col = Shade(green, 0.9f + 0.06f * i);
    c.Tri({-r, base}, {0, base}, {0, base + h}, col);
    c.Tri({0, base}, {r, base}, {0, base + h}, Shade(col, 0.85f));
    // The tier below shows a darker band where this one shades it.
    if (i > 0)
      c.Quad({-r * 0.9f, base - 0.012f}, {r * 0.9f, base - 0.012f}, {r * 0.9f, base},
             {-r * 0.9f, base}, Shade(col, 0.7f));
    if (snowy) {
      const float rc = r * 0.5f * 1.08f, hc = h * 0.5f * 1.02f, apex = base + h;
      c.Tri({-rc, apex - hc}, {0, apex - hc}, {0, apex}, kSnow);
      c.Tri({0, apex - hc}, {rc, apex - hc}, {0, apex}, Shade(kSnow, 0.9f));
    }
  }
}

// Pines in two shades of `green`, 128 x 256 pixels each, in the sheet's first two cells.
void PaintPineCells(Painter& p, TreeSheet& sheet, Colour green, bool snowy) {
  for (int i = 0; i < 2; ++i) {
    const Colour shade = Shade(green, i ? 1.02f : 0.86f);
    TreeCellPainter c(p, {i * 128, 0, i * 128 + 128, 256}, -0.04f, 1.1f, shade);
    PaintPine(c, shade, snowy);
    sheet.cells.push_back(c.Cell(snowy ? TreeKind::kSnowPine : TreeKind::kPine, shade));
  }
}

void FallenLog(PieceBuilder& b, glm::vec3 at, float length, float yaw, bool solid) {
  // Lying cylinder: turned onto its side (axis along z), then yawed.
  b.decor.Add(Frustum(0.42f, 0.38f, length, 6), Place(at + glm::vec3(0, 0.38f, 0), {90, yaw, 0}),
              Rgb(110, 78, 50));
  if (solid) b.AddObstacle("Log", at, TurnedSize({0.8f, 0.8f, length}, yaw));
}

// ---------------------------------------------------------------------------------------------
// Coast

const Colour kPalmLeaf = Rgb(62, 150, 52);
const Colour kPalmBark[2] = {Rgb(126, 92, 58), Rgb(150, 112, 72)};
const Colour kCoconut = Rgb(96, 66, 34);

void PalmTree(PieceBuilder& b, glm::vec3 at, float height, bool solid) {
  auto& rng = b.rng;
  // A palm away from the road is a picture; its random draws are made all the same, so the props
  // after it stay where they are.
  const bool sprite = AsSprite(b, at);
  const float lean = RandRange(rng, 10.0f, 30.0f);
  const float dir = RandRange(rng, 0.0f, 360.0f);
  const Detail detail = DetailAt(at.x);
  // The trunk's rings take turns in two browns.
  const int rings = detail == Detail::kNear ? 4 : 3;
  const int sides = CutsAt(at.x, 5, 4, 3);
  const float seg = height / rings;
  glm::vec3 p = at;
  float tilt = 0.0f;
  for (int i = 0; i < rings; ++i) {
    // Bending more towards the top; the last ring leans by `lean`.
    tilt += lean * 2.0f * (i + 1) / (rings * (rings + 1));
    const glm::quat q = engine::QuatFromEuler({tilt, dir, 0});
    const glm::vec3 axis = q * glm::vec3(0, 1, 0);
    const float r0 = glm::mix(0.36f, 0.2f, static_cast<float>(i) / rings);
    const float r1 = glm::mix(0.36f, 0.2f, static_cast<float>(i + 1) / rings);
    if (!sprite)
      b.decor.Add(Frustum(r0, r1 * 1.1f, seg * 1.04f, sides, false),
                  Place(p + axis * seg * 0.5f, {tilt, dir, 0}), kPalmBark[i % 2]);
    p += axis * seg;
  }
  // A leaf is a flat blade seen from above and below, in two parts cut as a triangle each,
  // widening from the crown and narrowing to the tip.
  auto twoSided = [](const Mesh& blade) {
    MeshBuilder bothSides;
    bothSides.AddTextured(blade, glm::mat4(1.0f));
    bothSides.AddTextured(blade, Place({}, {0, 0, 180}));
    return *bothSides.Finish();
  };
  auto triangle = [](float wideEnd) {
    const glm::vec3 up(0, 1, 0);
    Mesh t;
    t.vertices = {{{-0.35f, 0, wideEnd}, up, {0, 0}},
                  {{0.35f, 0, wideEnd}, up, {1, 0}},
                  {{0, 0, -wideEnd}, up, {0.5f, 1}}};
    t.AddTriangle(0, 1, 2, up);
    return t;
  };
  const Mesh point = triangle(-1.0f), widening = triangle(1.0f);
  const Mesh leaf = twoSided(widening);
  const Mesh tip = twoSided(point);
  const int leaves = RandInt(rng, 7, 10);
  for (int k = 0; k < leaves; ++k) {
    const float yaw = dir + k * 360.0f / leaves + RandRange(rng, -12.0f, 12.0f);
    const float rise = RandRange(rng, -25.0f, -5.0f);
    const float droop = RandRange(rng, 30.0f, 55.0f);
    const glm::quat inner = engine::QuatFromEuler({rise, yaw, 0});
    const glm::quat outer = engine::QuatFromEuler({droop, yaw, 0});
    const Colour green = Shade(kPalmLeaf, RandRange(rng, 0.8f, 1.15f));
    if (sprite) continue;
    b.decor.Add(leaf, Place(p + inner * glm::vec3(0, 0, 1.0f), {rise, yaw, 0}), green);
    b.decor.Add(tip,
                Place(p + inner * glm::vec3(0, 0, 1.9f) + outer * glm::vec3(0, 0, 0.9f),
                      {droop, yaw, 0}, {0.85f, 1, 1}),
                Shade(green, 0.9f));
  }
  if (sprite) {
    // The picture leans the way the modelled palm would lean as seen from the road.
    TreeSprite(b, TreeKind::kPalm, Shade(kPalmLeaf, leaves % 2 ? 0.92f : 1.04f), at, height,
               glm::dot(p - at, SpriteRight(at.x)) < 0.0f);
    if (solid) b.AddObstacle("PalmTree", at, {0.9f, height, 0.9f});
    return;
  }
  const Mesh nut = Sphere(2, 3);
  for (int k = 0; k < 3; ++k) {
    const float a = glm::radians(dir + k * 120.0f);
    b.details.Add(
        nut,
        Place(p + glm::vec3(std::cos(a) * 0.3f, -0.25f, std::sin(a) * 0.3f), {}, glm::vec3(0.2f)),
        kCoconut);
  }
  if (solid) b.AddObstacle("PalmTree", at, {0.9f, height, 0.9f});
}

// A palm's picture: a trunk curving to the right, rings in two browns, and leaves spreading
// from the crown, rising and then drooping; those pointing away from the viewer lie behind
// the trunk and darker.
void PaintPalm(TreeCellPainter& c, int leaves, Colour green) {
  const glm::vec2 crown(0.12f, 0.94f);
  auto leaf = [&](float yaw, Colour colour) {
    const float across = std::cos(glm::radians(yaw));
    for (int i = 0; i <= 48; ++i) {
      const float s = i / 48.0f;
      // The inner half rises, the outer half droops (in tree heights).
      const float out = s < 0.5f ? 0.424f * s : 0.212f + 0.326f * (s - 0.5f);
      const float up = s < 0.5f ? 0.114f * s : 0.057f - 0.294f * (s - 0.5f);
      const float r = s < 0.5f ? 0.024f : glm::mix(0.024f, 0.006f, (s - 0.5f) * 2.0f);
      c.Disc(crown + glm::vec2(out * across, up), r, s < 0.55f ? colour : Shade(colour, 0.9f));
    }
  };
  auto yawOf = [&](int k) { return 17.0f + k * 360.0f / leaves; };
  for (int k = 0; k < leaves; ++k)
    if (std::sin(glm::radians(yawOf(k))) > 0.0f) leaf(yawOf(k), Shade(green, k % 2 ? 0.8f : 0.88f));
  for (int i = 0; i <= 60; ++i) {
    const float t = i / 60.0f;
    const glm::vec2 at(crown.x * t * t, glm::mix(-0.035f + 0.042f, crown.y, t));
    c.Disc(at, glm::mix(0.042f, 0.024f, t), kPalmBark[static_cast<int>(t * 5.99f) % 2]);
  }
  for (int k = -1; k <= 1; ++k) c.Disc(crown + glm::vec2(k * 0.03f, -0.035f), 0.024f, kCoconut);
  for (int k = 0; k < leaves; ++k)
    if (std::sin(glm::radians(yawOf(k))) <= 0.0f)
      leaf(yawOf(k), Shade(green, k % 2 ? 0.95f : 1.08f));
}

void BeachHut(PieceBuilder& b, glm::vec3 at, Colour walls) {
  const float yaw = FacingRoad(at.x) + RandRange(b.rng, -15.0f, 15.0f);
  const glm::mat4 hut = Place(at, {0, yaw, 0});
  for (float sx : {-1.3f, 1.3f})
    for (float sz : {-1.1f, 1.1f})
      b.decor.Add(Box({0.2f, 1.1f, 0.2f}), hut * Place({sx, 0.55f, sz}), Rgb(120, 90, 60));
  b.decor.Add(Box({3.2f, 0.2f, 3.0f}), hut * Place({0, 1.15f, -0.1f}), Rgb(168, 130, 90));
  b.decor.Add(Box({2.8f, 2.0f, 2.4f}), hut * Place({0, 2.25f, 0}), walls);
  b.decor.Add(Box({0.8f, 1.4f, 0.06f}), hut * Place({0.5f, 1.95f, -1.22f}), Shade(walls, 0.6f));
  b.decor.Add(Box({0.7f, 0.6f, 0.06f}), hut * Place({-0.7f, 2.5f, -1.22f}), Rgb(60, 80, 100));
  b.decor.Add(Frustum(2.45f, 0.05f, 1.5f, 4), hut * Place({0, 4.0f, 0}, {0, 45, 0}),
              Rgb(190, 150, 90));
  b.AddObstacle("BeachHut", at, {3.6f, 4.6f, 3.6f});
}

void Umbrella(PieceBuilder& b, glm::vec3 at, Colour colour) {
  b.decor.Add(Frustum(0.05f, 0.05f, 2.4f, 4), Place(at + glm::vec3(0, 1.2f, 0)),
              Rgb(235, 235, 230));
  b.decor.Add(Frustum(1.5f, 0.06f, 0.55f, 7), Place(at + glm::vec3(0, 2.45f, 0)), colour);
  b.decor.Add(Box({1.0f, 0.06f, 1.9f}),
              Place(at + glm::vec3(1.3f, 0.03f, 0), {0, RandRange(b.rng, -20, 20), 0}),
              Shade(colour, 1.15f));
  b.AddObstacle("Umbrella", at, {0.5f, 2.7f, 0.5f});
}

void Sailboat(PieceBuilder& b, glm::vec3 at, float scale) {
  const glm::mat4 boat = Place(at, {0, RandRange(b.rng, -30, 30), 0}, glm::vec3(scale));
  b.decor.Add(Box({1.6f, 0.7f, 5.0f}), boat * Place({0, 0.2f, 0}), Rgb(245, 245, 240));
  b.decor.Add(Box({1.62f, 0.15f, 5.02f}), boat * Place({0, 0.4f, 0}), Rgb(40, 90, 160));
  b.decor.Add(Frustum(0.06f, 0.05f, 7.0f, 4), boat * Place({0, 4.0f, 0.3f}), Rgb(120, 96, 70));
  b.decor.Add(Frustum(2.0f, 0.0f, 6.0f, 3),
              boat * Place({0, 3.8f, -0.9f}, {0, 0, 0}, {0.05f, 1, 0.55f}), Rgb(250, 250, 246));
}

void Lighthouse(PieceBuilder& b, glm::vec3 at) {
  Boulder(b, at + glm::vec3(0, -1.0f, 0), {9, 4, 9}, Rgb(120, 116, 108), false);
  const int bands = 5;
  const float bandH = 3.2f;
  for (int i = 0; i < bands; ++i) {
    const float r0 = glm::mix(2.2f, 1.4f, static_cast<float>(i) / bands);
    const float r1 = glm::mix(2.2f, 1.4f, static_cast<float>(i + 1) / bands);
    // The bands stand on the rock and on each other, and the gallery covers the top one.
    b.decor.Add(Frustum(r0, r1, bandH, 10, false),
                Place(at + glm::vec3(0, 1.0f + bandH * (i + 0.5f), 0)),
                i % 2 ? Rgb(200, 40, 40) : Rgb(245, 245, 240));
  }
  const float top = 1.0f + bandH * bands;
  b.decor.Add(Frustum(2.0f, 2.0f, 0.3f, 10), Place(at + glm::vec3(0, top + 0.15f, 0)),
              Rgb(50, 50, 55));
  b.glow.Add(Frustum(1.0f, 1.0f, 1.6f, 8, false), Place(at + glm::vec3(0, top + 1.1f, 0)),
             Rgb(255, 240, 170));
  b.decor.Add(Frustum(1.4f, 0.0f, 1.3f, 8), Place(at + glm::vec3(0, top + 2.5f, 0)),
              Rgb(190, 40, 40));
  b.AddObstacle("Lighthouse", at, {4.4f, top + 3.0f, 4.4f});
}

void Pier(PieceBuilder& b, float x0, float x1, float z) {
  const float length = x1 - x0;
  b.decor.Add(Box({length, 0.25f, 3.0f}), Place({(x0 + x1) / 2, 0.5f, z}), Rgb(150, 112, 76));
  for (float x = x0; x <= x1; x += 4.0f)
    for (float side : {-1.4f, 1.4f})
      b.decor.Add(Box({0.25f, 2.0f, 0.25f}), Place({x, -0.2f, z + side}), Rgb(100, 74, 50));
}

void LifeguardTower(PieceBuilder& b, glm::vec3 at) {
  const float yaw = FacingRoad(-at.x);  // looking out to sea
  const glm::mat4 t = Place(at, {0, yaw, 0});
  for (float sx : {-0.9f, 0.9f})
    for (float sz : {-0.9f, 0.9f})
      b.decor.Add(Box({0.2f, 3.0f, 0.2f}), t * Place({sx, 1.5f, sz}), Rgb(240, 240, 236));
  b.decor.Add(Box({2.4f, 0.2f, 2.4f}), t * Place({0, 3.1f, 0}), Rgb(200, 160, 110));
  b.decor.Add(Box({2.0f, 1.4f, 2.0f}), t * Place({0, 3.9f, 0.2f}), Rgb(220, 40, 36));
  b.decor.Add(Box({2.02f, 0.3f, 2.02f}), t * Place({0, 4.1f, 0.2f}), Rgb(245, 245, 240));
  b.decor.Add(Frustum(1.9f, 0.1f, 0.9f, 4), t * Place({0, 5.05f, 0.2f}, {0, 45, 0}),
              Rgb(220, 40, 36));
  b.decor.Add(Box({0.8f, 0.08f, 2.6f}), t * Place({0, 1.5f, -2.0f}, {-50, 0, 0}),
              Rgb(200, 160, 110));
  b.AddObstacle("LifeguardTower", at, {2.6f, 5.5f, 2.6f});
}

// Two palms, differing in leaves and shade, 256 pixels square each.
TreeSheet CoastTrees() {
  Painter p(512, 256, glm::vec4(0.0f));
  TreeSheet sheet;
  for (int i = 0; i < 2; ++i) {
    const int leaves = 8 + i;
    const Colour green = Shade(kPalmLeaf, leaves % 2 ? 0.92f : 1.04f);
    TreeCellPainter c(p, {i * 256, 0, i * 256 + 256, 256}, -0.04f, 1.12f, green);
    PaintPalm(c, leaves, green);
    sheet.cells.push_back(c.Cell(TreeKind::kPalm, green));
  }
  sheet.material = TreeSheetMaterial("coast trees", p);
  return sheet;
}

void DecorateCoast(PieceBuilder& b, int variant) {
  static const TreeSheet trees = CoastTrees();
  b.trees = &trees;
  static const MaterialPtr road = TexturedMaterial(
      "coast road",
      PaintRoad("coast road", {Rgb(104, 106, 112), Rgb(214, 196, 150), Rgb(245, 245, 240),
                               Rgb(245, 245, 240), 0.3f, 0.35f, Rgb(220, 202, 158), 11}));
  static const MaterialPtr grass = GroundMaterial(
      "coast grass",
      {Rgb(112, 168, 72), Rgb(150, 176, 92), Rgb(240, 230, 120), 0.5f, 0.01f, 0.0f, false, 12});
  static const MaterialPtr sand = GroundMaterial(
      "coast sand",
      {Rgb(232, 214, 168), Rgb(214, 194, 146), Rgb(250, 244, 228), 0.5f, 0.02f, 0.5f, false, 13});
  static const MaterialPtr water = [] {
    auto m = TexturedMaterial("sea", PaintWater("sea", Rgb(28, 112, 150), Rgb(60, 170, 190), 14));
    m->mainTextureScale = {0.5f, 0.5f};
    return m;
  }();
  // The sea lies to the right, the land to the left; every piece shares the shore line so
  // the pieces join without a seam.
  static const Surface land = MakeSurface([](int slices) {
    MeshBuilder m;
    m.AddTextured(GroundStrip(-kGroundEdge, -kShoulderEdge, slices), glm::mat4(1.0f));
    return m.Finish();
  });
  static const Surface beach = MakeSurface([](int slices) {
    MeshBuilder m;
    m.AddTextured(GroundStrip(kShoulderEdge, 44.0f, slices), glm::mat4(1.0f));
    m.AddTextured(
        Strip(44.0f, 52.0f, 0.0f, -0.7f, kRoadPieceLength, 1, slices, {kGroundTile, kGroundTile}),
        glm::mat4(1.0f));
    return m.Finish();
  });
  static const Surface sea = MakeSurface([](int slices) {
    MeshBuilder m;
    m.AddTextured(GroundStrip(50.0f, 460.0f, slices, -0.35f), glm::mat4(1.0f));
    return m.Finish();
  });
  // The first block of each piece is white, so the colours take turns across the seams.
  static const MaterialPtr kerb = KerbMaterial("coast kerb", Rgb(240, 240, 240), Rgb(200, 40, 40));
  b.AddGround("Road", Tarmac(), road);
  b.AddGround("Land", land, grass);
  b.AddGround("Beach", beach, sand);
  b.AddGround("Sea", sea, water);
  b.AddGround("Kerbs", Kerbs(), kerb);

  const Colour hutColours[] = {Rgb(90, 190, 200), Rgb(240, 120, 100), Rgb(250, 210, 90),
                               Rgb(245, 245, 240), Rgb(150, 200, 120)};
  const Colour umbrellaColours[] = {Rgb(230, 60, 50), Rgb(250, 200, 40), Rgb(40, 120, 220),
                                    Rgb(250, 250, 250)};
  auto palm = [&](float x, float z, bool solid = true) {
    PalmTree(b, {x, 0, z}, RandRange(b.rng, 7.0f, 10.5f), solid);
  };
  auto hut = [&](float x, float z) { BeachHut(b, {x, 0, z}, hutColours[RandInt(b.rng, 0, 5)]); };
  auto umbrella = [&](float x, float z) {
    Umbrella(b, {x, 0, z}, umbrellaColours[RandInt(b.rng, 0, 4)]);
  };
  auto bush = [&](float x, float z) {
    Bush(b, {x, 0, z}, RandRange(b.rng, 0.8f, 1.6f), Rgb(70, 132, 56));
  };

  // A few palms right at the edge on both sides, for the careless driver.
  Scatter(b, variant == 3 ? 2 : 4, 9.5f, 11.0f, 6.0f, 0, [&](float x, float z) { palm(x, z); });
  switch (variant) {
    case 0:  // palms, huts and a lifeguard on the beach
      LifeguardTower(b, {34.0f, 0, -40.0f});
      b.Claim(34.0f, -40.0f, 4.0f);
      Scatter(b, 22, 13.0f, 45.0f, 3.0f, -1, palm);
      Scatter(b, 10, 13.0f, 40.0f, 3.0f, 1, palm);
      Scatter(b, 3, 16.0f, 30.0f, 4.0f, 1, hut);
      Scatter(b, 8, 26.0f, 42.0f, 2.5f, 1, umbrella);
      Scatter(b, 16, 14.0f, 60.0f, 2.0f, -1, bush);
      break;
    case 1:  // a rocky cove with a lighthouse
      Lighthouse(b, {70.0f, 0, 40.0f});
      b.Claim(70.0f, 40.0f, 10.0f);
      Scatter(b, 16, 48.0f, 140.0f, 6.0f, 1, [&](float x, float z) {
        const float s = RandRange(b.rng, 3.0f, 9.0f);
        Boulder(b, {x, -0.8f, z}, {s, s * 0.6f, s}, Rgb(128, 124, 116), false);
      });
      Scatter(b, 8, 12.0f, 40.0f, 3.0f, 1, [&](float x, float z) {
        const float s = RandRange(b.rng, 1.2f, 3.0f);
        Boulder(b, {x, 0, z}, {s, s * 0.7f, s}, Rgb(150, 144, 132), true);
      });
      Scatter(b, 12, 13.0f, 45.0f, 3.0f, -1, palm);
      Scatter(b, 12, 14.0f, 60.0f, 2.0f, -1, bush);
      break;
    case 2:  // a beach village with a pier and umbrellas
      for (float z = -150.0f; z <= 150.0f; z += 50.0f)
        if (b.Claim(22.0f, z, 4.0f)) hut(22.0f, z);
      Pier(b, 42.0f, 96.0f, 70.0f);
      b.Reserve(40.0f, 98.0f, 66.0f, 74.0f);
      Scatter(b, 12, 26.0f, 42.0f, 2.5f, 1, umbrella);
      Scatter(b, 10, 13.0f, 40.0f, 3.0f, -1, palm);
      Scatter(b, 4, 13.0f, 40.0f, 4.0f, -1, hut);
      break;
    default:  // open grassland, boats out at sea
      Scatter(b, 8, 13.0f, 30.0f, 3.0f, 1, palm);
      Scatter(b, 12, 13.0f, 60.0f, 3.0f, -1, palm);
      Scatter(b, 24, 13.0f, 60.0f, 2.0f, -1, bush);
      Scatter(b, 2, 30.0f, 40.0f, 4.0f, 1, [&](float x, float z) { LifeguardTower(b, {x, 0, z}); });
      break;
  }
  Tufts(b, 70, 10.5f, 30.0f, Rgb(120, 170, 70), Rgb(250, 240, 120));
  // Boats on the sea and hills inland, out where nobody drives.
  Scatter(b, variant == 3 ? 7 : 3, 70.0f, 260.0f, 8.0f, 1, [&](float x, float z) {
    Sailboat(b, {x, -0.35f, z}, RandRange(b.rng, 1.0f, 1.8f));
  });
  Scatter(b, 14, 62.0f, 120.0f, 5.0f, -1, [&](float x, float z) { palm(x, z, false); });
  Scatter(b, 5, 120.0f, 200.0f, 30.0f, -1, [&](float x, float z) {
    const float r = RandRange(b.rng, 25.0f, 45.0f);
    Hill(b, {x, 0, z}, {r, RandRange(b.rng, 8.0f, 18.0f), r * 1.3f}, Rgb(96, 150, 70));
  });
}

// ---------------------------------------------------------------------------------------------
// Forest

const Colour kBroadleafTrunk = Rgb(96, 70, 48);

void Broadleaf(PieceBuilder& b, glm::vec3 at, float height, Colour leaves, bool solid) {
  const bool sprite = AsSprite(b, at);
  // The trunk stands on the ground with its top in the crown.
  if (!sprite)
    b.decor.Add(Frustum(0.3f, 0.2f, height * 0.55f, CutsAt(at.x, 6, 5, 4), false),
                Place(at + glm::vec3(0, height * 0.275f, 0)), kBroadleafTrunk);
  const Mesh ball = Sphere(CutsAt(at.x, 4, 3, 3), CutsAt(at.x, 7, 6, 5));
  const int balls = RandInt(b.rng, 3, 5);
  for (int i = 0; i < balls; ++i) {
    const float r = height * RandRange(b.rng, 0.18f, 0.26f);
    const glm::vec3 offset(RandRange(b.rng, -0.15f, 0.15f) * height,
                           height * RandRange(b.rng, 0.6f, 0.8f),
                           RandRange(b.rng, -0.15f, 0.15f) * height);
    const Colour shade = Shade(leaves, RandRange(b.rng, 0.85f, 1.1f));
    if (!sprite) b.decor.Add(ball, Place(at + offset, {}, glm::vec3(r)), shade);
  }
  if (sprite) TreeSprite(b, TreeKind::kBroadleaf, leaves, at, height, balls % 2 == 0);
  if (solid) b.AddObstacle("Tree", at, {0.9f, height, 0.9f});
}

// A broadleaf tree's picture: a trunk into a crown of overlapping balls, lit from above.
void PaintBroadleaf(TreeCellPainter& c, Colour leaves) {
  c.Quad({-0.036f, -0.035f}, {0.036f, -0.035f}, {0.022f, 0.62f}, {-0.022f, 0.62f}, kBroadleafTrunk);
  struct Ball {
    glm::vec2 at;
    float r, shade;
  };
  const Ball balls[] = {{{0.0f, 0.6f}, 0.19f, 0.82f},
                        {{-0.14f, 0.64f}, 0.2f, 0.88f},
                        {{0.14f, 0.66f}, 0.2f, 0.92f},
                        {{-0.06f, 0.8f}, 0.22f, 1.0f},
                        {{0.1f, 0.84f}, 0.18f, 1.05f}};
  for (const Ball& ball : balls) c.Disc(ball.at, ball.r, Shade(leaves, ball.shade));
  for (const Ball& ball : balls)
    c.Disc(ball.at + glm::vec2(-0.03f, 0.06f), ball.r * 0.6f, Shade(leaves, ball.shade * 1.08f));
}

void Stump(PieceBuilder& b, glm::vec3 at) {
  b.decor.Add(Frustum(0.55f, 0.45f, 0.7f, 7), Place(at + glm::vec3(0, 0.35f, 0)), Rgb(100, 72, 48));
  b.decor.Add(Frustum(0.44f, 0.44f, 0.02f, 7), Place(at + glm::vec3(0, 0.71f, 0)),
              Rgb(196, 160, 110));
  b.AddObstacle("Stump", at, {1.1f, 0.7f, 1.1f});
}

void Mushrooms(PieceBuilder& b, glm::vec3 at) {
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 p =
        at + glm::vec3(RandRange(b.rng, -0.6f, 0.6f), 0, RandRange(b.rng, -0.6f, 0.6f));
    const float s = RandRange(b.rng, 0.6f, 1.0f);
    b.decor.Add(Frustum(0.08f, 0.07f, 0.35f, 4, false),
                Place(p + glm::vec3(0, 0.17f * s, 0), {}, glm::vec3(s)), Rgb(236, 228, 210));
    b.decor.Add(Sphere(3, 5),
                Place(p + glm::vec3(0, 0.36f * s, 0), {}, glm::vec3(0.26f, 0.14f, 0.26f) * s),
                Rgb(200, 40, 36));
  }
}

void Cabin(PieceBuilder& b, glm::vec3 at, bool snowy) {
  const float yaw = FacingRoad(at.x) + RandRange(b.rng, -10.0f, 10.0f);
  const glm::mat4 c = Place(at, {0, yaw, 0});
  const Colour wood = Rgb(122, 84, 52);
  b.decor.Add(Box({6.0f, 3.0f, 4.5f}), c * Place({0, 1.5f, 0}), wood);
  for (float y = 0.3f; y < 3.0f; y += 0.6f)
    b.decor.Add(Box({6.1f, 0.12f, 4.6f}), c * Place({0, y, 0}), Shade(wood, 0.75f));
  const Colour roof = snowy ? Rgb(240, 244, 250) : Rgb(90, 60, 44);
  for (float side : {-1.0f, 1.0f})
    b.decor.Add(Box({6.8f, 0.25f, 3.1f}), c * Place({0, 3.8f, side * 1.25f}, {side * 35.0f, 0, 0}),
                roof);
  b.decor.Add(Box({0.7f, 2.2f, 0.7f}), c * Place({2.0f, 4.0f, 0.8f}), Rgb(120, 110, 104));
  b.decor.Add(Box({1.0f, 1.8f, 0.08f}), c * Place({-1.2f, 0.9f, -2.27f}), Rgb(70, 48, 30));
  const Colour window = snowy ? Rgb(255, 210, 120) : Rgb(80, 96, 110);
  MeshBuilder& panes = snowy ? b.glow : b.decor;
  panes.Add(Box({1.1f, 0.9f, 0.08f}), c * Place({1.2f, 1.7f, -2.27f}), window);
  b.AddObstacle("Cabin", at, TurnedSize({6.2f, 5.0f, 4.8f}, yaw));
}

void Lake(PieceBuilder& b, glm::vec3 centre, glm::vec2 radii, Colour water, Colour shore) {
  // A shallow disc just above the ground with a rim of shore.
  b.decor.Add(FlatEllipse(radii.x + 2.5f, radii.y + 2.5f, kSliceLength),
              Place(centre + glm::vec3(0, 0.04f, 0)), shore);
  b.decor.Add(FlatEllipse(radii.x, radii.y, kSliceLength), Place(centre + glm::vec3(0, 0.08f, 0)),
              water);
  b.Reserve(centre.x - radii.x - 3, centre.x + radii.x + 3, centre.z - radii.y - 3,
            centre.z + radii.y + 3);
}

// Pines in two shades (128 x 256 pixels each), then broadleaf trees in each autumn colour
// (128 square each).
TreeSheet ForestTrees(Colour pineGreen, const Colour (&autumn)[4]) {
  Painter p(512, 256, glm::vec4(0.0f));
  TreeSheet sheet;
  PaintPineCells(p, sheet, pineGreen, false);
  for (int i = 0; i < 4; ++i) {
    const glm::ivec2 at(256 + (i % 2) * 128, (i / 2) * 128);
    TreeCellPainter c(p, {at.x, at.y, at.x + 128, at.y + 128}, -0.04f, 1.1f, autumn[i]);
    PaintBroadleaf(c, autumn[i]);
    sheet.cells.push_back(c.Cell(TreeKind::kBroadleaf, autumn[i]));
  }
  sheet.material = TreeSheetMaterial("forest trees", p);
  return sheet;
}

void DecorateForest(PieceBuilder& b, int variant) {
  static const MaterialPtr road = TexturedMaterial(
      "forest road",
      PaintRoad("forest road", {Rgb(84, 86, 90), Rgb(120, 110, 92), Rgb(235, 235, 228),
                                Rgb(235, 225, 150), 0.6f, 0.0f, Rgb(0, 0, 0), 21}));
  static const MaterialPtr floor = GroundMaterial(
      "forest floor",
      {Rgb(72, 112, 52), Rgb(92, 96, 54), Rgb(150, 120, 70), 0.5f, 0.03f, 0.0f, false, 22});
  b.AddGround("Road", Tarmac(), road);
  b.AddGround("Ground", GroundBothSides(), floor);

  const Colour pineGreen = Rgb(40, 96, 50);
  const Colour autumn[] = {Rgb(200, 110, 40), Rgb(220, 170, 50), Rgb(170, 60, 36),
                           Rgb(90, 140, 50)};
  static const TreeSheet trees = ForestTrees(pineGreen, autumn);
  b.trees = &trees;
  auto pine = [&](float x, float z, bool solid = true) {
    Pine(b, {x, 0, z}, RandRange(b.rng, 8.0f, 15.0f),
         Shade(pineGreen, RandRange(b.rng, 0.85f, 1.15f)), false, solid);
  };
  auto broadleaf = [&](float x, float z, bool solid = true) {
    const Colour c = variant == 3 ? autumn[RandInt(b.rng, 0, 4)] : Rgb(78, 140, 56);
    Broadleaf(b, {x, 0, z}, RandRange(b.rng, 6.0f, 10.0f), c, solid);
  };
  auto rock = [&](float x, float z) {
    const float s = RandRange(b.rng, 1.0f, 2.6f);
    Boulder(b, {x, 0, z}, {s * 1.2f, s * 0.8f, s}, Rgb(128, 130, 124), true);
  };
  auto log = [&](float x, float z) {
    FallenLog(b, {x, 0, z}, RandRange(b.rng, 3.0f, 6.0f), RandRange(b.rng, -30, 30), true);
  };
  auto stump = [&](float x, float z) { Stump(b, {x, 0, z}); };
  auto bush = [&](float x, float z) {
    Bush(b, {x, 0, z}, RandRange(b.rng, 0.6f, 1.3f), Rgb(58, 110, 46));
  };
  auto mushrooms = [&](float x, float z) { Mushrooms(b, {x, 0, z}); };

  Scatter(b, 3, 9.5f, 11.0f, 5.0f, 0,
          [&](float x, float z) { Chance(b.rng, 0.5f) ? rock(x, z) : stump(x, z); });
  switch (variant) {
    case 0:  // dense pines
      Scatter(b, 3, 9.6f, 10.5f, 5.0f, 0, [&](float x, float z) { pine(x, z); });
      Scatter(b, 30, 13.0f, 60.0f, 2.5f, 0, pine);
      Scatter(b, 10, 12.0f, 40.0f, 1.5f, 0, bush);
      Scatter(b, 6, 12.0f, 30.0f, 1.5f, 0, mushrooms);
      break;
    case 1:  // a clearing by a lake, with a cabin
      Lake(b, {-42.0f, 0, 10.0f}, {24.0f, 60.0f}, Rgb(56, 104, 130), Rgb(120, 112, 84));
      Cabin(b, {30.0f, 0, -60.0f}, false);
      b.Claim(30.0f, -60.0f, 6.0f);
      Scatter(b, 12, 13.0f, 60.0f, 2.5f, 1, pine);
      Scatter(b, 8, 13.0f, 60.0f, 2.5f, -1, pine);
      Scatter(b, 8, 12.0f, 30.0f, 1.5f, 0, bush);
      Scatter(b, 4, 12.0f, 30.0f, 3.0f, 1, log);
      GuardRail(b, -10.6f, 60.0f, 120.0f);
      break;
    case 2:  // a rocky pass with fallen logs
      Scatter(b, 14, 12.0f, 40.0f, 3.0f, 0, rock);
      Scatter(b, 6, 14.0f, 40.0f, 4.0f, 0, log);
      Scatter(b, 12, 20.0f, 60.0f, 8.0f, 0, [&](float x, float z) {
        const float s = RandRange(b.rng, 5.0f, 12.0f);
        Boulder(b, {x, 0, z}, {s, s * 0.9f, s * 1.2f}, Rgb(116, 118, 112), true, "Boulder");
      });
      Scatter(b, 14, 14.0f, 60.0f, 2.5f, 0, pine);
      GuardRail(b, 10.6f, -150.0f, -90.0f);
      GuardRail(b, -10.6f, 20.0f, 80.0f);
      break;
    default:  // mixed broadleaf wood in autumn colours
      Scatter(b, 3, 9.6f, 10.5f, 5.0f, 0, [&](float x, float z) { broadleaf(x, z); });
      Scatter(b, 22, 13.0f, 60.0f, 3.0f, 0, broadleaf);
      Scatter(b, 8, 13.0f, 60.0f, 2.5f, 0, pine);
      Scatter(b, 10, 12.0f, 30.0f, 1.5f, 0, bush);
      Scatter(b, 4, 12.0f, 30.0f, 3.0f, 0, log);
      break;
  }
  Tufts(b, 80, 10.5f, 30.0f, Rgb(70, 120, 50), Rgb(240, 240, 250));
  // The wall of the wood, out of reach.
  Scatter(b, 90, 60.0f, 150.0f, 3.5f, 0, [&](float x, float z) {
    if (variant == 3 && Chance(b.rng, 0.5f)) {
      broadleaf(x, z, false);
    } else {
      Pine(b, {x, 0, z}, RandRange(b.rng, 12.0f, 22.0f),
           Shade(pineGreen, RandRange(b.rng, 0.8f, 1.1f)), false, false);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Desert

void Saguaro(PieceBuilder& b, glm::vec3 at, float height, bool solid) {
  const Colour green = Shade(Rgb(76, 134, 74), RandRange(b.rng, 0.85f, 1.1f));
  const int sides = CutsAt(at.x, 7, 5, 4);
  const Mesh cap = Dome(2, sides);  // rounds off a stem or an arm
  // The stem's ends are in the ground and under its cap.
  b.decor.Add(Frustum(0.48f, 0.42f, height, sides, false), Place(at + glm::vec3(0, height / 2, 0)),
              green);
  b.decor.Add(cap, Place(at + glm::vec3(0, height, 0), {}, glm::vec3(0.42f)), green);
  const int arms = RandInt(b.rng, 1, 4);
  const float start = RandRange(b.rng, 0.0f, 360.0f);
  for (int i = 0; i < arms; ++i) {
    const float a = glm::radians(start + i * 140.0f);
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    const float y = height * RandRange(b.rng, 0.35f, 0.6f);
    const float up = height * RandRange(b.rng, 0.25f, 0.4f);
    // The elbow's ends are inside the stem and the upright part.
    b.decor.Add(Frustum(0.3f, 0.3f, 1.0f, sides, false),
                Place(at + dir * 0.8f + glm::vec3(0, y, 0), {0, -glm::degrees(a), 90}), green);
    b.decor.Add(Frustum(0.3f, 0.28f, up, sides, DetailAt(at.x) == Detail::kNear),
                Place(at + dir * 1.3f + glm::vec3(0, y + up / 2, 0)), green);
    b.decor.Add(cap, Place(at + dir * 1.3f + glm::vec3(0, y + up, 0), {}, glm::vec3(0.28f)), green);
  }
  if (solid) b.AddObstacle("Cactus", at, {1.0f, height, 1.0f});
}

void BarrelCactus(PieceBuilder& b, glm::vec3 at) {
  b.decor.Add(Sphere(4, 7), Place(at + glm::vec3(0, 0.45f, 0), {}, {0.55f, 0.6f, 0.55f}),
              Rgb(86, 140, 70));
  b.decor.Add(Sphere(2, 4), Place(at + glm::vec3(0, 1.02f, 0), {}, glm::vec3(0.16f)),
              Rgb(240, 90, 140));
}

void Dune(PieceBuilder& b, glm::vec3 at, glm::vec3 radii) {
  b.decor.Add(
      Dome(3, 10),
      Place(at + glm::vec3(0, -radii.y * 0.45f, 0), {0, RandRange(b.rng, -20, 20), 0}, radii),
      Shade(Rgb(226, 184, 126), RandRange(b.rng, 0.94f, 1.04f)));
}

void Mesa(PieceBuilder& b, glm::vec3 at, float radius, float height) {
  const Colour strata[] = {Rgb(176, 92, 56), Rgb(200, 120, 72), Rgb(160, 80, 50)};
  const float yaw = RandRange(b.rng, 0, 60);
  const float parts[] = {0.45f, 0.33f, 0.22f};
  float y = 0.0f, r = radius;
  for (int i = 0; i < 3; ++i) {
    const float h = height * parts[i];
    const float r1 = r * (i == 2 ? 0.9f : 0.94f);
    // Each layer stands on the one below; only the top one's lid shows. That lid is cut
    // into wedges around its centre: as wide as it is, slivers across it would not bend.
    b.decor.Add(i == 2 ? *Mesh::Frustum(r, r1, h, 7, true) : Frustum(r, r1, h, 7, false),
                Place(at + glm::vec3(0, y + h / 2, 0), {0, yaw + i * 7.0f, 0}, {1, 1, 0.7f}),
                strata[i]);
    y += h;
    r = r1;
  }
  // Scree at the foot.
  for (int i = 0; i < 4; ++i) {
    const float a = RandRange(b.rng, 0, glm::two_pi<float>());
    const float s = radius * RandRange(b.rng, 0.15f, 0.3f);
    b.decor.Add(SceneryRock(b.rng, at.x, 2.0f * s),
                Place(at + glm::vec3(std::cos(a) * radius, 0, std::sin(a) * radius * 0.7f), {},
                      glm::vec3(s, s * 0.5f, s)),
                Rgb(170, 100, 66));
  }
  if (std::fabs(at.x) - radius < kSolidReach)
    b.AddObstacle("Mesa", at, {radius * 1.6f, height, radius * 1.1f});
}

// Telegraph poles along one side with sagging wires between them.
void TelegraphLine(PieceBuilder& b, float x, float spacing) {
  const Colour wood = Rgb(110, 82, 56);
  // An upright band one unit long along z, turned up from a flat strip to face the road.
  const float towardsRoad = x < 0.0f ? 1.0f : -1.0f;
  Mesh wire = Strip(-0.02f, 0.02f, 0, 0, 1.0f, 1, 1, {1, 1});
  for (engine::Vertex& v : wire.vertices) {
    v.position = {0.0f, v.position.x, v.position.z};
    v.normal = {towardsRoad, 0.0f, 0.0f};
  }
  for (size_t i = 0; i + 2 < wire.indices.size(); i += 3) {
    const glm::vec3 a = wire.vertices[wire.indices[i]].position;
    const glm::vec3 n = glm::cross(wire.vertices[wire.indices[i + 1]].position - a,
                                   wire.vertices[wire.indices[i + 2]].position - a);
    if (n.x * towardsRoad < 0.0f) std::swap(wire.indices[i + 1], wire.indices[i + 2]);
  }
  for (float z = -kPropZ; z <= kPropZ; z += spacing) {
    if (!b.Claim(x, z, 1.0f)) continue;
    b.decor.Add(Box({0.28f, 7.5f, 0.28f}), Place({x, 3.75f, z}), wood);
    b.decor.Add(Box({2.0f, 0.16f, 0.16f}), Place({x, 7.0f, z}), wood);
    for (float dx : {-0.8f, 0.0f, 0.8f}) {
      b.decor.Add(Box({0.1f, 0.2f, 0.1f}), Place({x + dx, 7.2f, z}), Rgb(200, 210, 220));
      if (z + spacing > kPropZ) continue;
      // Each wire sags in a few straight pieces: thin bands facing the road, the only side
      // a driver ever sees them from.
      const int pieces = 4;
      for (int k = 0; k < pieces; ++k) {
        const float t0 = static_cast<float>(k) / pieces, t1 = static_cast<float>(k + 1) / pieces;
        const float y0 = 7.25f - 4.0f * 0.6f * t0 * (1 - t0),
                    y1 = 7.25f - 4.0f * 0.6f * t1 * (1 - t1);
        const float len = spacing / pieces;
        const float pitch = glm::degrees(std::atan2(y0 - y1, len));
        b.decor.Add(
            wire,
            Place({x + dx, (y0 + y1) / 2, z + (t0 + t1) / 2 * spacing}, {pitch, 0, 0}, {1, 1, len}),
            Rgb(40, 40, 40));
      }
    }
    b.AddObstacle("TelegraphPole", {x, 0, z}, {0.6f, 7.5f, 0.6f});
  }
}

void DeadTree(PieceBuilder& b, glm::vec3 at, bool solid) {
  const Colour wood = Rgb(130, 110, 90);
  const float h = RandRange(b.rng, 3.0f, 5.0f);
  b.decor.Add(Frustum(0.22f, 0.12f, h, 5, false), Place(at + glm::vec3(0, h / 2, 0)), wood);
  for (int i = 0; i < 4; ++i) {
    const float yaw = RandRange(b.rng, 0, 360), pitch = RandRange(b.rng, -60, -30);
    const float len = RandRange(b.rng, 1.0f, 2.0f);
    const glm::quat q = engine::QuatFromEuler({pitch, yaw, 0});
    const glm::vec3 base = at + glm::vec3(0, h * RandRange(b.rng, 0.5f, 0.95f), 0);
    b.decor.Add(Frustum(0.08f, 0.04f, len, 3),
                Place(base + q * glm::vec3(0, 0, len / 2), {pitch + 90, yaw, 0}), wood);
  }
  if (solid) b.AddObstacle("DeadTree", at, {0.6f, h, 0.6f});
}

void GasStation(PieceBuilder& b, glm::vec3 at) {
  // Canopy over two pumps by the road, the shop behind.
  const float s = at.x < 0 ? -1.0f : 1.0f;
  const glm::vec3 canopy = at;
  for (float dx : {-4.0f, 4.0f})
    for (float dz : {-5.0f, 5.0f})
      b.decor.Add(Box({0.4f, 5.0f, 0.4f}), Place(canopy + glm::vec3(dx, 2.5f, dz)),
                  Rgb(230, 230, 225));
  b.decor.Add(Box({10.0f, 0.8f, 13.0f}), Place(canopy + glm::vec3(0, 5.3f, 0)), Rgb(240, 240, 235));
  b.decor.Add(Box({10.1f, 0.3f, 13.1f}), Place(canopy + glm::vec3(0, 5.0f, 0)), Rgb(210, 50, 40));
  for (float dz : {-2.5f, 2.5f}) {
    b.decor.Add(Box({0.8f, 1.6f, 0.6f}), Place(canopy + glm::vec3(0, 0.8f, dz)), Rgb(200, 50, 40));
    b.decor.Add(Box({0.82f, 0.4f, 0.62f}), Place(canopy + glm::vec3(0, 1.4f, dz)),
                Rgb(245, 245, 240));
  }
  const glm::vec3 shop = at + glm::vec3(s * 12.0f, 0, 0);
  b.decor.Add(Box({7.0f, 4.0f, 12.0f}), Place(shop + glm::vec3(0, 2.0f, 0)), Rgb(226, 206, 170));
  b.decor.Add(Box({7.4f, 0.4f, 12.4f}), Place(shop + glm::vec3(0, 4.2f, 0)), Rgb(160, 60, 44));
  b.decor.Add(Box({0.1f, 1.5f, 6.0f}), Place(shop + glm::vec3(-s * 3.52f, 1.6f, 0)),
              Rgb(90, 120, 140));
  // Tall price sign at the roadside.
  b.decor.Add(Box({0.35f, 8.0f, 0.35f}), Place(at + glm::vec3(-s * 6.0f, 4.0f, -9.0f)),
              Rgb(150, 150, 150));
  b.decor.Add(Box({0.3f, 2.2f, 3.2f}), Place(at + glm::vec3(-s * 6.0f, 8.6f, -9.0f)),
              Rgb(230, 190, 40));
  b.AddObstacle("GasStation", at, {10.0f, 6.0f, 13.0f});
  b.AddObstacle("Shop", shop, {7.4f, 4.4f, 12.4f});
  b.AddObstacle("PriceSign", at + glm::vec3(-s * 6.0f, 0, -9.0f), {0.6f, 9.7f, 3.2f});
  b.Reserve(std::min(at.x, shop.x) - 8, std::max(at.x, shop.x) + 8, at.z - 14, at.z + 14);
}

void DecorateDesert(PieceBuilder& b, int variant) {
  static const MaterialPtr road = TexturedMaterial(
      "desert road",
      PaintRoad("desert road", {Rgb(112, 104, 98), Rgb(214, 176, 122), Rgb(240, 236, 220),
                                Rgb(240, 200, 80), 0.4f, 0.8f, Rgb(220, 182, 128), 31}));
  static const MaterialPtr sand = GroundMaterial(
      "desert sand",
      {Rgb(224, 182, 126), Rgb(206, 156, 104), Rgb(170, 130, 96), 0.55f, 0.01f, 1.0f, false, 32});
  b.AddGround("Road", Tarmac(), road);
  b.AddGround("Ground", GroundBothSides(), sand);

  auto cactus = [&](float x, float z, bool solid = true) {
    Saguaro(b, {x, 0, z}, RandRange(b.rng, 3.5f, 6.5f), solid);
  };
  auto rock = [&](float x, float z) {
    const float s = RandRange(b.rng, 1.0f, 3.0f);
    Boulder(b, {x, 0, z}, {s * 1.3f, s * 0.7f, s}, Rgb(176, 110, 74), true);
  };
  auto barrel = [&](float x, float z) { BarrelCactus(b, {x, 0, z}); };
  auto dune = [&](float x, float z) {
    const float r = RandRange(b.rng, 10.0f, 22.0f);
    Dune(b, {x, 0, z}, {r, RandRange(b.rng, 3.0f, 7.0f), r * RandRange(b.rng, 1.2f, 2.0f)});
  };
  auto dead = [&](float x, float z) { DeadTree(b, {x, 0, z}, true); };

  Scatter(b, 3, 9.5f, 11.0f, 6.0f, 0,
          [&](float x, float z) { Chance(b.rng, 0.6f) ? cactus(x, z) : rock(x, z); });
  switch (variant) {
    case 0:  // cacti among dunes
      Scatter(b, 16, 13.0f, 55.0f, 3.0f, 0, cactus);
      Scatter(b, 12, 12.0f, 40.0f, 1.5f, 0, barrel);
      Scatter(b, 10, 35.0f, 120.0f, 18.0f, 0, dune);
      break;
    case 1:  // a canyon between mesas
      for (float side : {-1.0f, 1.0f})
        for (float z = -160.0f; z <= 160.0f; z += 80.0f) {
          const float x = side * RandRange(b.rng, 48.0f, 70.0f);
          const float zz = z + RandRange(b.rng, -15, 15);
          if (!b.Claim(x, zz, 24.0f)) continue;
          Mesa(b, {x, 0, zz}, RandRange(b.rng, 18.0f, 26.0f), RandRange(b.rng, 22.0f, 40.0f));
        }
      Scatter(b, 14, 12.0f, 30.0f, 3.0f, 0, rock);
      Scatter(b, 8, 12.0f, 30.0f, 3.0f, 0, cactus);
      break;
    case 2:  // a gas station with a telegraph line
      GasStation(b, {-22.0f, 0, 30.0f});
      TelegraphLine(b, 12.5f, 40.0f);
      Scatter(b, 10, 14.0f, 55.0f, 3.0f, 0, cactus);
      Scatter(b, 8, 40.0f, 120.0f, 18.0f, 0, dune);
      Scatter(b, 6, 12.0f, 40.0f, 2.0f, 0, dead);
      break;
    default:  // badlands: rocks and dead trees
      Scatter(b, 18, 12.0f, 50.0f, 3.5f, 0, rock);
      Scatter(b, 8, 13.0f, 50.0f, 2.0f, 0, dead);
      Scatter(b, 6, 13.0f, 50.0f, 3.0f, 0, cactus);
      Scatter(b, 10, 12.0f, 40.0f, 1.5f, 0, barrel);
      break;
  }
  Tufts(b, 50, 10.5f, 30.0f, Rgb(170, 150, 90), Rgb(230, 120, 160));
  Scatter(b, 8, 90.0f, 200.0f, 34.0f, 0, [&](float x, float z) {
    Mesa(b, {x, 0, z}, RandRange(b.rng, 22.0f, 40.0f), RandRange(b.rng, 25.0f, 55.0f));
  });
  Scatter(b, 10, 60.0f, 200.0f, 16.0f, 0, dune);
  Scatter(b, 20, 60.0f, 120.0f, 4.0f, 0, [&](float x, float z) { cactus(x, z, false); });
}

// ---------------------------------------------------------------------------------------------
// Snow

void Snowman(PieceBuilder& b, glm::vec3 at) {
  const float yaw = FacingRoad(at.x) + RandRange(b.rng, -25.0f, 25.0f);
  const glm::mat4 m = Place(at, {0, yaw, 0});
  const Mesh ball = Sphere(4, 9);
  const Mesh bead = Sphere(2, 3);  // eyes and buttons
  b.decor.Add(ball, m * Place({0, 0.85f, 0}, {}, glm::vec3(0.95f)), kSnow);
  b.decor.Add(ball, m * Place({0, 2.15f, 0}, {}, glm::vec3(0.68f)), kSnow);
  b.decor.Add(ball, m * Place({0, 3.1f, 0}, {}, glm::vec3(0.46f)), kSnow);
  b.decor.Add(Frustum(0.1f, 0.0f, 0.6f, 5), m * Place({0, 3.08f, -0.7f}, {-90, 0, 0}),
              Rgb(240, 120, 30));
  for (float dx : {-0.16f, 0.16f})
    b.decor.Add(bead, m * Place({dx, 3.25f, -0.4f}, {}, glm::vec3(0.06f)), Rgb(20, 20, 24));
  for (float y : {1.9f, 2.2f, 2.5f})
    b.decor.Add(bead, m * Place({0, y, -0.64f}, {}, glm::vec3(0.07f)), Rgb(20, 20, 24));
  // Scarf and hat; the scarf's ends are inside the snow.
  b.decor.Add(Frustum(0.5f, 0.5f, 0.18f, 9, false), m * Place({0, 2.72f, 0}), Rgb(200, 30, 40));
  b.decor.Add(Frustum(0.5f, 0.5f, 0.06f, 8), m * Place({0, 3.5f, 0}), Rgb(24, 24, 28));
  b.decor.Add(Frustum(0.3f, 0.3f, 0.55f, 8), m * Place({0, 3.8f, 0}), Rgb(24, 24, 28));
  // Stick arms: thin tubes, one end in the snow.
  for (float side : {-1.0f, 1.0f})
    b.decor.Add(Frustum(0.04f, 0.04f, 1.3f, 4, false),
                m * Place({side * 1.1f, 2.4f, 0}, {0, 0, side * 25.0f - 90.0f}), Rgb(90, 64, 40));
  b.AddObstacle("Snowman", at, {1.9f, 4.1f, 1.9f});
}

void SnowRock(PieceBuilder& b, glm::vec3 at, float s, bool solid) {
  const Mesh rock = SceneryRock(b.rng, at.x, s * 1.2f);
  b.decor.Add(rock,
              Place(at + glm::vec3(0, s * 0.3f, 0), {}, glm::vec3(s * 0.6f, s * 0.4f, s * 0.5f)),
              Rgb(110, 112, 120));
  b.decor.Add(
      rock,
      Place(at + glm::vec3(0, s * 0.55f, 0), {0, 40, 0}, glm::vec3(s * 0.5f, s * 0.18f, s * 0.42f)),
      kSnow);
  if (solid) b.AddObstacle("Rock", at, {s * 1.1f, s * 0.7f, s * 0.9f});
}

void IcePatch(PieceBuilder& b, glm::vec3 at, glm::vec2 radii) {
  b.decor.Add(FlatEllipse(radii.x, radii.y, kSliceLength), Place(at + glm::vec3(0, 0.06f, 0)),
              Rgb(176, 214, 236));
}

// Low snow banks pushed aside by the plough, just beyond the shoulders.
void SnowBanks(PieceBuilder& b) {
  // Only the top half of each heap clears the ground.
  const Mesh heap = Dome(2, 8);
  for (float side : {-1.0f, 1.0f})
    for (float z = -kHalfLength + 4.0f; z < kHalfLength - 4.0f; z += RandRange(b.rng, 6.0f, 9.0f))
      b.decor.Add(heap,
                  Place({side * RandRange(b.rng, 12.5f, 14.0f), -0.2f, z},
                        {0, RandRange(b.rng, -10, 10), 0},
                        {RandRange(b.rng, 1.6f, 2.4f), RandRange(b.rng, 0.8f, 1.2f),
                         RandRange(b.rng, 4.0f, 6.0f)}),
                  Shade(kSnow, RandRange(b.rng, 0.95f, 1.0f)));
}

void SnowPole(PieceBuilder& b, glm::vec3 at) {
  // Square bands stacked on each other; only the top one has a lid.
  for (int i = 0; i < 4; ++i)
    b.decor.Add(Frustum(0.085f, 0.085f, 0.5f, 4, i == 3),
                Place(at + glm::vec3(0, 0.25f + 0.5f * i, 0), {0, 45, 0}),
                i % 2 ? Rgb(20, 20, 20) : Rgb(250, 120, 20));
  b.AddObstacle("SnowPole", at, {0.4f, 2.0f, 0.4f});
}

// Snowy pines in two shades, 128 x 256 pixels each.
TreeSheet SnowTrees(Colour pineGreen) {
  Painter p(256, 256, glm::vec4(0.0f));
  TreeSheet sheet;
  PaintPineCells(p, sheet, pineGreen, true);
  sheet.material = TreeSheetMaterial("snow trees", p);
  return sheet;
}

void DecorateSnow(PieceBuilder& b, int variant) {
  static const MaterialPtr road = TexturedMaterial(
      "snow road",
      PaintRoad("snow road", {Rgb(92, 96, 104), Rgb(236, 240, 248), Rgb(240, 240, 240),
                              Rgb(240, 240, 240), 0.15f, 0.9f, Rgb(236, 240, 248), 41}));
  static const MaterialPtr snow = GroundMaterial(
      "snow field",
      {Rgb(240, 244, 250), Rgb(214, 224, 240), Rgb(255, 255, 255), 0.6f, 0.02f, 0.3f, false, 42});
  b.AddGround("Road", Tarmac(), road);
  b.AddGround("Ground", GroundBothSides(), snow);
  SnowBanks(b);

  const Colour pineGreen = Rgb(36, 84, 56);
  static const TreeSheet trees = SnowTrees(pineGreen);
  b.trees = &trees;
  auto pine = [&](float x, float z, bool solid = true) {
    Pine(b, {x, 0, z}, RandRange(b.rng, 7.0f, 14.0f),
         Shade(pineGreen, RandRange(b.rng, 0.85f, 1.15f)), true, solid);
  };
  auto snowman = [&](float x, float z) { Snowman(b, {x, 0, z}); };
  auto rock = [&](float x, float z) { SnowRock(b, {x, 0, z}, RandRange(b.rng, 1.5f, 3.5f), true); };
  // Ice patches keep clear of the snow banks: their spot is claimed by its widest radius.
  auto ice = [&](float x, float z) {
    IcePatch(b, {x, 0, z}, {RandRange(b.rng, 3.0f, 7.0f), RandRange(b.rng, 4.0f, 9.0f)});
  };

  Scatter(b, 2, 9.5f, 11.0f, 6.0f, 0, snowman);
  Scatter(b, 2, 9.5f, 11.0f, 6.0f, 0, [&](float x, float z) { pine(x, z); });
  switch (variant) {
    case 0:  // snowy pine wood
      Scatter(b, 28, 15.0f, 60.0f, 2.5f, 0, pine);
      Scatter(b, 6, 15.0f, 40.0f, 3.0f, 0, rock);
      break;
    case 1:  // a frozen lake with snowmen
      Lake(b, {40.0f, 0, -20.0f}, {22.0f, 70.0f}, Rgb(170, 208, 230), Rgb(226, 232, 242));
      Scatter(b, 6, 15.0f, 40.0f, 3.0f, -1, snowman);
      Scatter(b, 14, 15.0f, 60.0f, 2.5f, -1, pine);
      Scatter(b, 6, 24.0f, 40.0f, 9.0f, 0, ice);
      break;
    case 2:  // a village of cabins
      for (float z = -140.0f; z <= 140.0f; z += 70.0f) {
        const float x =
            (static_cast<int>(z / 70.0f) % 2 ? 1.0f : -1.0f) * RandRange(b.rng, 22.0f, 32.0f);
        if (b.Claim(x, z, 7.0f)) Cabin(b, {x, 0, z}, true);
      }
      Scatter(b, 4, 15.0f, 40.0f, 3.0f, 0, snowman);
      Scatter(b, 16, 15.0f, 60.0f, 2.5f, 0, pine);
      break;
    default:  // open snowfield lined with snow poles
      for (float z = -180.0f; z <= 180.0f; z += 45.0f)
        for (float side : {-1.0f, 1.0f})
          if (b.Claim(side * 9.8f, z + side * 10.0f, 1.0f))
            SnowPole(b, {side * 9.8f, 0, z + side * 10.0f});
      Scatter(b, 12, 15.0f, 50.0f, 3.0f, 0, rock);
      Scatter(b, 8, 24.0f, 45.0f, 9.0f, 0, ice);
      Scatter(b, 8, 20.0f, 60.0f, 2.5f, 0, pine);
      break;
  }
  Scatter(b, 70, 60.0f, 150.0f, 3.5f, 0, [&](float x, float z) {
    Pine(b, {x, 0, z}, RandRange(b.rng, 12.0f, 20.0f),
         Shade(pineGreen, RandRange(b.rng, 0.8f, 1.1f)), true, false);
  });
  Scatter(b, 5, 140.0f, 210.0f, 30.0f, 0, [&](float x, float z) {
    const float r = RandRange(b.rng, 30.0f, 50.0f);
    Hill(b, {x, 0, z}, {r, RandRange(b.rng, 10.0f, 24.0f), r * 1.3f}, Rgb(236, 240, 248));
  });
}

// ---------------------------------------------------------------------------------------------
// Night city

struct CityMeshes {
  MeshBuilder windowsSides;  // facades facing the road and away from it
  MeshBuilder windowsEnds;   // facades facing along the road, a little darker
  MeshBuilder signs;
  MeshBuilder pools;
};

constexpr glm::vec2 kWindowTile{3.5f * 8, 3.5f * 8};  // the texture holds 8 x 8 windows

void StreetLamp(PieceBuilder& b, CityMeshes& city, glm::vec3 at) {
  const float s = at.x < 0 ? 1.0f : -1.0f;  // towards the road
  const Colour metal = Rgb(150, 154, 166);
  b.decor.Add(Frustum(0.16f, 0.1f, 8.0f, 5, false), Place(at + glm::vec3(0, 4.0f, 0)), metal);
  b.decor.Add(Box({2.8f, 0.14f, 0.14f}), Place(at + glm::vec3(s * 1.3f, 7.9f, 0)), metal);
  b.decor.Add(Box({1.0f, 0.18f, 0.5f}), Place(at + glm::vec3(s * 2.6f, 7.95f, 0)), metal);
  b.glow.Add(Box({0.8f, 0.12f, 0.36f}), Place(at + glm::vec3(s * 2.6f, 7.82f, 0)),
             Rgb(255, 226, 150));
  city.pools.AddTextured(Strip(-5.0f, 5.0f, 0, 0, 10.0f, 1, 1, {10.0f, 10.0f}),
                         Place(at + glm::vec3(s * 4.5f, 0.06f, 0)), {0.5f, 0.5f});
  b.AddObstacle("StreetLamp", at, {0.5f, 8.0f, 0.5f});
}

void Building(PieceBuilder& b, CityMeshes& city, glm::vec3 at, glm::vec3 size) {
  const glm::vec2 offset(static_cast<float>(RandInt(b.rng, 0, 8)) / 8.0f,
                         static_cast<float>(RandInt(b.rng, 0, 8)) / 8.0f);
  // Blocks are short enough to bend in a few pieces.
  const int segments = std::max(1, static_cast<int>(std::ceil(size.z / 12.0f)));
  const glm::mat4 m = Place(at + glm::vec3(0, size.y / 2, 0));
  city.windowsSides.AddTextured(Walls(size, kWindowTile, segments, kWallSides), m, offset);
  city.windowsEnds.AddTextured(Walls(size, kWindowTile, segments, kWallEnds), m, offset);
  const Colour roof = Shade(Rgb(44, 44, 54), RandRange(b.rng, 0.8f, 1.2f));
  b.decor.Add(Box({size.x + 0.4f, 0.8f, size.z + 0.4f}, segments),
              Place(at + glm::vec3(0, size.y + 0.4f, 0)), roof);
  // Ground floor: a darker band with a lit shop front towards the road.
  const float roadSide = at.x < 0 ? 1.0f : -1.0f;
  b.decor.Add(Walls({size.x + 0.1f, 3.0f, size.z + 0.1f}, {1, 1}, segments),
              Place(at + glm::vec3(0, 1.5f, 0)), Rgb(36, 34, 40));
  // Shop windows: each shop lit in its own colour, or shuttered for the night.
  const Colour shopLights[] = {Rgb(240, 170, 80), Rgb(150, 200, 240), Rgb(230, 120, 110),
                               Rgb(250, 220, 150)};
  const int panes = std::max(1, static_cast<int>(size.z / 6.0f));
  for (int i = 0; i < panes; ++i) {
    const float z = -size.z / 2 + (i + 0.5f) * size.z / panes;
    // Only the glass facing the road shows, standing just proud of the ground floor.
    const glm::mat4 pane =
        Place(at + glm::vec3(roadSide * (size.x / 2 + 0.13f), 1.3f, z), {0, 0, -roadSide * 90.0f});
    const Mesh front = Strip(-0.85f, 0.85f, 0, 0, size.z / panes - 1.2f, 1, 1, {1, 1});
    if (Chance(b.rng, 0.25f))
      b.decor.Add(front, pane, Rgb(70, 70, 80));
    else
      b.glow.Add(front, pane,
                 Shade(shopLights[RandInt(b.rng, 0, 4)], RandRange(b.rng, 0.7f, 0.9f)));
  }
  if (size.y > 30.0f && Chance(b.rng, 0.7f)) {
    b.decor.Add(Frustum(0.12f, 0.05f, 8.0f, 4), Place(at + glm::vec3(0, size.y + 4.8f, 0)),
                Rgb(90, 90, 96));
    b.glow.Add(Sphere(2, 4), Place(at + glm::vec3(0, size.y + 8.9f, 0), {}, glm::vec3(0.35f)),
               Rgb(255, 40, 40));
  } else if (Chance(b.rng, 0.4f)) {
    b.decor.Add(Frustum(1.6f, 1.6f, 3.0f, 8),
                Place(at + glm::vec3(size.x * 0.2f, size.y + 2.3f, 0)), Rgb(86, 70, 60));
  }
  // A neon sign sticking out over the pavement, readable from the road ahead.
  if (std::fabs(at.x) - size.x / 2 < 24.0f && Chance(b.rng, 0.6f)) {
    const int row = RandInt(b.rng, 0, 8);
    const float w = NeonWidth(row) / 16.0f * 1.6f, h = 1.6f;
    const float y = RandRange(b.rng, 5.0f, std::min(12.0f, size.y - 3.0f));
    const float z = at.z - size.z / 2 + RandRange(b.rng, 2.0f, size.z - 2.0f);
    const glm::vec3 centre(at.x + roadSide * (size.x / 2 + w / 2 + 0.2f), y, z);
    const float v0 = 1.0f - static_cast<float>(row + 1) / 8.0f,
                v1 = 1.0f - static_cast<float>(row) / 8.0f;
    const float u1 = static_cast<float>(NeonWidth(row)) / 128.0f;
    Mesh sign;
    // Two faces: towards the oncoming cars (-z) and away; each reads left to right.
    for (float face : {-1.0f, 1.0f}) {
      const auto base = static_cast<std::uint32_t>(sign.vertices.size());
      const glm::vec3 n(0, 0, face);
      const float l = face * w / 2;  // left edge as seen from that side
      sign.vertices.push_back({{l, -h / 2, face * 0.06f}, n, {0, v0}});
      sign.vertices.push_back({{-l, -h / 2, face * 0.06f}, n, {u1, v0}});
      sign.vertices.push_back({{-l, h / 2, face * 0.06f}, n, {u1, v1}});
      sign.vertices.push_back({{l, h / 2, face * 0.06f}, n, {0, v1}});
      sign.AddTriangle(base, base + 1, base + 2, n);
      sign.AddTriangle(base, base + 2, base + 3, n);
    }
    city.signs.AddTextured(sign, Place(centre));
  }
  b.AddObstacle("Building", at, size);
}

void CityTree(PieceBuilder& b, glm::vec3 at) {
  b.decor.Add(Box({1.4f, 0.6f, 1.4f}), Place(at + glm::vec3(0, 0.3f, 0)), Rgb(90, 88, 92));
  b.decor.Add(Frustum(0.15f, 0.1f, 2.5f, 4, false), Place(at + glm::vec3(0, 1.8f, 0)),
              Rgb(70, 50, 36));
  b.decor.Add(Sphere(3, 7), Place(at + glm::vec3(0, 3.6f, 0), {}, glm::vec3(1.4f, 1.3f, 1.4f)),
              Rgb(40, 80, 52));
  b.AddObstacle("Planter", at, {1.4f, 4.8f, 1.4f});
}

void DecorateNightCity(PieceBuilder& b, int variant) {
  static const MaterialPtr road = TexturedMaterial(
      "city road", PaintRoad("city road", {Rgb(58, 58, 66), Rgb(96, 96, 104), Rgb(240, 200, 60),
                                           Rgb(230, 230, 230), 0.3f, 0.0f, Rgb(0, 0, 0), 51}));
  static const MaterialPtr paving = GroundMaterial(
      "city paving",
      {Rgb(70, 70, 80), Rgb(60, 58, 66), Rgb(100, 100, 110), 0.4f, 0.005f, 0.0f, true, 52});
  static const TexturePtr windows = PaintWindows();
  static const MaterialPtr windowsBright = TexturedMaterial("windows", windows, true);
  static const MaterialPtr windowsDim = [] {
    auto m = TexturedMaterial("windows dim", windows, true);
    m->color = {0.68f, 0.68f, 0.76f, 1.0f};
    return m;
  }();
  static const MaterialPtr neon = TexturedMaterial("neon", PaintNeonSigns(), true);
  static const MaterialPtr pool = [] {
    auto m = TexturedMaterial("lamp light", PaintLightPool(), true);
    m->color = {1.0f, 0.85f, 0.55f, 0.5f};
    m->transparent = true;
    return m;
  }();
  b.AddGround("Road", Tarmac(), road);
  b.AddGround("Ground", GroundBothSides(), paving);
  CityMeshes city;

  // Pavements raised along both sides: their tops and kerbs; the faces away from the road
  // and underneath never show.
  {
    const Mesh top = Strip(-2.0f, 2.0f, 0, 0, kRoadPieceLength, 1, kSegmentsZ, {1, 1});
    const Mesh rightKerb = Strip(0.0f, 0.22f, 0, 0, kRoadPieceLength, 1, kSegmentsZ, {1, 1});
    const Mesh leftKerb = Strip(-0.22f, 0.0f, 0, 0, kRoadPieceLength, 1, kSegmentsZ, {1, 1});
    for (float side : {-1.0f, 1.0f}) {
      b.decor.Add(top, Place({side * 12.0f, 0.22f, 0}), Rgb(104, 104, 112));
      b.decor.Add(side > 0 ? rightKerb : leftKerb,
                  Place({side * kShoulderEdge, 0, 0}, {0, 0, side * 90.0f}), Rgb(104, 104, 112));
    }
  }
  // Street lamps on both sides, staggered.
  for (float z = -kPropZ + 5.0f; z <= kPropZ; z += 40.0f)
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 at(side * 10.4f, 0.22f, z + (side > 0 ? 20.0f : 0.0f));
      if (at.z > kPropZ || !b.Claim(at.x, at.z, 1.0f)) continue;
      StreetLamp(b, city, at);
    }
  b.Reserve(-14.0f, 14.0f, -kHalfLength, kHalfLength);

  auto block = [&](float side, float xNear, float minH, float maxH, float gapChance) {
    // A row of buildings along one side, from one end of the piece to the other.
    float z = -kHalfLength + 2.0f;
    while (z < kHalfLength - 8.0f) {
      const float depth = std::min(RandRange(b.rng, 12.0f, 30.0f), kHalfLength - 2.0f - z);
      if (depth < 8.0f) break;
      if (!Chance(b.rng, gapChance)) {
        const float width = RandRange(b.rng, 12.0f, 22.0f);
        const float x = side * (xNear + width / 2 + RandRange(b.rng, 0.0f, 3.0f));
        Building(b, city, {x, 0, z + depth / 2},
                 {width, RandRange(b.rng, minH, maxH), depth - 1.5f});
      }
      z += depth + RandRange(b.rng, 1.0f, 4.0f);
    }
  };
  switch (variant) {
    case 0:  // downtown towers
      block(-1, 16.0f, 20.0f, 70.0f, 0.05f);
      block(1, 16.0f, 20.0f, 70.0f, 0.05f);
      break;
    case 1:  // a street of low shops
      block(-1, 15.0f, 8.0f, 20.0f, 0.1f);
      block(1, 15.0f, 8.0f, 20.0f, 0.1f);
      break;
    case 2:  // a park on one side
      block(-1, 16.0f, 15.0f, 45.0f, 0.05f);
      Scatter(b, 20, 16.0f, 50.0f, 3.0f, 1, [&](float x, float z) { CityTree(b, {x, 0, z}); });
      break;
    default:  // warehouses near, towers behind
      block(-1, 16.0f, 8.0f, 14.0f, 0.2f);
      block(1, 16.0f, 8.0f, 14.0f, 0.2f);
      break;
  }
  // The skyline behind, out of reach.
  for (float side : {-1.0f, 1.0f}) {
    float z = -kHalfLength + 2.0f;
    while (z < kHalfLength - 10.0f) {
      const float depth = std::min(RandRange(b.rng, 18.0f, 36.0f), kHalfLength - 2.0f - z);
      if (depth < 10.0f) break;
      const float width = RandRange(b.rng, 16.0f, 30.0f);
      const float x = side * RandRange(b.rng, 62.0f, 110.0f);
      Building(b, city, {x, 0, z + depth / 2},
               {width, RandRange(b.rng, 30.0f, 110.0f), depth - 2.0f});
      z += depth + RandRange(b.rng, 2.0f, 14.0f);
    }
  }
  b.AddPart("Windows", city.windowsSides, windowsBright);
  b.AddPart("WindowsEnds", city.windowsEnds, windowsDim);
  b.AddPart("Signs", city.signs, neon);
  b.AddPart("LampLight", city.pools, pool);
}

// ---------------------------------------------------------------------------------------------
// Skies: 1024 x 256, repeating sideways, the bottom row is the horizon. Meant for a quad four
// times wider than tall (square pixels) whose bottom edge sits at the horizon; a chase camera
// sees the lower half or so, where the sun and the silhouettes are.

constexpr int kSkyW = 1024, kSkyH = 256;

void SkyGradient(Painter& p, glm::vec3 top, glm::vec3 middle, glm::vec3 horizon) {
  for (int y = 0; y < kSkyH; ++y) {
    const float t = static_cast<float>(y) / (kSkyH - 1);
    const glm::vec3 c = t < 0.55f ? glm::mix(top, middle, glm::smoothstep(0.0f, 0.55f, t))
                                  : glm::mix(middle, horizon, glm::smoothstep(0.55f, 1.0f, t));
    for (int x = 0; x < kSkyW; ++x) p.Set(x, y, glm::vec4(c, 1.0f));
  }
}

void SkyGlow(Painter& p, glm::vec2 centre, float radius, glm::vec3 colour, float strength) {
  for (int y = 0; y < kSkyH; ++y)
    for (int x = 0; x < kSkyW; ++x) {
      float dx = std::fabs(x + 0.5f - centre.x);
      dx = std::min(dx, kSkyW - dx);
      const float d = glm::length(glm::vec2(dx, y + 0.5f - centre.y));
      p.Blend(x, y, glm::vec4(colour, 1.0f), strength * std::exp(-d / radius));
    }
}

void Clouds(Painter& p, float cover, float yTop, float yBottom, glm::vec3 light, glm::vec3 shade,
            std::uint32_t seed, float stretch = 1.0f) {
  // The density is soft: sample it every other pixel and interpolate, which keeps painting
  // the five skies quick.
  constexpr int kLift = 6;  // how far above a pixel its shading looks
  const int y0 = static_cast<int>(yTop) - kLift, y1 = static_cast<int>(yBottom);
  const int gw = kSkyW / 2, gh = (y1 - y0) / 2 + 2;
  std::vector<float> grid(static_cast<size_t>(gw * gh));
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx)
      grid[gy * gw + gx] =
          Fbm(gx * 2 / 64.0f, (y0 + gy * 2) / (24.0f * stretch), {kSkyW / 64, 0}, 5, seed);
  auto density = [&](int x, int y) {
    const float fx = x * 0.5f, fy = (y - y0) * 0.5f;
    const int ix = static_cast<int>(fx), iy = std::min(static_cast<int>(fy), gh - 2);
    const float tx = fx - ix, ty = fy - iy;
    auto at = [&](int gx, int gy) { return grid[gy * gw + gx % gw]; };
    return glm::mix(glm::mix(at(ix, iy), at(ix + 1, iy), tx),
                    glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx), ty);
  };
  for (int y = static_cast<int>(yTop); y < y1; ++y)
    for (int x = 0; x < kSkyW; ++x) {
      const float n = density(x, y);
      const float fade = glm::smoothstep(yTop, yTop + 20.0f, static_cast<float>(y)) *
                         (1.0f - glm::smoothstep(yBottom - 30.0f, yBottom, static_cast<float>(y)));
      const float a = glm::smoothstep(1.0f - cover, 1.0f - cover + 0.18f, n) * fade;
      if (a <= 0.0f) continue;
      // Lighter tops, darker bellies.
      const float lit = glm::clamp(0.6f + (n - density(x, y - kLift)) * 4.0f, 0.0f, 1.0f);
      p.Blend(x, y, glm::vec4(glm::mix(shade, light, lit), 1.0f), a * 0.95f);
    }
}

// A silhouette band: heights from noise that repeats across the picture, faded towards the
// haze at its foot.
void Ridge(Painter& p, float base, float amplitude, float roughness, glm::vec3 colour,
           glm::vec3 haze, std::uint32_t seed, int features = 6) {
  for (int x = 0; x < kSkyW; ++x) {
    const float u = static_cast<float>(x) / kSkyW;
    const float n = Fbm(u * features, 0.5f, {features, 0}, 5, seed);
    const float peak = std::pow(n, roughness);
    const float top = kSkyH - base - amplitude * peak;
    for (int y = static_cast<int>(top); y < kSkyH; ++y) {
      const float cover = glm::clamp(y + 1.0f - top, 0.0f, 1.0f);
      const float depth = (y - top) / std::max(1.0f, kSkyH - top);
      p.Blend(x, y, glm::vec4(glm::mix(colour, haze, depth * 0.5f), 1.0f), cover);
    }
  }
}

// Snow on the peaks of a Ridge drawn with the same numbers: deeper on the higher peaks, with
// a ragged lower edge, and a blue shade on the slopes facing right, away from the sun.
void SnowCaps(Painter& p, float base, float amplitude, float roughness, std::uint32_t seed,
              int features, glm::vec3 snow) {
  auto top = [&](int x) {
    const float u = static_cast<float>(((x % kSkyW) + kSkyW) % kSkyW) / kSkyW;
    return kSkyH - base -
           amplitude * std::pow(Fbm(u * features, 0.5f, {features, 0}, 5, seed), roughness);
  };
  const float line = kSkyH - base - amplitude * 0.45f;  // peaks above this carry snow
  for (int x = 0; x < kSkyW; ++x) {
    const float t = top(x);
    if (t >= line) continue;
    const float falling = top(x + 4) - top(x - 4);  // > 0: the ridge goes down to the right
    const float depth = (line - t) * 0.6f + 5.0f * Noise(x / 4.0f, 0.5f, {kSkyW / 4, 0}, seed + 9);
    const glm::vec3 c = glm::mix(snow, snow * glm::vec3(0.82f, 0.86f, 0.95f),
                                 glm::smoothstep(-4.0f, 4.0f, falling));
    for (int y = static_cast<int>(t); y < static_cast<int>(t + depth); ++y)
      p.Blend(x, y, glm::vec4(c, 1.0f), glm::clamp(y + 1.0f - t, 0.0f, 1.0f) * 0.95f);
  }
}

void Haze(Painter& p, glm::vec3 colour, int height) {
  for (int y = kSkyH - height; y < kSkyH; ++y) {
    const float t = static_cast<float>(y + 1 - (kSkyH - height)) / height;  // 1 at the bottom
    for (int x = 0; x < kSkyW; ++x) p.Blend(x, y, glm::vec4(colour, 1.0f), t * t);
  }
}

TexturePtr CoastSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.20f, 0.46f, 0.82f}, {0.44f, 0.68f, 0.92f}, fog);
  SkyGlow(p, {260, 150}, 44.0f, {1.0f, 0.96f, 0.8f}, 0.5f);
  p.Disc(260, 150, 14, {1.0f, 0.99f, 0.92f, 1.0f}, 2.0f);
  Clouds(p, 0.42f, 20.0f, 215.0f, {1.0f, 1.0f, 1.0f}, {0.7f, 0.76f, 0.86f}, 101);
  Ridge(p, 2.0f, 14.0f, 1.6f, {0.50f, 0.62f, 0.70f}, fog, 102, 10);  // islands out at sea
  Haze(p, fog, 30);
  return p.Finish("coast sky");
}

TexturePtr ForestSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.30f, 0.50f, 0.76f}, {0.56f, 0.72f, 0.86f}, fog);
  SkyGlow(p, {760, 155}, 50.0f, {1.0f, 0.92f, 0.75f}, 0.45f);
  p.Disc(760, 155, 12, {1.0f, 0.97f, 0.86f, 1.0f}, 2.0f);
  Clouds(p, 0.35f, 10.0f, 190.0f, {0.98f, 0.98f, 0.98f}, {0.68f, 0.72f, 0.80f}, 201);
  Ridge(p, 8.0f, 48.0f, 1.3f, {0.42f, 0.52f, 0.60f}, fog, 202, 8);
  Ridge(p, 4.0f, 26.0f, 1.1f, {0.26f, 0.38f, 0.36f}, fog, 203, 14);
  // A rim of pine tops along the horizon.
  std::mt19937 rng(204);
  for (int x = 0; x < kSkyW; x += 3) {
    const float h = RandRange(rng, 5.0f, 13.0f);
    for (int y = static_cast<int>(kSkyH - h); y < kSkyH; ++y) {
      const float w = (y - (kSkyH - h)) / h * 3.0f;
      for (int dx = static_cast<int>(-w); dx <= static_cast<int>(w); ++dx)
        p.Blend(x + dx, y, glm::vec4(0.14f, 0.24f, 0.2f, 1.0f), 0.9f);
    }
  }
  Haze(p, fog, 14);
  return p.Finish("forest sky");
}

TexturePtr DesertSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.24f, 0.48f, 0.80f}, {0.56f, 0.72f, 0.88f}, fog);
  SkyGlow(p, {512, 140}, 64.0f, {1.0f, 0.95f, 0.8f}, 0.6f);
  p.Disc(512, 140, 16, {1.0f, 1.0f, 0.94f, 1.0f}, 2.0f);
  Clouds(p, 0.22f, 30.0f, 160.0f, {1.0f, 0.98f, 0.95f}, {0.8f, 0.78f, 0.8f}, 301, 0.4f);
  // Distant mesas: flat tops cut out of the ridge noise.
  for (int x = 0; x < kSkyW; ++x) {
    const float u = static_cast<float>(x) / kSkyW;
    const float n = Fbm(u * 12.0f, 0.5f, {12, 0}, 4, 302);
    const float h = n > 0.5f ? 20.0f + (n - 0.5f) * 24.0f : 3.0f + n * 6.0f;
    const float top = kSkyH - std::min(h, 28.0f);
    for (int y = static_cast<int>(top); y < kSkyH; ++y)
      p.Blend(x, y, glm::vec4(glm::mix(glm::vec3(0.66f, 0.44f, 0.40f), fog, 0.35f), 1.0f), 0.9f);
  }
  Haze(p, fog, 22);
  return p.Finish("desert sky");
}

TexturePtr SnowSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.46f, 0.58f, 0.74f}, {0.72f, 0.78f, 0.86f}, fog);
  SkyGlow(p, {400, 150}, 60.0f, {1.0f, 0.98f, 0.94f}, 0.35f);
  Clouds(p, 0.55f, 0.0f, 180.0f, {0.96f, 0.97f, 0.99f}, {0.70f, 0.74f, 0.82f}, 401, 1.4f);
  Ridge(p, 12.0f, 72.0f, 1.8f, {0.56f, 0.62f, 0.74f}, fog, 402, 10);
  SnowCaps(p, 12.0f, 72.0f, 1.8f, 402, 10, {0.96f, 0.97f, 1.0f});
  Ridge(p, 4.0f, 34.0f, 1.4f, {0.48f, 0.54f, 0.66f}, fog, 403, 16);
  SnowCaps(p, 4.0f, 34.0f, 1.4f, 403, 16, {0.93f, 0.95f, 0.99f});
  Haze(p, fog, 20);
  return p.Finish("snow sky");
}

TexturePtr NightSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.02f, 0.02f, 0.08f}, {0.06f, 0.05f, 0.18f}, fog);
  std::mt19937 rng(501);
  for (int i = 0; i < 900; ++i) {
    const float x = RandRange(rng, 0, kSkyW), y = RandRange(rng, 0, kSkyH * 0.75f);
    const float b = RandRange(rng, 0.3f, 1.0f);
    p.Blend(static_cast<int>(x), static_cast<int>(y), glm::vec4(1.0f, 1.0f, 0.95f, 1.0f), b * b);
  }
  SkyGlow(p, {800, 140}, 22.0f, {0.7f, 0.75f, 0.9f}, 0.35f);
  p.Disc(800, 140, 13, {0.96f, 0.95f, 0.88f, 1.0f}, 1.5f);
  p.Disc(795, 136, 3, {0.84f, 0.83f, 0.78f, 1.0f}, 1.0f);
  p.Disc(805, 146, 2, {0.84f, 0.83f, 0.78f, 1.0f}, 1.0f);
  Clouds(p, 0.2f, 60.0f, 210.0f, {0.22f, 0.18f, 0.32f}, {0.10f, 0.08f, 0.18f}, 502, 0.5f);
  // City glow low in the sky, then two rows of towers with a few lit windows.
  for (int y = kSkyH - 90; y < kSkyH; ++y) {
    const float t = static_cast<float>(y - (kSkyH - 90)) / 90.0f;
    for (int x = 0; x < kSkyW; ++x) p.Blend(x, y, glm::vec4(0.45f, 0.2f, 0.4f, 1.0f), t * t * 0.6f);
  }
  for (int row = 0; row < 2; ++row) {
    const glm::vec3 wall = row == 0 ? glm::vec3(0.12f, 0.09f, 0.2f) : glm::vec3(0.05f, 0.04f, 0.1f);
    int x = 0;
    while (x < kSkyW) {
      const int w = RandInt(rng, 8, 22);
      const int h = RandInt(rng, row == 0 ? 16 : 6, row == 0 ? 50 : 30);
      const int width = std::min(w, kSkyW - x);
      p.FillRect(x, kSkyH - h, x + width, kSkyH, glm::vec4(wall, 1.0f));
      for (int wy = kSkyH - h + 3; wy < kSkyH - 2; wy += 4)
        for (int wx = x + 2; wx < x + width - 1; wx += 3)
          if (Chance(rng, 0.3f))
            p.Set(wx, wy,
                  glm::vec4(glm::mix(glm::vec3(1.0f, 0.8f, 0.45f), wall, row * 0.3f), 1.0f));
      x += width + RandInt(rng, 0, 4);
    }
  }
  Haze(p, fog, 12);
  return p.Finish("night sky");
}

// ---------------------------------------------------------------------------------------------
// The theme table

struct ThemeRecipe {
  const char* name;
  int pieces;
  void (*decorate)(PieceBuilder&, int variant);
  TexturePtr (*paintSky)(glm::vec3 fog);
  glm::vec3 fogColour;
  // Where the haze begins and where it hides everything. Nothing beyond the end is drawn, so
  // the end sets how far ahead the road is seen and much of what a frame costs.
  float fogStart, fogEnd;
  glm::vec3 sunEuler, sunColour, ambient;
};

const ThemeRecipe kThemes[] = {
    {"coast",
     4,
     DecorateCoast,
     CoastSky,
     {0.80f, 0.88f, 0.94f},
     150.0f,
     450.0f,
     {50.0f, 35.0f, 0.0f},
     {1.0f, 0.96f, 0.88f},
     {0.46f, 0.5f, 0.56f}},
    {"forest",
     4,
     DecorateForest,
     ForestSky,
     {0.66f, 0.76f, 0.78f},
     110.0f,
     400.0f,
     {40.0f, -40.0f, 0.0f},
     {1.0f, 0.93f, 0.8f},
     {0.4f, 0.46f, 0.48f}},
    {"desert",
     4,
     DecorateDesert,
     DesertSky,
     {0.92f, 0.84f, 0.72f},
     150.0f,
     470.0f,
     {60.0f, 20.0f, 0.0f},
     {1.0f, 0.94f, 0.82f},
     {0.5f, 0.46f, 0.44f}},
    {"snow",
     4,
     DecorateSnow,
     SnowSky,
     {0.84f, 0.87f, 0.92f},
     90.0f,
     360.0f,
     {35.0f, 50.0f, 0.0f},
     {0.92f, 0.94f, 1.0f},
     {0.52f, 0.56f, 0.64f}},
    {"nightcity",
     4,
     DecorateNightCity,
     NightSky,
     {0.12f, 0.08f, 0.2f},
     90.0f,
     400.0f,
     {55.0f, -30.0f, 0.0f},
     {0.36f, 0.4f, 0.62f},
     {0.3f, 0.28f, 0.38f}},
};

std::uint32_t PieceSeed(const std::string& theme, int variant) {
  std::uint32_t h = 2166136261u;
  for (char c : theme) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h + static_cast<std::uint32_t>(variant) * 7919u;
}

PieceContent BuildPiece(const ThemeRecipe& recipe, int variant) {
  PieceBuilder b(PieceSeed(recipe.name, variant));
  // The first piece begins where the lap arch stands: keep its pillars clear.
  if (variant == 0) b.Reserve(-16.0f, 16.0f, -kHalfLength, -kHalfLength + 30.0f);
  recipe.decorate(b, variant);
  return b.Finish();
}

GameObject* InstantiatePiece(const PieceContent& content, const std::string& name) {
  GameObject* root = GameObject::Create(name);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->center = {0.0f, -0.1f, 0.0f};
  box->size = {2.0f * kRoadHalfWidth, 0.2f, kRoadPieceLength};
  for (const PieceContent::Part& part : content.parts) {
    auto* renderer = AddMeshChild(root, part.name, part.mesh, part.material)
                         ->GetComponent<engine::MeshRenderer>();
    renderer->drawDistance = part.drawDistance;
    if (part.farMesh) {
      renderer->farMesh = part.farMesh;
      renderer->farDistance = kFarGroundDistance;
    }
  }
  for (const PieceContent::Obstacle& o : content.obstacles) {
    GameObject* object = GameObject::Create(o.name, &root->transform());
    object->tag = "RoadObject";
    object->transform().localPosition = o.base;
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->center = {0.0f, o.size.y * 0.5f, 0.0f};
    collider->size = o.size;
    object->AddComponent<RoadObjectsCollider>();
  }
  return root;
}

// Each part cut into quarters along the piece: the piece the car has just left lies almost
// wholly behind the camera, and the renderer leaves out what lies behind it quarter by quarter
// instead of drawing the whole piece for its last few metres.
PieceContent CutForCulling(PieceContent content) {
  std::vector<PieceContent::Part> parts;
  const float quarter = kRoadPieceLength / 4.0f + 0.01f;
  for (PieceContent::Part& part : content.parts) {
    std::vector<engine::MeshPtr> near = part.mesh->SplitAlongZ(quarter);
    // A coarse twin spans the same length, so its quarters pair with the fine ones.
    std::vector<engine::MeshPtr> far;
    if (part.farMesh) far = part.farMesh->SplitAlongZ(quarter);
    if (far.size() != near.size()) far.clear();
    for (size_t i = 0; i < near.size(); ++i)
      parts.push_back({part.name, std::move(near[i]), part.material, part.drawDistance,
                       far.empty() ? nullptr : std::move(far[i])});
  }
  content.parts = std::move(parts);
  return content;
}

engine::Template PieceTemplate(const ThemeRecipe& recipe, int variant) {
  // Copies of the template share the scenery, built on the first call.
  auto cache = std::make_shared<std::shared_ptr<const PieceContent>>();
  const std::string name = std::string("Road_") + recipe.name + "_" + std::to_string(variant);
  return [&recipe, variant, cache, name]() -> GameObject* {
    if (!*cache)
      *cache = std::make_shared<const PieceContent>(CutForCulling(BuildPiece(recipe, variant)));
    return InstantiatePiece(**cache, name);
  };
}

ThemeContent MakeTheme(const ThemeRecipe& recipe) {
  ThemeContent theme;
  theme.name = recipe.name;
  theme.skyTexture = recipe.paintSky(recipe.fogColour);
  for (int i = 0; i < recipe.pieces; ++i) theme.roadPrefabs.push_back(PieceTemplate(recipe, i));
  theme.clearColour = glm::vec4(recipe.fogColour, 1.0f);
  theme.fog.enabled = true;
  theme.fog.color = recipe.fogColour;
  theme.fog.start = recipe.fogStart;
  theme.fog.end = recipe.fogEnd;
  theme.fog.hidesBeyondEnd = true;  // every sky meets the fog colour at the horizon
  theme.sunDirectionEuler = recipe.sunEuler;
  theme.sunColour = recipe.sunColour;
  theme.ambient = recipe.ambient;
  return theme;
}

}  // namespace

const ThemeContent* FindTheme(const std::string& name) {
  static std::map<std::string, ThemeContent> built;
  if (auto it = built.find(name); it != built.end()) return &it->second;
  for (const ThemeRecipe& recipe : kThemes)
    if (name == recipe.name) return &built.emplace(name, MakeTheme(recipe)).first->second;
  return nullptr;
}

int RoadPieceCount(const std::string& name) {
  for (const ThemeRecipe& recipe : kThemes)
    if (name == recipe.name) return recipe.pieces;
  return 0;
}

std::vector<std::string> ThemeNames() {
  std::vector<std::string> names;
  for (const ThemeRecipe& recipe : kThemes) names.emplace_back(recipe.name);
  return names;
}

}  // namespace game
