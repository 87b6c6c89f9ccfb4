/*
 * Builds meshes and textures in code. The shape functions return Mesh values around their own
 * origin; MeshBuilder places copies of them, gives each a flat colour or shifted texture
 * coordinates, and hands out the joined mesh. Flat colours go through PaletteUv, which gives each
 * colour a pixel of one shared texture, so parts of many colours can be drawn with one material.
 * Painter does the same job for pictures: shapes and text are blended into float pixels, then
 * converted to a texture. The palette is the state that grows between calls.
 */
#include "game/content/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

using engine::Mesh;
using engine::Vertex;

// Clamping before the narrowing to bytes makes bright results saturate instead of wrapping: 200
// times 1.5 is 300 and is stored as 255. Alpha is kept.
Colour Shade(Colour c, float f) {
  const glm::vec3 v = glm::clamp(glm::vec3(c) * f, 0.0f, 255.0f);
  return Colour(glm::u8vec3(glm::round(v)), c.a);
}

// Takes exactly one draw, and both lo and hi can come out. The formula is spelled out because the
// standard distributions may give different values per library; changing it changes everything
// generated from a given seed.
float RandRange(std::mt19937& rng, float lo, float hi) {
  // 24 random bits give an exact float in [0, 1].
  const float u = static_cast<float>(rng() >> 8) / 16777215.0f;
  return lo + (hi - lo) * u;
}

// hi is excluded: 2 and 5 give 2, 3 or 4. An empty range returns lo without a draw, so the
// generator does not advance and later values differ from those after a real draw.
int RandInt(std::mt19937& rng, int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(rng() % static_cast<std::uint32_t>(hi - lo));
}

// Uses up one draw whatever p is, so tuning a probability does not shift the sequence by itself. A
// p of 0 never succeeds.
bool Chance(std::mt19937& rng, float p) {
  return RandRange(rng, 0.0f, 1.0f) < p;
}

// Points are scaled first, then rotated, then moved, so the position is not affected by the scale:
// position (5, 0, 0) with scale 2 sends (1, 0, 0) to (7, 0, 0).
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m *= glm::mat4_cast(engine::QuatFromEuler(eulerDegrees));
  return glm::scale(m, scale);
}

Mesh Box(glm::vec3 size, int segmentsZ) {
  return *Mesh::Box(size, segmentsZ);
}

// Builds only the upright faces picked by the bits of faces, with no top or bottom. Texture
// coordinates count tiles, so a wall 12 wide with tile.x 3 shows the picture 4 times; the texture
// has to repeat and tile must not be 0. Opposite faces run in opposite directions, so the picture
// is not mirrored on one of them.
Mesh Walls(glm::vec3 size, glm::vec2 tile, int segmentsZ, int faces) {
  Mesh mesh;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x(size.x, 0, 0), y(0, size.y, 0), z(0, 0, size.z);
  const float up = size.y / tile.y;
  if (faces & kWallEnds) {
    mesh.AddGrid({-h.x, -h.y, -h.z}, x, y, 1, 1, {0, 0, -1}, {0, 0}, {size.x / tile.x, up});
    mesh.AddGrid({h.x, -h.y, h.z}, -x, y, 1, 1, {0, 0, 1}, {0, 0}, {size.x / tile.x, up});
  }
  if (faces & kWallSides) {
    mesh.AddGrid({h.x, -h.y, -h.z}, z, y, segmentsZ, 1, {1, 0, 0}, {0, 0}, {size.z / tile.x, up});
    mesh.AddGrid({-h.x, -h.y, h.z}, -z, y, segmentsZ, 1, {-1, 0, 0}, {0, 0}, {size.z / tile.x, up});
  }
  return mesh;
}

