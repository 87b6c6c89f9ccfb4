/*
 * Fills a builder with one night city road piece and paints the textures it needs.
 * DecorateNightCity lays road, paving and pavements, puts up the lamps, reserves the road
 * corridor, then places rows of buildings by variant and a skyline behind them. Building and
 * StreetLamp put plain and glowing shapes into the builder's own meshes, and windows, signs and
 * light pools into a CityMeshes, which is added as parts only at the end. Buildings never claim
 * ground; their rows are kept apart by the x and z ranges chosen here. Textures and materials are
 * static and shared between pieces.
 */
#include "game/content/themes/NightCityTheme.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/content/Primitives.h"
#include "game/content/themes/PieceBuilder.h"
#include "game/content/themes/RoadKit.h"

namespace game::themes {

using engine::MaterialPtr;
using engine::Mesh;
using engine::TexturePtr;

namespace {

// Building facades at night: 8 x 8 window cells, most of them lit in warm or cool light.
TexturePtr PaintWindows() {
  constexpr int kCells = 8, kCell = 32, kSize = kCells * kCell;
  Painter p(kSize, kSize, ToVec(Rgb(34, 34, 46)));
  // A fixed seed of its own, so the picture is the same in every run and takes nothing from a
  // piece's generator.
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
// The order is the row order in the texture. The count of 8 is repeated in PaintNeonSigns and in
// Building, for the row draw and the v range, so these must change together.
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

// The text starts at x = 4 and its lines run 3 pixels past it on both sides, so 8 extra pixels
// leave one dark column at either end.
int NeonWidth(int row) {
  return Painter::TextWidth(kNeonWords[row].text, 2) + 8;
}

TexturePtr PaintLightPool() {
  constexpr int kSize = 64;
  Painter p(kSize, kSize, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / (kSize * 0.5f) - 1.0f);
      // Squared below for a soft edge: full at the centre, 0.25 halfway out, and zero from the
      // inscribed circle to the corners, so the quad's outline doesn't show.
      const float a = glm::clamp(1.0f - d, 0.0f, 1.0f);
      p.Set(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a * a));
    }
  return p.Finish("light pool", false);
}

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
  // The quad is centred 4.5 in from the pole: a lamp at x = 10.4 lights from 0.9 to 10.9. With the
  // base at 0.22 it lies at 0.28, clear of the road and of the pavement top it overlaps.
  city.pools.AddTextured(Strip(-5.0f, 5.0f, 0, 0, 10.0f, 1, 1, {10.0f, 10.0f}),
                         Place(at + glm::vec3(s * 4.5f, 0.06f, 0)), {0.5f, 0.5f});
  b.AddObstacle("StreetLamp", at, {0.5f, 8.0f, 0.5f});
}

void Building(PieceBuilder& b, CityMeshes& city, glm::vec3 at, glm::vec3 size) {
  // Shifts by whole eighths of the texture, so buildings differ in which windows are lit while the
  // cells keep their alignment.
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
  // Made 0.1 larger so the band stands 0.05 in front of the facade and hides its lowest windows
  // without sharing a plane with them.
  b.decor.Add(Walls({size.x + 0.1f, 3.0f, size.z + 0.1f}, {1, 1}, segments),
              Place(at + glm::vec3(0, 1.5f, 0)), Rgb(36, 34, 40));
  // Shop windows: each shop lit in its own colour, or shuttered for the night.
  const Colour shopLights[] = {Rgb(240, 170, 80), Rgb(150, 200, 240), Rgb(230, 120, 110),
                               Rgb(250, 220, 150)};
  const int panes = std::max(1, static_cast<int>(size.z / 6.0f));
  for (int i = 0; i < panes; ++i) {
    // A 20 deep building has 3 panes centred at -6.67, 0 and 6.67, each 6.67 - 1.2 = 5.47 wide.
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
  // The mast stands on the 0.8 thick roof slab and ends at size.y + 8.8, just under the red lamp.
  // A tall building that fails this draw can still get the drum in the next branch.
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
    // Needs a building at least 8 high, the lowest minH in use: there the range shrinks to exactly
    // 5, and below it the bounds would cross.
    const float y = RandRange(b.rng, 5.0f, std::min(12.0f, size.y - 3.0f));
    const float z = at.z - size.z / 2 + RandRange(b.rng, 2.0f, size.z - 2.0f);
    const glm::vec3 centre(at.x + roadSide * (size.x / 2 + w / 2 + 0.2f), y, z);
    // Pixel rows count down from the top while v counts up, so row 0 takes 0.875 to 1.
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
  // The collider has the planter's footprint but nearly the crown's height, which tops out at 4.9.
  b.AddObstacle("Planter", at, {1.4f, 4.8f, 1.4f});
}

}  // namespace

