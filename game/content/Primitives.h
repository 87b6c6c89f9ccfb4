// Building blocks of the race's look: shapes made in code, a mesh builder that merges many
// placed shapes into one mesh (one draw call for a whole road piece's decoration), the shared
// palette of flat colours such merged meshes are painted with, a painter for procedural
// textures, and helpers for mesh children. Everything random here is drawn from a caller's
// seeded std::mt19937, never from the race's generator, so scenery never shifts race logic.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

using Colour = glm::u8vec4;

constexpr Colour Rgb(int r, int g, int b) {
  return Colour(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b), 255);
}
// The colour scaled by f (clamped), for shading variants of one hue.
Colour Shade(Colour c, float f);

// Uniform draws that give the same values with every standard library.
float RandRange(std::mt19937& rng, float lo, float hi);  // [lo, hi]
int RandInt(std::mt19937& rng, int lo, int hi);          // [lo, hi)
bool Chance(std::mt19937& rng, float p);

// Translation * rotation (Euler degrees, the engine's order) * scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f),
                glm::vec3 scale = glm::vec3(1.0f));

// Shapes, centred on the origin. Texture coordinates as the engine's builders give them
// unless said otherwise.
engine::Mesh Box(glm::vec3 size, int segmentsZ = 1);
// The upright faces of a box (no top or bottom), repeating a texture every tile.x units
// across and tile.y units up: building facades. Ends face -z and +z, sides -x and +x.
enum WallFaces { kWallEnds = 1, kWallSides = 2, kAllWalls = 3 };
engine::Mesh Walls(glm::vec3 size, glm::vec2 tile, int segmentsZ = 1, int faces = kAllWalls);
// Upright cone or truncated cone (axis y); a top radius of 0 makes a cone. Without caps the
// ends stay open (trunks standing on the ground, hidden in a crown).
engine::Mesh Frustum(float bottomRadius, float topRadius, float height, int sides,
                     bool caps = true);
// A wheel on its side, its axle along x, in palette colours: an eight-sided tyre, the rim a
// plate on each face and a spoke across it, so the turning shows; every face is seen from
// outside only. A race shows a wheel a few dozen pixels high at most, and every triangle
// costs.
engine::Mesh Wheel(float radius, float width, Colour tyre, Colour rim);
// What stands in for a wheel from afar: a block in the tyre's colour, as a wheel out there is
// a few pixels across.
engine::Mesh FarWheel(float radius, float width, Colour tyre);
// The "Tyre" child of a wheel object, drawing `wheel` near and `farWheel` from 80 units on.
engine::MeshRenderer* AddTyre(engine::GameObject* wheelObject, engine::MeshPtr wheel,
                              engine::MeshPtr farWheel);
// Sphere of radius 1.
engine::Mesh Sphere(int rings, int sides);
// The upper half of a sphere of radius 1, its open rim on y 0 and `rings` bands from the rim
// to the top: mounds sunk into the ground (hills, dunes, snow banks).
engine::Mesh Dome(int rings, int sides);
// A lumpy, flat-shaded ball of radius about 1: rocks, boulders, snow heaps.
engine::Mesh Rock(std::mt19937& rng, int rings = 4, int sides = 7, float lumpiness = 0.25f);
// Flat ellipse facing up with radii rx across and rz along z, cut into slices about `step`
// units long along z so that it bends with the road (lakes, ice).
engine::Mesh FlatEllipse(float rx, float rz, float step);
// Ground strip facing up, from x0 to x1 across and along z over length (centred on z 0),
// split into segmentsX by segmentsZ cells; its height goes linearly from y0 at x0 to y1 at
// x1. Texture coordinates are the position (x, z) divided by tile, so neighbouring strips
// and pieces join seamlessly.
engine::Mesh Strip(float x0, float x1, float y0, float y1, float length, int segmentsX,
                   int segmentsZ, glm::vec2 tile);

// Merges placed shapes into one mesh.
class MeshBuilder {
 public:
  // Every vertex of the part takes the palette colour.
  void Add(const engine::Mesh& part, const glm::mat4& place, Colour colour);
  // The part keeps its texture coordinates, shifted by uvOffset.
  void AddTextured(const engine::Mesh& part, const glm::mat4& place,
                   glm::vec2 uvOffset = glm::vec2(0.0f));
  bool empty() const { return mesh_.vertices.empty(); }
  // Hands the merged mesh over and leaves the builder empty.
  engine::MeshPtr Finish();

 private:
  void Append(const engine::Mesh& part, const glm::mat4& place, const glm::vec2* uv,
              glm::vec2 uvOffset);
  engine::Mesh mesh_;
};

// The shared palette: one small picture of flat colours (128 x 128, channels rounded to steps
// of 4), sampled without filtering, so meshes built with MeshBuilder::Add in any colours draw
// with one material.
glm::vec2 PaletteUv(Colour colour);
engine::MaterialPtr PaletteMaterial();  // lit
engine::MaterialPtr GlowMaterial();     // unlit: lamp heads, lit signs, neon

// A texture painted in floating point, then stored as RGBA8. Horizontal coordinates wrap
// around, so pictures made to repeat sideways (the sky) stay seamless.
class Painter {
 public:
  Painter(int width, int height, glm::vec4 fill);
  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec4 Get(int x, int y) const;
  void Set(int x, int y, glm::vec4 colour);
  // Alpha-blends colour (its alpha times coverage) over the pixel.
  void Blend(int x, int y, glm::vec4 colour, float coverage = 1.0f);
  void FillRect(int x0, int y0, int x1, int y1, glm::vec4 colour);  // x1, y1 excluded
  // A disc with an edge that fades over `soft` pixels.
  void Disc(float cx, float cy, float radius, glm::vec4 colour, float soft = 1.0f);
  // A filled triangle (corners in pixel coordinates, either winding), its edges smoothed by
  // sampling each pixel 4 x 4 times.
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour);
  // Capital letters, digits and a few signs in a 5 x 7 block font, each cell `scale` pixels.
  void Text(const std::string& text, int x, int y, int scale, glm::vec4 colour);
  static int TextWidth(const std::string& text, int scale);
  engine::TexturePtr Finish(const std::string& name, bool repeat = true, bool smooth = true) const;

 private:
  int width_, height_;
  std::vector<glm::vec4> pixels_;
};

glm::vec4 ToVec(Colour c);
// Value noise in 0..1 on a lattice of unit cells; it repeats every period.x cells along x and
// period.y along y (0: no repeat), so textures can tile.
float Noise(float x, float y, glm::ivec2 period, std::uint32_t seed);
// Fractal sum of noise octaves, in 0..1; each octave doubles the frequency (and the period).
float Fbm(float x, float y, glm::ivec2 period, int octaves, std::uint32_t seed);

// A child object drawing mesh with material, at a local position.
engine::GameObject* AddMeshChild(engine::GameObject* parent, const std::string& name,
                                 engine::MeshPtr mesh, engine::MaterialPtr material,
                                 glm::vec3 localPosition = glm::vec3(0.0f));
engine::MaterialPtr TexturedMaterial(const std::string& name, engine::TexturePtr texture,
                                     bool unlit = false);

}  // namespace game