Mesh Frustum(float bottomRadius, float topRadius, float height, int sides, bool caps) {
  Mesh mesh = *Mesh::Frustum(bottomRadius, topRadius, height, sides, false);
  if (!caps) return mesh;
  // Caps as plain polygons: a fan from the rim's first corner needs two triangles fewer
  // than one from a centre point.
  sides = std::max(3, sides);
  const float h = height * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    const float r = side < 0 ? bottomRadius : topRadius;
    // A cone's tip has no area to close.
    if (r <= 0.0f) continue;
    const glm::vec3 n(0, side, 0);
    // The caps get rim vertices of their own with a straight up or down normal; sharing those of
    // the wall would round off the shading at the edge.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int k = 0; k < sides; ++k) {
      const float a = static_cast<float>(k) / sides * glm::two_pi<float>();
      const glm::vec2 c(std::cos(a), std::sin(a));
      mesh.vertices.push_back({glm::vec3(c.x * r, side * h, c.y * r), n, c * 0.5f + 0.5f});
    }
    // Both caps list their corners in the same order, so the normal passed along is what tells the
    // top from the bottom.
    for (int k = 1; k + 1 < sides; ++k) mesh.AddTriangle(first, first + k, first + k + 1, n);
  }
  return mesh;
}

// The axle lies along x. Frustum stands along y, so a 90 degree turn about z lays it down before
// the rim and spoke are added at both ends.
engine::Mesh Wheel(float radius, float width, Colour tyre, Colour rim) {
  // A flat polygon across the axle at x, seen only from the side it faces.
  auto disc = [](int sides, float r, float x, float facing) {
    engine::Mesh m;
    const glm::vec3 n(facing, 0, 0);
    for (int k = 0; k < sides; ++k) {
      const float a = static_cast<float>(k) / sides * glm::two_pi<float>();
      m.vertices.push_back({{x, std::cos(a) * r, std::sin(a) * r}, n, {0, 0}});
    }
    for (int k = 1; k + 1 < sides; ++k)
      m.AddTriangle(0, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(k + 1), n);
    return m;
  };
  MeshBuilder b;
  b.Add(Frustum(radius, radius, width, 8), Place({}, {0, 0, 90}), tyre);
  // The rim and its spoke stand a little proud of the outer faces, so they never flicker.
  const float face = width * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    b.Add(disc(6, radius * 0.62f, side * (face + 0.01f), side), Place({}), rim);
    engine::Mesh spoke;
    const glm::vec3 n(side, 0, 0);
    // The rim's first corner points along y, as the spoke does, so the bar's ends at 0.55 of the
    // radius stay short of that corner at 0.62.
    const float x = side * (face + 0.02f), h = radius * 0.55f, t = 0.04f;
    spoke.vertices = {{{x, -h, -t}, n, {0, 0}},
                      {{x, h, -t}, n, {0, 0}},
                      {{x, h, t}, n, {0, 0}},
                      {{x, -h, t}, n, {0, 0}}};
    spoke.AddTriangle(0, 1, 2, n);
    spoke.AddTriangle(0, 2, 3, n);
    b.Add(spoke, Place({}), Shade(rim, 0.6f));
  }
  return *b.Finish();
}

// A box in place of the round tyre. Its side of 1.8 radii is slightly less than the diameter,
// while its corners reach about 1.27 radii.
engine::Mesh FarWheel(float radius, float width, Colour tyre) {
  MeshBuilder b;
  b.Add(Box({width, radius * 1.8f, radius * 1.8f}), Place({}), tyre);
  return *b.Finish();
}

// Both meshes are shared pointers, so many wheels can use one pair. They must have been coloured
// through the palette, since the tyre is drawn with PaletteMaterial; farDistance is set to 80 for
// the simpler mesh.
engine::MeshRenderer* AddTyre(engine::GameObject* wheelObject, engine::MeshPtr wheel,
                              engine::MeshPtr farWheel) {
  constexpr float kFarWheelDistance = 80.0f;
  auto* tyre = AddMeshChild(wheelObject, "Tyre", std::move(wheel), PaletteMaterial())
                   ->GetComponent<engine::MeshRenderer>();
  tyre->farMesh = std::move(farWheel);
  tyre->farDistance = kFarWheelDistance;
  return tyre;
}