void DecorateNightCity(PieceBuilder& b, int variant) {
  static const MaterialPtr road = TexturedMaterial(
      "city road", PaintRoad("city road", {Rgb(58, 58, 66), Rgb(96, 96, 104), Rgb(240, 200, 60),
                                           Rgb(230, 230, 230), 0.3f, 0.0f, Rgb(0, 0, 0), 51}));
  static const MaterialPtr paving = GroundMaterial(
      "city paving",
      {Rgb(70, 70, 80), Rgb(60, 58, 66), Rgb(100, 100, 110), 0.4f, 0.005f, 0.0f, true, 52});
  static const TexturePtr windows = PaintWindows();
  static const MaterialPtr windowsBright = TexturedMaterial("windows", windows, true);
  // The same texture tinted down, so walls facing along the road look darker than those facing it.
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
      // The two sides turn by 90 degrees in opposite directions, which would send one shared strip
      // below the ground on one side, so each has its own; both end up from 0 to 0.22, facing the
      // road.
      b.decor.Add(side > 0 ? rightKerb : leftKerb,
                  Place({side * kShoulderEdge, 0, 0}, {0, 0, side * 90.0f}), Rgb(104, 104, 112));
    }
  }
  // Street lamps on both sides, staggered.
  for (float z = -kPropZ + 5.0f; z <= kPropZ; z += 40.0f)
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 at(side * 10.4f, 0.22f, z + (side > 0 ? 20.0f : 0.0f));
      // The range test comes first so that a lamp past the end claims nothing; a spot already
      // taken just leaves a gap.
      if (at.z > kPropZ || !b.Claim(at.x, at.z, 1.0f)) continue;
      StreetLamp(b, city, at);
    }
  // Must follow the lamps, whose own claims at x = 10.4 it would refuse. It also pushes the park
  // trees out to 17, as their radius of 3 may not reach inside 14.
  b.Reserve(-14.0f, 14.0f, -kHalfLength, kHalfLength);

  auto block = [&](float side, float xNear, float minH, float maxH, float gapChance) {
    // A row of buildings along one side, from one end of the piece to the other.
    float z = -kHalfLength + 2.0f;
    while (z < kHalfLength - 8.0f) {
      const float depth = std::min(RandRange(b.rng, 12.0f, 30.0f), kHalfLength - 2.0f - z);
      // The loop condition lets as little as 6 to 8 units remain, too short for a building.
      if (depth < 8.0f) break;
      // A gap still advances z below, leaving an empty lot of the drawn depth.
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
      // Trees go only to the right, as Claim knows nothing of the row of buildings on the left.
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
      // The front rows reach at most 16 + 3 + 22 = 41 and these walls start at 47 or beyond, so
      // the two never overlap.
      const float x = side * RandRange(b.rng, 62.0f, 110.0f);
      Building(b, city, {x, 0, z + depth / 2},
               {width, RandRange(b.rng, 30.0f, 110.0f), depth - 2.0f});
      z += depth + RandRange(b.rng, 2.0f, 14.0f);
    }
  }
  // AddPart skips an empty mesh, so a piece that drew no neon sign has no Signs part.
  b.AddPart("Windows", city.windowsSides, windowsBright);
  b.AddPart("WindowsEnds", city.windowsEnds, windowsDim);
  b.AddPart("Signs", city.signs, neon);
  b.AddPart("LampLight", city.pools, pool);
}

}  // namespace game::themes