namespace {

// Rings of a unit sphere from `from` (an elevation in radians: -pi/2 is the bottom pole, 0
// the equator) up to the top pole, `rings` bands of `sides` quads; a band ending in a pole
// keeps only the triangles that are not degenerate there.
Mesh SphereRings(float from, int rings, int sides) {
  Mesh mesh;
  for (int j = 0; j <= rings; ++j) {
    const float elevation = from + (glm::half_pi<float>() - from) * static_cast<float>(j) / rings;
    // Runs to sides inclusive: the last column repeats the first one's positions with u = 1,
    // otherwise the texture would run backwards across the seam. Each row therefore holds sides +
    // 1 vertices, which the index arithmetic below depends on.
    for (int k = 0; k <= sides; ++k) {
      const float a = glm::two_pi<float>() * static_cast<float>(k) / sides;
      const glm::vec3 p(std::cos(elevation) * std::cos(a), std::sin(elevation),
                        std::cos(elevation) * std::sin(a));
      mesh.vertices.push_back(
          {p, p, {static_cast<float>(k) / sides, static_cast<float>(j) / rings}});
    }
  }
  const bool bottomPole = from <= -glm::half_pi<float>();
  auto at = [&](int j, int k) { return static_cast<std::uint32_t>(j * (sides + 1) + k); };
  for (int j = 0; j < rings; ++j)
    for (int k = 0; k < sides; ++k) {
      // The sum of two opposite corners points away from the centre, which is enough to tell the
      // outside of the quad.
      const glm::vec3 out =
          mesh.vertices[at(j, k)].position + mesh.vertices[at(j + 1, k + 1)].position;
      // At a pole all vertices of the row coincide, so of each quad only the triangle with two
      // corners on the other row has area. Two rings of three sides thus give 6 triangles instead
      // of 12.
      if (j > 0 || !bottomPole) mesh.AddTriangle(at(j, k), at(j, k + 1), at(j + 1, k + 1), out);
      if (j < rings - 1) mesh.AddTriangle(at(j, k), at(j + 1, k + 1), at(j + 1, k), out);
    }
  return mesh;
}

}  // namespace

// Two rings are the least that work: a single band would touch both poles and lose both triangles
// of every quad.
Mesh Sphere(int rings, int sides) {
  return SphereRings(-glm::half_pi<float>(), std::max(2, rings), std::max(3, sides));
}

// The upper half only, open underneath, so it should stand on something. A single ring is allowed
// here and gives a pyramid.
Mesh Dome(int rings, int sides) {
  return SphereRings(0.0f, std::max(1, rings), std::max(3, sides));
}

// Every triangle gets its own three vertices and one flat normal, which gives the facets. One
// random number is drawn per point, so equal generator states give equal rocks; 4 rings of 6 sides
// take 2 + 3 x 6 = 20 draws. Keep lumpiness below 1, or a radius can reach 0 or turn negative.
Mesh Rock(std::mt19937& rng, int rings, int sides, float lumpiness) {
  rings = std::max(2, rings);
  sides = std::max(3, sides);
  // Points on a jittered sphere; the seam column is shared so the ball stays closed.
  std::vector<glm::vec3> points;
  for (int j = 0; j <= rings; ++j) {
    const float polar = glm::pi<float>() * static_cast<float>(j) / rings;
    const int columns = (j == 0 || j == rings) ? 1 : sides;
    for (int k = 0; k < columns; ++k) {
      // Odd rows are turned by half a column, 30 degrees with 6 sides, so the facets interlock
      // rather than line up in a grid.
      const float a = glm::two_pi<float>() * (static_cast<float>(k) + 0.5f * (j % 2)) / sides;
      const float r = 1.0f + RandRange(rng, -lumpiness, lumpiness);
      points.push_back(r * glm::vec3(std::sin(polar) * std::cos(a), -std::cos(polar),
                                     std::sin(polar) * std::sin(a)));
    }
  }
  // Points are stored as the bottom pole, the rows upwards, then the top pole. The column wraps,
  // so k = sides leads back to column 0 and closes the ball.
  auto at = [&](int j, int k) -> const glm::vec3& {
    if (j == 0) return points[0];
    if (j == rings) return points.back();
    return points[1 + (j - 1) * sides + ((k % sides) + sides) % sides];
  };
  Mesh mesh;
  auto face = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // The sum of the corners points away from the centre, which lies inside the rock, so a normal
    // against it is turned round.
    if (glm::dot(n, a + b + c) < 0.0f) n = -n;
    n = glm::normalize(n);
    const auto i = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c}) mesh.vertices.push_back({p, n, {0.5f, 0.5f}});
    mesh.AddTriangle(i, i + 1, i + 2, n);
  };
  for (int j = 0; j < rings; ++j)
    for (int k = 0; k < sides; ++k) {
      if (j == 0) {
        face(at(0, 0), at(1, k), at(1, k + 1));
      } else if (j == rings - 1) {
        face(at(j, k), at(j, k + 1), at(rings, 0));
      } else {
        face(at(j, k), at(j, k + 1), at(j + 1, k));
        face(at(j, k + 1), at(j + 1, k + 1), at(j + 1, k));
      }
    }
  return mesh;
}

// Cuts the ellipse into slices along z, each line across having a left and a right point. The
// picture covers the whole ellipse once. Both radii must be above 0, as they are divided by.
Mesh FlatEllipse(float rx, float rz, float step) {
  Mesh mesh;
  // step is the wanted slice length: rz 4 with step 1 gives 8 slices. The floor of 0.1 keeps a
  // zero step from dividing by 0, and fewer than 2 slices would have no width anywhere.
  const int slices = std::max(2, static_cast<int>(std::ceil(2.0f * rz / std::max(step, 0.1f))));
  const glm::vec3 up(0, 1, 0);
  for (int j = 0; j <= slices; ++j) {
    const float z = -rz + 2.0f * rz * j / slices;
    // Rounding can push the value at the tips just below 0, where the root would give NaN.
    const float w = rx * std::sqrt(std::max(0.0f, 1.0f - (z / rz) * (z / rz)));
    for (float x : {-w, w})
      mesh.vertices.push_back({{x, 0, z}, up, {x / (2 * rx) + 0.5f, z / (2 * rz) + 0.5f}});
  }
  for (int j = 0; j < slices; ++j) {
    const auto i = static_cast<std::uint32_t>(j * 2);
    mesh.AddTriangle(i, i + 1, i + 3, up);
    mesh.AddTriangle(i, i + 3, i + 2, up);
  }
  return mesh;
}

// A sheet whose height goes evenly from y0 at x0 to y1 at x1, centred on z. Texture coordinates
// come from x and z themselves, so strips side by side with the same tile continue each other's
// picture.
Mesh Strip(float x0, float x1, float y0, float y1, float length, int segmentsX, int segmentsZ,
           glm::vec2 tile) {
  Mesh mesh;
  segmentsX = std::max(1, segmentsX);
  segmentsZ = std::max(1, segmentsZ);
  const glm::vec3 across(x1 - x0, y1 - y0, 0.0f);
  // Up, tilted against the slope across.
  glm::vec3 normal = glm::normalize(glm::vec3(-(y1 - y0), std::fabs(x1 - x0), 0.0f));
  if (x1 < x0) normal.x = -normal.x;
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int j = 0; j <= segmentsZ; ++j)
    for (int i = 0; i <= segmentsX; ++i) {
      const glm::vec3 p = glm::vec3(x0, y0, -length * 0.5f) +
                          across * (static_cast<float>(i) / segmentsX) +
                          glm::vec3(0, 0, length * static_cast<float>(j) / segmentsZ);
      mesh.vertices.push_back({p, normal, glm::vec2(p.x, p.z) / tile});
    }
  auto at = [&](int i, int j) {
    return base + static_cast<std::uint32_t>(j * (segmentsX + 1) + i);
  };
  for (int j = 0; j < segmentsZ; ++j)
    for (int i = 0; i < segmentsX; ++i) {
      mesh.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), normal);
      mesh.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), normal);
    }
  return mesh;
}

// Gives all vertices one texture coordinate, the pixel of that colour, and drops the part's own.
// The finished mesh needs a material that uses the palette texture.
void MeshBuilder::Add(const Mesh& part, const glm::mat4& place, Colour colour) {
  const glm::vec2 uv = PaletteUv(colour);
  Append(part, place, &uv, glm::vec2(0.0f));
}

// Keeps the part's texture coordinates and shifts them, so copies of one part can show different
// places of a picture.
void MeshBuilder::AddTextured(const Mesh& part, const glm::mat4& place, glm::vec2 uvOffset) {
  Append(part, place, nullptr, uvOffset);
}

void MeshBuilder::Append(const Mesh& part, const glm::mat4& place, const glm::vec2* uv,
                         glm::vec2 uvOffset) {
  const glm::mat3 linear(place);
  // The inverse transpose keeps normals at right angles to their surface under uneven scale: with
  // scale (2, 1, 1), a normal along (1, 1, 0) must become (0.5, 1, 0), not (2, 1, 0). A scale of 0
  // on an axis has no inverse.
  const glm::mat3 normals = glm::transpose(glm::inverse(linear));
  // A negative scale on one axis turns triangles inside out; swapping two corners of each below
  // turns them back.
  const bool mirrored = glm::determinant(linear) < 0.0f;
  // The part's indices count from 0, so they move up by the number of vertices already present.
  // This must be read before the new ones are added.
  const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (const Vertex& v : part.vertices) {
    Vertex out;
    out.position = glm::vec3(place * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normals * v.normal;
    out.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
    out.uv = uv ? *uv : v.uv + uvOffset;
    mesh_.vertices.push_back(out);
  }
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    const std::uint32_t a = base + part.indices[i];
    const std::uint32_t b = base + part.indices[i + 1];
    const std::uint32_t c = base + part.indices[i + 2];
    mesh_.indices.insert(mesh_.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
  }
}

// Moves the collected mesh out and leaves an empty one, so the builder can start on the next mesh
// without touching the one returned.
engine::MeshPtr MeshBuilder::Finish() {
  auto mesh = std::make_shared<Mesh>(std::move(mesh_));
  mesh_ = Mesh();
  mesh->MarkChanged();
  return mesh;
}

namespace {

constexpr int kPaletteSize = 128;

// Maps a packed colour to its cell number; cells are given out row by row in the order colours are
// first asked for.
struct Palette {
  engine::TexturePtr texture;
  std::unordered_map<std::uint32_t, int> cells;
};

// Built on first use, so it is ready even when called while other static objects are being set up.
// Cells not yet given out stay magenta, which makes a wrong texture coordinate easy to spot.
Palette& SharedPalette() {
  static Palette palette = [] {
    Palette p;
    p.texture =
        std::make_shared<engine::Texture>(kPaletteSize, kPaletteSize, Colour(255, 0, 255, 255));
    p.texture->name = "palette";
    p.texture->repeat = false;
    p.texture->smooth = false;  // exact colours at any distance: no filtering, no mipmaps
    return p;
  }();
  return palette;
}

}  // namespace

// Asking for a new colour also writes its pixel and marks the texture changed. Channels are
// rounded to steps of 4 first: 101 becomes 100, 102 becomes 104, and 254 would become 256 and is
// held at 255. Alpha is not rounded.
glm::vec2 PaletteUv(Colour colour) {
  Palette& p = SharedPalette();
  // Shades closer than 4 steps share a cell, so randomly varied props do not fill the palette.
  for (int k = 0; k < 3; ++k)
    colour[k] = static_cast<std::uint8_t>(std::min(255, (colour[k] + 2) / 4 * 4));
  const std::uint32_t key =
      colour.r | (colour.g << 8) | (colour.b << 16) | (static_cast<std::uint32_t>(colour.a) << 24);
  auto it = p.cells.find(key);
  int cell = 0;
  if (it != p.cells.end()) {
    cell = it->second;
  } else {
    // A full palette reuses its last cell rather than overflowing.
    cell = std::min(static_cast<int>(p.cells.size()), kPaletteSize * kPaletteSize - 1);
    p.cells.emplace(key, cell);
    p.texture->SetPixel(cell % kPaletteSize, cell / kPaletteSize, colour);
    p.texture->MarkChanged();
  }
  // The added half aims at the middle of the pixel, away from its neighbours. Cell 130 is column 2
  // of row 1, so x is 2.5 / 128 and v is 1 - 1.5 / 128.
  const float x = (static_cast<float>(cell % kPaletteSize) + 0.5f) / kPaletteSize;
  const float row = (static_cast<float>(cell / kPaletteSize) + 0.5f) / kPaletteSize;
  // Mesh v runs up the picture while rows count down from the top.
  return {x, 1.0f - row};
}

// One material for all callers, so changing it changes everything drawn with it. It holds the live
// palette texture, so colours added later show up too.
engine::MaterialPtr PaletteMaterial() {
  static const engine::MaterialPtr material =
      TexturedMaterial("palette", SharedPalette().texture, false);
  return material;
}

// Uses the same palette texture as PaletteMaterial but without lighting, so a mesh can switch
// between the two without new texture coordinates.
engine::MaterialPtr GlowMaterial() {
  static const engine::MaterialPtr material =
      TexturedMaterial("glow", SharedPalette().texture, true);
  return material;
}

Painter::Painter(int width, int height, glm::vec4 fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

// Columns wrap round while rows do not: at width 64, x = -1 reads column 63, and a row outside the
// picture reads as transparent black. Set follows the same rule, so shapes crossing the left or
// right edge tile sideways.
glm::vec4 Painter::Get(int x, int y) const {
  if (y < 0 || y >= height_ || width_ == 0) return glm::vec4(0.0f);
  x = ((x % width_) + width_) % width_;
  return pixels_[static_cast<size_t>(y * width_ + x)];
}

void Painter::Set(int x, int y, glm::vec4 colour) {
  if (y < 0 || y >= height_ || width_ == 0) return;
  x = ((x % width_) + width_) % width_;
  pixels_[static_cast<size_t>(y * width_ + x)] = colour;
}

// Alpha builds up towards 1: half cover over 0.5 gives 0.75. Colour is mixed by the new cover
// alone, so the fill's colour shows through at soft edges even where its alpha is 0.
void Painter::Blend(int x, int y, glm::vec4 colour, float coverage) {
  const float a = glm::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  const glm::vec4 under = Get(x, y);
  Set(x, y,
      glm::vec4(glm::mix(glm::vec3(under), glm::vec3(colour), a), under.a + (1.0f - under.a) * a));
}

// x1 and y1 are excluded. Rows are clipped, but columns are left to wrap, so a rectangle wider
// than the picture blends some columns more than once.
void Painter::FillRect(int x0, int y0, int x1, int y1, glm::vec4 colour) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
    for (int x = x0; x < x1; ++x) Blend(x, y, colour);
}

// The edge fades over soft pixels centred on the radius: radius 10 with soft 2 is solid up to 9,
// half at 10 and gone at 11. The minimum of 0.5 avoids dividing by 0.
void Painter::Disc(float cx, float cy, float radius, glm::vec4 colour, float soft) {
  soft = std::max(soft, 0.5f);
  const int r = static_cast<int>(std::ceil(radius + soft));
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f - cx, y + 0.5f - cy));
      Blend(x, y, colour, glm::clamp((radius + soft * 0.5f - d) / soft, 0.0f, 1.0f));
    }
}

// Accepts corners in either turning order. Each pixel is tested at 4 x 4 points and the share
// inside becomes its cover, so 8 hits blend at half strength.
void Painter::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::fabs(area) < 1e-6f) return;
  // Inside when every edge sees the point on the same side as the third corner.
  auto inside = [&](glm::vec2 p) {
    const float e0 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float e1 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float e2 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    return area > 0 ? e0 >= 0 && e1 >= 0 && e2 >= 0 : e0 <= 0 && e1 <= 0 && e2 <= 0;
  };
  const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
  for (int y = static_cast<int>(std::floor(lo.y)); y <= static_cast<int>(std::floor(hi.y)); ++y)
    for (int x = static_cast<int>(std::floor(lo.x)); x <= static_cast<int>(std::floor(hi.x)); ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += inside({x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f}) ? 1 : 0;
      if (hits > 0) Blend(x, y, colour, hits / 16.0f);
    }
}

namespace {

// 5 x 7 block letters, one row a byte, the leftmost column in bit 4.
using Glyph = std::array<std::uint8_t, 7>;

// Knows capitals, digits and three signs; other characters, lower case and space among them, give
// null. The table is never changed, so the pointer stays valid.
const Glyph* FindGlyph(char c) {
  static const std::unordered_map<char, Glyph> glyphs = {
      {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
      {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
      {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
      {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
      {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
      {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
      {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
      {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
      {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
      {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
      {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
      {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
      {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
      {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
      {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
      {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
      {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
      {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
      {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
      {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
      {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
      {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
      {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
      {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
      {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
      {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
      {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
      {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
      {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
      {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
      {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
      {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
      {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
      {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
      {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
      {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
      {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
      {'/', {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}},
      {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
  };
  auto it = glyphs.find(c);
  return it == glyphs.end() ? nullptr : &it->second;
}

}  // namespace

// A character takes 5 columns plus 1 of gap, and the last gap is not counted: two characters at
// scale 2 are (12 - 1) x 2 = 22 pixels wide.
int Painter::TextWidth(const std::string& text, int scale) {
  return text.empty() ? 0 : (static_cast<int>(text.size()) * 6 - 1) * scale;
}

// x and y are the top left corner. The position comes from the character's index, so one without a
// glyph still leaves its space.
void Painter::Text(const std::string& text, int x, int y, int scale, glm::vec4 colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = FindGlyph(text[i]);
    if (!glyph) continue;
    const int left = x + static_cast<int>(i) * 6 * scale;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if ((*glyph)[row] & (0x10 >> col))
          FillRect(left + col * scale, y + row * scale, left + (col + 1) * scale,
                   y + (row + 1) * scale, colour);
  }
}

// Adding 0.5 before the cut to a byte rounds to nearest: 0.5 becomes 128, and 1 stays 255. The
// painter is not changed, so it can be painted on and finished again.
engine::TexturePtr Painter::Finish(const std::string& name, bool repeat, bool smooth) const {
  auto texture = std::make_shared<engine::Texture>(width_, height_);
  std::vector<std::uint8_t>& out = texture->mutablePixels();
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const glm::vec4 c = glm::clamp(pixels_[i], 0.0f, 1.0f) * 255.0f + 0.5f;
    for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<std::uint8_t>(c[k]);
  }
  texture->name = name;
  texture->repeat = repeat;
  texture->smooth = smooth;
  return texture;
}

glm::vec4 ToVec(Colour c) {
  return glm::vec4(c) / 255.0f;
}

namespace {

// A hash of the grid point and seed, from 0 to 1 inclusive. Unsigned arithmetic wraps by
// definition, so negative coordinates and large products are fine and the result repeats exactly.
float Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

}  // namespace

// Blends the four grid values around the point, with weights that flatten out at the grid points
// so no creases show there. The grid wraps at period: with 8, x = 7.5 lies between points 7 and 0,
// so the pattern tiles. A period of 0 turns wrapping off.
float Noise(float x, float y, glm::ivec2 period, std::uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
  auto wrap = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
  const int x0 = wrap(static_cast<int>(fx), period.x),
            x1 = wrap(static_cast<int>(fx) + 1, period.x);
  const int y0 = wrap(static_cast<int>(fy), period.y),
            y1 = wrap(static_cast<int>(fy) + 1, period.y);
  const float a = glm::mix(Lattice(x0, y0, seed), Lattice(x1, y0, seed), sx);
  const float b = glm::mix(Lattice(x0, y1, seed), Lattice(x1, y1, seed), sx);
  return glm::mix(a, b, sy);
}

// Each octave doubles the frequency and halves the weight. The period doubles along with it, or
// the sum would no longer tile. Dividing by the total, 0.875 for three octaves, keeps the result
// within 0 to 1; octaves must be at least 1.
float Fbm(float x, float y, glm::ivec2 period, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, period, seed + static_cast<std::uint32_t>(o) * 7919u) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    period *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

// Sets only the local position, leaving rotation and scale to the caller through the returned
// object. A null parent is allowed.
engine::GameObject* AddMeshChild(engine::GameObject* parent, const std::string& name,
                                 engine::MeshPtr mesh, engine::MaterialPtr material,
                                 glm::vec3 localPosition) {
  engine::GameObject* object =
      engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  object->transform().localPosition = localPosition;
  object->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

// Makes a new material on every call; callers that want to share one must keep it, as
// PaletteMaterial does.
engine::MaterialPtr TexturedMaterial(const std::string& name, engine::TexturePtr texture,
                                     bool unlit) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->mainTexture = std::move(texture);
  material->unlit = unlit;
  return material;
}

}  // namespace game
