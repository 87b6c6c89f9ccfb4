/*
 * Builds the race and showroom cars from code. A table holds one spec per model (side outline,
 * cabin, wheels, lamps, colours), and Meshes turns an entry into meshes and paint pictures on
 * first use, then keeps them for the run. BuildCar and BuildShowroomCar assemble game objects
 * around those shared parts and wire them to the components that drive or dress the car. The nose
 * points to +z, the ground is y = 0, and outline points are (z, y), so the .x of such a pair is a
 * z. Car, paint and tyre numbers start at 1, and the templates bring car numbers into range before
 * Meshes uses them as an index.
 */
#include "game/content/cars/CarTemplates.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/actors/Blades.h"
#include "game/actors/Player.h"
#include "game/actors/Siren.h"
#include "game/content/Effects.h"
#include "game/content/Primitives.h"
#include "game/content/SoundClips.h"
#include "game/garage/CarSelector.h"
#include "game/garage/VehicleTexture.h"
#include "game/garage/VehicleTextureLinks.h"

namespace game {

using namespace engine;

using engine::GameObject;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::ParticleSystem;
using engine::TexturePtr;
using engine::Transform;

namespace {

// ---------------------------------------------------------------------------------------------
// Shapes

// A solid of a convex side outline ((z, y) points in order around it) between x = -width/2
// and x = +width/2. Texture v runs up with the height of the outline, u across the width; the
// flat sides take the picture's left edge.
Mesh Slab(const std::vector<glm::vec2>& outline, float width) {
  // The rim becomes one quad per outline edge and each flat side a fan of triangles. Fan and
  // centre test both rely on the outline being convex; it may run in either direction.
  Mesh mesh;
  const size_t n = outline.size();
  // Fewer than three points enclose no area, so the result is an empty mesh.
  if (n < 3) return mesh;
  glm::vec2 centre(0.0f);
  float yMin = outline[0].y, yMax = outline[0].y;
  for (glm::vec2 p : outline) {
    centre += p;
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  centre /= static_cast<float>(n);
  // The floor on the span keeps v finite when all the points share one height.
  const float span = std::max(yMax - yMin, 1e-4f);
  const auto v = [&](glm::vec2 p) { return (p.y - yMin) / span; };
  const float h = width * 0.5f;
  auto& vs = mesh.vertices;

  // Each edge gets four vertices of its own, because neighbouring edges need different normals at
  // the corner they share.
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % n];
    const glm::vec2 d = b - a;
    // Two equal neighbouring points would give a zero normal, which cannot be normalized.
    if (glm::length(d) < 1e-5f) continue;
    // The perpendicular of the edge is flipped if it points towards the centre. For the
    // hatchback's floor, (-1.85, 0.22) to (1.7, 0.22), d is (3.55, 0) and out is (0, -3.55); the
    // edge lies below the centre, so it stays and the normal becomes (0, -1, 0).
    glm::vec2 out(d.y, -d.x);
    if (glm::dot(out, (a + b) * 0.5f - centre) < 0.0f) out = -out;
    const glm::vec3 normal = glm::normalize(glm::vec3(0.0f, out.y, out.x));
    const auto base = static_cast<std::uint32_t>(vs.size());
    vs.push_back({{-h, a.y, a.x}, normal, {0.0f, v(a)}});
    vs.push_back({{h, a.y, a.x}, normal, {1.0f, v(a)}});
    vs.push_back({{h, b.y, b.x}, normal, {1.0f, v(b)}});
    vs.push_back({{-h, b.y, b.x}, normal, {0.0f, v(b)}});
    mesh.AddTriangle(base, base + 1, base + 2, normal);
    mesh.AddTriangle(base, base + 2, base + 3, normal);
  }
  // A fan from the first point closes each side: seven points give five triangles. Both sides use
  // the same index order and differ only in the normal handed to AddTriangle.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 normal(side, 0.0f, 0.0f);
    const auto base = static_cast<std::uint32_t>(vs.size());
    for (glm::vec2 p : outline) vs.push_back({{side * h, p.y, p.x}, normal, {0.03f, v(p)}});
    for (size_t i = 1; i + 1 < n; ++i)
      mesh.AddTriangle(base, base + static_cast<std::uint32_t>(i),
                       base + static_cast<std::uint32_t>(i + 1), normal);
  }
  return mesh;
}

// Paint coordinates for every painted part of a car, so one picture reads the same on all of
// them: v is the height between the sills and the waist (1 above), u the place across the
// width; faces turned to the sides take the picture's left edge.
void PaintCoordinates(Mesh& mesh, float width, float sill, float waist) {
  // The guard keeps the division finite for a body without height.
  const float span = std::max(waist - sill, 1e-4f);
  for (engine::Vertex& v : mesh.vertices) {
    // With the hatchback's sill at 0.22 and waist at 0.95, a vertex at y = 0.439 gets v = 0.3, the
    // upper limit of the lower panels in PaintTexture. Its spoiler at about 1.5 clamps to 1.
    v.uv.y = std::clamp((v.position.y - sill) / span, 0.0f, 1.0f);
    // A normal with more than 0.7 along x counts as a side face. At u = 0.03 it stays clear of
    // both stripe patterns, which begin at 0.36 and 0.43.
    v.uv.x =
        std::abs(v.normal.x) > 0.7f ? 0.03f : std::clamp(v.position.x / width + 0.5f, 0.0f, 1.0f);
  }
  // The vertices were edited in place on a finished mesh, so the mesh has to be told, after the
  // last edit.
  mesh.MarkChanged();
}

// An upright cylinder laid on its side, its axis along x.
Mesh Axle(float radius, float length, int sides) {
  // The quarter turn is baked into the vertices, so callers can still give the result a rotation
  // of its own, as the exhausts do to point it along z.
  Mesh m = *Mesh::Cylinder(radius, length, sides);
  MeshBuilder b;
  b.AddTextured(m, Place({0, 0, 0}, {0, 0, 90}));
  return *b.Finish();
}

// ---------------------------------------------------------------------------------------------
// The eight cars

enum class Accent { None, TwinStripes, CentreStripe };

// A greenhouse: glass between the body and the roof, framed by painted pillars.
struct Cabin {
  // The zero defaults let the open roadster pass {} here; Meshes reads the cabin only when
  // `closed` is set.
  float rearBase = 0, frontBase = 0;  // z where the glass meets the body
  float rearRoof = 0, frontRoof = 0;  // z of the roof's ends
  float base = 0, roof = 0;           // heights
  float width = 0;
};

// The radius also serves as the height of the wheel's centre, so the tyre touches the ground at y
// = 0.
struct WheelSet {
  float radius, width;
  float frontAxle, rearAxle;  // z
  Colour rim;
};

// In head and tail, .x is the z position and .y the height; Meshes swaps them into place when it
// sets the lamps.
struct LampPlaces {
  glm::vec2 head, tail;  // (z, y) of the lamps' centres
  float bumper;          // height of the bumpers and exhausts
};

// Model-specific pieces: painted ones, trim and lamps.
using Extras = void (*)(MeshBuilder& paint, MeshBuilder& trim, MeshBuilder& lamps);

// The table fills this by position, so adding or moving a field means changing all the entries
// with it.
struct CarSpec {
  const char* model;
  Colour paint;
  Colour lowerPaint;  // sills and lower panels
  Accent accent;
  Colour accentPaint;
  float width, length;
  WheelSet wheels;
  // Must be convex for Slab and must not be empty: Meshes reads its first point before looking for
  // the lowest and highest.
  std::vector<glm::vec2> lower;  // side outline of the main body
  bool closed;                   // a roof over the cabin (the roadster has none)
  Cabin cabin;
  LampPlaces lamps;
  // Relative to the body object, since BuildLightBar hangs the bar under it.
  glm::vec3 lightBar;  // where the police roof lights stand
  // Meshes calls this after the common parts and before the builders are finished; null is allowed
  // and adds nothing.
  Extras extras;
};

const Colour kGlass = Rgb(38, 56, 74);
const Colour kTrim = Rgb(34, 34, 38);
const Colour kChrome = Rgb(185, 188, 194);
const Colour kTyre = Rgb(24, 24, 26);
const Colour kHeadLamp = Rgb(255, 248, 215);
const Colour kTailLamp = Rgb(225, 28, 28);
const Colour kSeat = Rgb(58, 40, 32);
const glm::mat4 kHere = glm::mat4(1.0f);

// Painted extras get their texture coordinates later, from PaintCoordinates. This spoiler stands
// above the 0.95 waist, so v clamps to 1 and it takes the plain body paint.
void HatchbackExtras(MeshBuilder& paint, MeshBuilder&, MeshBuilder&) {
  paint.AddTextured(Box({1.5f, 0.05f, 0.3f}), Place({0, 1.5f, -1.8f}, {-12, 0, 0}));
}

// The centre at z = -2.05 with a depth of 0.2 puts the lip's rear edge at -2.15, level with the
// tail of the body.
void CoupeExtras(MeshBuilder& paint, MeshBuilder&, MeshBuilder&) {
  paint.AddTextured(Box({1.6f, 0.05f, 0.2f}), Place({0, 0.88f, -2.05f}));
}

void MuscleCarExtras(MeshBuilder& paint, MeshBuilder& trim, MeshBuilder&) {
  // The scoop is 0.6 of a 2.0 wide car, so its u runs from 0.35 to 0.65 and both of the twin
  // stripes continue across it.
  paint.AddTextured(Box({0.6f, 0.14f, 0.8f}), Place({0, 1.03f, 1.3f}));  // bonnet scoop
  // The scoop ends at z = 1.7 and this plate reaches 1.735, so the dark mouth stands in front of
  // the painted face instead of sharing its plane.
  trim.Add(Box({0.5f, 0.06f, 0.05f}), Place({0, 1.06f, 1.71f}), kTrim);
  paint.AddTextured(Box({1.9f, 0.06f, 0.22f}), Place({0, 1.02f, -2.2f}, {-10, 0, 0}));
}

void PickupExtras(MeshBuilder& paint, MeshBuilder& trim, MeshBuilder&) {
  // Bonnet and cab stand above the waist; the bed behind stays open.
  paint.AddTextured(Slab({{0.95f, 0.9f}, {2.4f, 0.9f}, {2.4f, 1.12f}, {0.95f, 1.18f}}, 2.0f),
                    kHere);
  // Starts at z = 0.95, where the bonnet ends, and both are 1.18 high there, so the tops meet
  // without a step.
  paint.AddTextured(Slab({{-0.35f, 0.9f}, {0.95f, 0.9f}, {0.95f, 1.18f}, {-0.35f, 1.18f}}, 2.0f),
                    kHere);
  // With centres at 0.96 and a thickness of 0.08, the outer faces of the bed walls end at 1.0,
  // flush with the 2.0 wide body.
  for (float x : {-0.96f, 0.96f})
    paint.AddTextured(Box({0.08f, 0.3f, 2.05f}), Place({x, 1.08f, -1.38f}));
  paint.AddTextured(Box({1.84f, 0.3f, 0.08f}), Place({0, 1.08f, -2.36f}));
  paint.AddTextured(Box({1.84f, 0.3f, 0.08f}), Place({0, 1.08f, -0.4f}));
  // The bed floor spans heights 0.94 to 0.96, so its top lies just above the body's top at 0.94
  // and is the surface seen between the walls.
  trim.Add(Box({1.84f, 0.02f, 1.9f}), Place({0, 0.95f, -1.38f}), Rgb(52, 46, 40));
  // Centred at z = 2.41, the plate reaches 2.435, a little ahead of the body's nose at 2.4.
  trim.Add(Box({1.3f, 0.3f, 0.05f}), Place({0, 0.95f, 2.41f}), kChrome);
}

// Uses all three builders: the pod's housings go to the trim, while its lenses go to the lamps and
// so are drawn with the glow material.
void RallyCarExtras(MeshBuilder& paint, MeshBuilder& trim, MeshBuilder& lamps) {
  paint.AddTextured(Box({1.9f, 0.05f, 0.42f}), Place({0, 1.7f, -1.85f}, {-8, 0, 0}));  // wing
  for (float x : {-0.6f, 0.6f})
    trim.Add(Box({0.05f, 0.2f, 0.12f}), Place({x, 1.6f, -1.85f}), kTrim);
  paint.AddTextured(Box({0.4f, 0.1f, 0.45f}), Place({0, 1.6f, -0.45f}));  // roof scoop
  // The rear axle is at -1.3 and the tyre's radius 0.4, so the tyre ends at -1.7; flaps centred at
  // -1.72 hang right behind it.
  for (float x : {-0.72f, 0.72f})                                         // mud flaps
    trim.Add(Box({0.42f, 0.3f, 0.03f}), Place({x, 0.3f, -1.72f}), kTrim);
  for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) {  // lamp pod on the nose
    trim.Add(Box({0.26f, 0.26f, 0.06f}), Place({x, 1.0f, 1.9f}), kTrim);
    // The housing ends at z = 1.93 and the lens at 1.96, so the lens stands 0.03 proud and is not
    // buried in it.
    lamps.Add(Box({0.2f, 0.2f, 0.04f}), Place({x, 1.0f, 1.94f}), kHeadLamp);
  }
}

void SportsCarExtras(MeshBuilder& paint, MeshBuilder& trim, MeshBuilder&) {
  paint.AddTextured(Box({1.85f, 0.05f, 0.36f}), Place({0, 1.1f, -1.95f}, {-6, 0, 0}));
  for (float x : {-0.6f, 0.6f})
    trim.Add(Box({0.06f, 0.3f, 0.12f}), Place({x, 0.94f, -1.95f}), kTrim);
  // Half of the 1.95 width is 0.975, and each plate spans 0.975 to 1.005, so it lies on the
  // outside of the body's flank.
  for (float x : {-0.99f, 0.99f})  // side intakes
    trim.Add(Box({0.03f, 0.2f, 0.6f}), Place({x, 0.55f, -0.7f}), kTrim);
}

// Stands in for the glass, roof and pillars that Meshes leaves out when `closed` is false.
void RoadsterExtras(MeshBuilder& paint, MeshBuilder& trim, MeshBuilder&) {
  // Open top: windscreen, two seats, fairings behind them and a roll bar.
  trim.Add(Slab({{0.45f, 0.8f}, {0.5f, 0.8f}, {0.2f, 1.15f}, {0.15f, 1.15f}}, 1.55f), kHere,
           kGlass);
  paint.AddTextured(Box({1.58f, 0.05f, 0.07f}), Place({0, 1.16f, 0.17f}));
  for (float x : {-0.4f, 0.4f}) {
    trim.Add(Box({0.5f, 0.55f, 0.12f}), Place({x, 1.0f, -0.45f}, {-12, 0, 0}), kSeat);
    // Slab centres its solid on x = 0, so the sideways place of each fairing comes from the
    // matrix.
    paint.AddTextured(Slab({{-1.4f, 0.8f}, {-0.62f, 0.8f}, {-0.75f, 1.0f}, {-1.3f, 0.98f}}, 0.5f),
                      Place({x, 0, 0}));
  }
  for (float x : {-0.75f, 0.75f})
    trim.Add(Box({0.06f, 0.45f, 0.06f}), Place({x, 1.05f, -0.75f}), kChrome);
  // The bar's length of 1.56 is the 1.5 between the posts plus one post's thickness of 0.06, so
  // its ends are flush with their outer sides.
  trim.Add(Box({1.56f, 0.06f, 0.06f}), Place({0, 1.27f, -0.75f}), kChrome);
}

void SupercarExtras(MeshBuilder& paint, MeshBuilder& trim, MeshBuilder&) {
  paint.AddTextured(Box({2.0f, 0.05f, 0.46f}), Place({0, 1.05f, -2.05f}, {-8, 0, 0}));
  for (float x : {-0.7f, 0.7f})
    trim.Add(Box({0.06f, 0.34f, 0.14f}), Place({x, 0.86f, -2.05f}), kTrim);
  // Half of the 2.1 width is 1.05; plates from 1.04 to 1.08 are sunk slightly into the flank and
  // show 0.03 outside it.
  for (float x : {-1.06f, 1.06f})  // side intakes
    trim.Add(Box({0.04f, 0.26f, 0.75f}), Place({x, 0.48f, -0.7f}), kTrim);
  trim.Add(Box({1.7f, 0.12f, 0.3f}), Place({0, 0.2f, -2.2f}), kTrim);  // diffuser
}

// Car n is entry n - 1.
const std::array<CarSpec, kPlayerCarCount>& Specs() {
  // clang-format off
  static const std::array<CarSpec, kPlayerCarCount> specs{{
      {"Hatchback", Rgb(205, 38, 38), Rgb(150, 26, 26), Accent::None, {}, 1.8f, 3.7f,
       {0.34f, 0.24f, 1.2f, -1.2f, Rgb(170, 172, 176)},
       {{-1.85f, 0.22f}, {1.7f, 0.22f}, {1.85f, 0.42f}, {1.8f, 0.78f}, {0.75f, 0.9f},
        {-1.8f, 0.95f}, {-1.85f, 0.6f}},
       true, {-1.78f, 0.72f, -1.7f, -0.15f, 0.88f, 1.5f, 1.6f},
       {{1.82f, 0.62f}, {-1.86f, 0.78f}, 0.32f}, {0.0f, 1.53f, -0.9f}, HatchbackExtras},
      {"Coupe", Rgb(40, 92, 205), Rgb(28, 62, 150), Accent::None, {}, 1.9f, 4.3f,
       {0.36f, 0.26f, 1.4f, -1.4f, Rgb(200, 202, 206)},
       {{-2.15f, 0.24f}, {2.0f, 0.24f}, {2.15f, 0.4f}, {2.1f, 0.68f}, {0.55f, 0.82f},
        {-1.6f, 0.86f}, {-2.15f, 0.75f}, {-2.18f, 0.45f}},
       true, {-1.65f, 0.6f, -0.7f, -0.05f, 0.8f, 1.3f, 1.62f},
       {{2.1f, 0.55f}, {-2.16f, 0.66f}, 0.3f}, {0.0f, 1.33f, -0.38f}, CoupeExtras},
      {"Muscle car", Rgb(236, 118, 18), Rgb(170, 80, 10), Accent::TwinStripes, Rgb(22, 22, 24),
       2.0f, 4.6f,
       {0.4f, 0.3f, 1.5f, -1.5f, Rgb(150, 150, 155)},
       {{-2.3f, 0.28f}, {2.25f, 0.28f}, {2.3f, 0.5f}, {2.3f, 0.9f}, {0.5f, 0.98f},
        {-2.25f, 0.98f}, {-2.3f, 0.6f}},
       true, {-1.3f, 0.45f, -1.05f, -0.1f, 0.95f, 1.45f, 1.66f},
       {{2.31f, 0.72f}, {-2.31f, 0.8f}, 0.36f}, {0.0f, 1.48f, -0.58f}, MuscleCarExtras},
      {"Pickup", Rgb(40, 112, 62), Rgb(28, 80, 44), Accent::None, {}, 2.0f, 4.8f,
       {0.45f, 0.32f, 1.55f, -1.45f, Rgb(120, 122, 126)},
       {{-2.4f, 0.42f}, {2.3f, 0.42f}, {2.4f, 0.6f}, {2.4f, 0.94f}, {-2.4f, 0.94f}},
       true, {-0.3f, 0.9f, -0.25f, 0.45f, 1.16f, 1.85f, 1.75f},
       {{2.41f, 1.0f}, {-2.41f, 1.1f}, 0.5f}, {0.0f, 1.88f, 0.1f}, PickupExtras},
      {"Rally car", Rgb(240, 240, 240), Rgb(30, 70, 190), Accent::CentreStripe, Rgb(30, 70, 190),
       1.9f, 4.0f,
       {0.4f, 0.28f, 1.3f, -1.3f, Rgb(240, 196, 30)},
       {{-2.0f, 0.34f}, {1.85f, 0.34f}, {2.0f, 0.55f}, {1.95f, 0.86f}, {0.7f, 0.98f},
        {-1.95f, 1.02f}, {-2.02f, 0.62f}},
       true, {-1.9f, 0.75f, -1.75f, -0.1f, 0.97f, 1.55f, 1.62f},
       {{1.98f, 0.72f}, {-2.02f, 0.85f}, 0.45f}, {0.0f, 1.58f, -0.6f}, RallyCarExtras},
      {"Sports car", Rgb(246, 202, 28), Rgb(190, 150, 14), Accent::None, {}, 1.95f, 4.4f,
       {0.36f, 0.3f, 1.4f, -1.4f, Rgb(40, 40, 44)},
       {{-2.2f, 0.2f}, {2.05f, 0.2f}, {2.2f, 0.32f}, {2.15f, 0.52f}, {0.6f, 0.76f},
        {-2.0f, 0.8f}, {-2.2f, 0.68f}, {-2.22f, 0.4f}},
       true, {-1.2f, 0.55f, -0.55f, 0.0f, 0.74f, 1.12f, 1.5f},
       {{2.12f, 0.46f}, {-2.2f, 0.62f}, 0.26f}, {0.0f, 1.15f, -0.28f}, SportsCarExtras},
      {"Roadster", Rgb(58, 168, 168), Rgb(40, 120, 120), Accent::None, {}, 1.85f, 4.0f,
       {0.35f, 0.26f, 1.3f, -1.3f, Rgb(200, 202, 206)},
       {{-2.0f, 0.22f}, {1.9f, 0.22f}, {2.0f, 0.38f}, {1.95f, 0.62f}, {0.5f, 0.82f},
        {-1.95f, 0.84f}, {-2.02f, 0.5f}},
       false, {},
       {{1.96f, 0.52f}, {-2.01f, 0.68f}, 0.3f}, {0.0f, 1.3f, -0.75f}, RoadsterExtras},
      {"Supercar", Rgb(128, 38, 190), Rgb(22, 20, 26), Accent::None, {}, 2.1f, 4.6f,
       {0.37f, 0.32f, 1.5f, -1.4f, Rgb(210, 212, 216)},
       {{-2.3f, 0.18f}, {2.15f, 0.18f}, {2.3f, 0.28f}, {2.25f, 0.45f}, {1.0f, 0.62f},
        {-1.9f, 0.75f}, {-2.3f, 0.7f}, {-2.33f, 0.35f}},
       true, {-0.9f, 1.1f, -0.35f, 0.3f, 0.6f, 1.08f, 1.5f},
       {{2.22f, 0.42f}, {-2.31f, 0.6f}, 0.24f}, {0.0f, 1.11f, -0.02f}, SupercarExtras},
  }};
  // clang-format on
  return specs;
}

// Clamps instead of failing: 0 gives car 1 and 12 gives car 8. Meshes does not clamp, so a number
// that passes here may still be out of range there.
const CarSpec& Spec(int number) {
  return Specs()[static_cast<size_t>(std::clamp(number, 1, kPlayerCarCount) - 1)];
}

// ---------------------------------------------------------------------------------------------
// Pictures and materials

// The body picture in paint `paint` with lower panels in `lower`; the car's stripes stay.
TexturePtr PaintTexture(const CarSpec& spec, Colour paint, Colour lower, const std::string& name) {
  constexpr int kW = 32, kH = 64;
  Painter p(kW, kH, ToVec(paint));
  for (int y = 0; y < kH; ++y) {
    // Picture rows run downwards while v runs up: row 0 has v = 0.992 and row 63 has v = 0.008.
    const float v = 1.0f - (static_cast<float>(y) + 0.5f) / kH;
    for (int x = 0; x < kW; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kW;
      Colour c = paint;
      // Rows 45 to 63 come out below v = 0.3 and take the lower paint; rows 10 to 12 fall between
      // 0.8 and 0.84 and form a thin lighter line near the waist.
      if (v < 0.3f)
        c = lower;
      else if (v > 0.8f && v < 0.84f)
        c = Shade(paint, 1.15f);
      const bool twin = (u > 0.36f && u < 0.45f) || (u > 0.55f && u < 0.64f);
      const bool centre = u > 0.43f && u < 0.57f;
      // Decided last, so a stripe also covers the lighter line, while the test on v keeps it off
      // the lower panels. A centre stripe fills columns 14 to 17 of the 32.
      if (v >= 0.3f && ((spec.accent == Accent::TwinStripes && twin) ||
                        (spec.accent == Accent::CentreStripe && centre)))
        c = spec.accentPaint;
      p.Set(x, y, ToVec(c));
    }
  }
  return p.Finish(name, false, true);
}

// The paints a car can wear after its own: the first seven of these that do not look like it.
const Colour kPaintChoices[] = {Rgb(44, 44, 50),   Rgb(236, 236, 232), Rgb(205, 38, 38),
                                Rgb(40, 92, 205),  Rgb(246, 202, 28),  Rgb(40, 150, 70),
                                Rgb(236, 118, 18), Rgb(128, 38, 190),  Rgb(165, 170, 178),
                                Rgb(230, 90, 160)};

// The paint pictures in Meshes and the swatches in PaintSwatch both come from this order, so paint
// n means the same colour in both.
std::array<Colour, kPlayerCarCount> PaintColours(const CarSpec& spec) {
  std::array<Colour, kPlayerCarCount> colours{};
  colours[0] = spec.paint;
  size_t n = 1;
  for (Colour c : kPaintChoices) {
    // Stops once all the slots are filled. At least seven choices must pass the test below, or the
    // last slots would keep a default colour.
    if (n == colours.size()) break;
    const glm::vec3 d = glm::vec3(ToVec(c)) - glm::vec3(ToVec(spec.paint));
    // Distance in RGB. The hatchback's own red is also the third choice, at distance 0, so it is
    // skipped and not offered twice.
    if (glm::length(d) < 0.25f) continue;
    colours[n++] = c;
  }
  return colours;
}

// Tyre sets: the same tyres with differently finished rims (the tint falls on the rim; the
// rubber stays black under any tint). Set 1 is the car's own look.
const glm::vec4 kRimTints[kPlayerCarCount] = {
    {1.0f, 1.0f, 1.0f, 1.0f},    {1.0f, 0.78f, 0.25f, 1.0f}, {0.3f, 0.3f, 0.32f, 1.0f},
    {1.0f, 0.25f, 0.22f, 1.0f},  {0.35f, 0.6f, 1.0f, 1.0f},  {0.35f, 1.0f, 0.45f, 1.0f},
    {0.9f, 0.55f, 0.3f, 1.0f},   {0.8f, 0.4f, 1.0f, 1.0f}};

// Black below the waist, white above, a blue line between.
TexturePtr CopTexture() {
  // Made on the first call and shared by all cars. Eight columns are enough because the colour
  // depends on the height alone.
  static const TexturePtr texture = [] {
    constexpr int kH = 64;
    Painter p(8, kH, ToVec(Rgb(240, 240, 240)));
    for (int y = 0; y < kH; ++y) {
      // Of the 64 rows, 0 to 32 stay white, 33 to 36 become the blue line and 37 to 63 are black.
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / kH;
      if (v < 0.42f)
        p.FillRect(0, y, 8, y + 1, ToVec(Rgb(20, 20, 24)));
      else if (v < 0.48f)
        p.FillRect(0, y, 8, y + 1, ToVec(Rgb(30, 70, 200)));
    }
    return p.Finish("police paint", false, true);
  }();
  return texture;
}

MaterialPtr FlatMaterial(const std::string& name, glm::vec4 colour, bool unlit = false) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = colour;
  m->unlit = unlit;
  return m;
}

// One material for all cars, so a change to it would show on each car that wears it.
MaterialPtr BurntMaterial() {
  static const MaterialPtr m = FlatMaterial("burnt body", {0.07f, 0.065f, 0.06f, 1.0f});
  return m;
}

// Also shared by all cars. The colour's alpha of 0.45 sets how dark the shadow is, and being unlit
// keeps the lighting from changing it.
MaterialPtr ShadowMaterial() {
  static const MaterialPtr m = [] {
    MaterialPtr s = FlatMaterial("car shadow", {0.0f, 0.0f, 0.0f, 0.45f}, true);
    s->transparent = true;
    return s;
  }();
  return m;
}

// A plain patch of one colour, made anew on each call; the lamp's brightness comes from the tint
// on its material.
TexturePtr LampTexture(Colour c) {
  return Painter(4, 4, ToVec(c)).Finish("siren lamp", false, false);
}

// ---------------------------------------------------------------------------------------------
// Meshes of one car model, built once

struct CarMeshes {
  // Shared by all the cars built of one model, so an object must not edit these for itself.
  MeshPtr paint, trim, lamps, wheel, farWheel, shadow, bladeArms, rotor, lightBarBase, sirenLamp;
  TexturePtr paintTexture;          // the car's own paint (paint 1)
  std::vector<TexturePtr> paints;   // paints 1..8
};

MeshPtr WheelMesh(const CarSpec& spec) {
  const float r = spec.wheels.radius, w = spec.wheels.width;
  MeshBuilder b;
  b.AddTextured(Wheel(r, w, kTyre, spec.wheels.rim), kHere);
  return b.Finish();
}

// Fills the model's slot on the first call and returns the same set afterwards. The slots are
// never emptied, so the reference stays valid for the run. `number` must be 1 to 8: it indexes the
// cache unchecked.
const CarMeshes& Meshes(int number) {
  static std::array<std::unique_ptr<CarMeshes>, kPlayerCarCount> cache;
  std::unique_ptr<CarMeshes>& slot = cache[static_cast<size_t>(number - 1)];
  if (slot) return *slot;
  const CarSpec& spec = Spec(number);
  auto m = std::make_unique<CarMeshes>();
  // Three builders for three materials: the body paint, the shared palette and the glow of the
  // lamps.
  MeshBuilder paint, trim, lamps;

  paint.AddTextured(Slab(spec.lower, spec.width), kHere);
  if (spec.closed) {
    const Cabin& c = spec.cabin;
    // The glass is one solid block in the trim mesh, with the roof and pillars laid over it.
    trim.Add(Slab({{c.rearBase, c.base},
                   {c.frontBase, c.base},
                   {c.frontRoof, c.roof},
                   {c.rearRoof, c.roof}},
                  c.width),
             kHere, kGlass);
    // Overhangs the glass by 0.02 at each side and 0.04 at each end. The hatchback's roof is 1.64
    // wide and 1.63 long, centred at z = -0.925.
    paint.AddTextured(Box({c.width + 0.04f, 0.06f, c.frontRoof - c.rearRoof + 0.08f}),
                      Place({0, c.roof + 0.01f, (c.frontRoof + c.rearRoof) * 0.5f}));
    // Windscreen and rear pillars, standing a centimetre proud of the glass: faces in one
    // plane with it would flicker between the two.
    constexpr float kProud = 0.01f;
    // Each pillar is 0.09 thick with its centre 0.03 inside the edge of the glass, so it stands
    // 0.015 outside it and clears the side plane too.
    for (float x : {-c.width * 0.5f + 0.03f, c.width * 0.5f - 0.03f}) {
      // Uses the same base and roof points as the glass, so the pillar leans exactly as the
      // windscreen does.
      paint.AddTextured(Slab({{c.frontBase - 0.12f, c.base},
                              {c.frontBase + kProud, c.base},
                              {c.frontRoof + kProud, c.roof},
                              {c.frontRoof - 0.12f, c.roof}},
                             0.09f),
                        Place({x, 0, 0}));
      paint.AddTextured(Slab({{c.rearBase - kProud, c.base},
                              {c.rearBase + 0.22f, c.base},
                              {c.rearRoof + 0.22f, c.roof},
                              {c.rearRoof - kProud, c.roof}},
                             0.09f),
                        Place({x, 0, 0}));
    }
  }
  // Half the nominal length each way; the bumpers are centred 0.02 beyond these ends.
  const float front = spec.length * 0.5f, rear = -spec.length * 0.5f;
  trim.Add(Box({spec.width * 0.92f, 0.16f, 0.1f}), Place({0, spec.lamps.bumper, front + 0.02f}),
           kTrim);
  trim.Add(Box({spec.width * 0.92f, 0.16f, 0.1f}), Place({0, spec.lamps.bumper, rear - 0.02f}),
           kTrim);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (spec.width * 0.5f - 0.32f);
    lamps.Add(Box({0.36f, 0.11f, 0.05f}), Place({x, spec.lamps.head.y, spec.lamps.head.x}),
              kHeadLamp);
    lamps.Add(Box({0.34f, 0.1f, 0.05f}), Place({x, spec.lamps.tail.y, spec.lamps.tail.x}),
              kTailLamp);
    // Axle lies along x, and the turn about y points the exhaust along z. BuildCar places the
    // nitro flames by the same 0.42 and bumper height, so the two must change together.
    trim.Add(Axle(0.06f, 0.22f, 8),
             Place({side * 0.42f, spec.lamps.bumper - 0.06f, rear + 0.02f}, {0, 90, 0}), kChrome);
  }
  // Has to run before the Finish calls below, so that the extras end up in the same three meshes.
  if (spec.extras) spec.extras(paint, trim, lamps);

  m->paint = paint.Finish();
  // Measured on the main body alone, without cabin or extras, so parts above the waist clamp to v
  // = 1 instead of stretching the picture.
  float sill = spec.lower[0].y, waist = spec.lower[0].y;
  for (glm::vec2 p : spec.lower) {
    sill = std::min(sill, p.y);
    waist = std::max(waist, p.y);
  }
  // Replaces the coordinates that Slab and the boxes brought along, so the order matters: all the
  // painted pieces must already be in the mesh.
  PaintCoordinates(*m->paint, spec.width, sill, waist);
  m->trim = trim.Finish();
  m->lamps = lamps.Finish();
  m->wheel = WheelMesh(spec);
  m->farWheel = std::make_shared<Mesh>(FarWheel(spec.wheels.radius, spec.wheels.width, kTyre));
  // Reaches 0.15 beyond the body on each side.
  m->shadow = Mesh::Plane(spec.width + 0.3f, spec.length + 0.3f, 1, 1);

  MeshBuilder arms;
  // Each arm runs from 0.02 inside the body's side to 0.58 outside it, far enough to enter the
  // rotor, which BuildCar centres at 0.6.
  for (float side : {-1.0f, 1.0f})
    arms.Add(Box({0.6f, 0.08f, 0.1f}), Place({side * (spec.width * 0.5f + 0.28f), 0.55f, 0.2f}),
             kTrim);
  m->bladeArms = arms.Finish();
  MeshBuilder rotor;
  rotor.Add(Axle(0.16f, 0.3f, 12), kHere, Rgb(200, 30, 30));
  // Each bar passes through the axle and sticks out on both sides, so four bars at steps of 45
  // degrees look like eight blades.
  for (float angle : {0.0f, 45.0f, 90.0f, 135.0f})
    rotor.Add(Box({0.05f, 0.95f, 0.14f}), Place({0, 0, 0}, {angle, 0, 0}), Rgb(196, 200, 206));
  m->rotor = rotor.Finish();

  MeshBuilder bar;
  bar.Add(Box({1.1f, 0.08f, 0.28f}), kHere, kTrim);
  m->lightBarBase = bar.Finish();
  m->sirenLamp = Mesh::Box({0.46f, 0.12f, 0.24f});
  const std::array<Colour, kPlayerCarCount> colours = PaintColours(spec);
  for (size_t i = 0; i < colours.size(); ++i) {
    // Paint 1 uses the lower colour from the table; the others darken their own colour to 0.72 for
    // the lower panels.
    const Colour lower = i == 0 ? spec.lowerPaint : Shade(colours[i], 0.72f);
    m->paints.push_back(PaintTexture(spec, colours[i], lower,
                                     std::string(spec.model) + " paint " + std::to_string(i + 1)));
  }
  m->paintTexture = m->paints[0];
  // Stored only when complete, so the cache never holds a half-filled set.
  slot = std::move(m);
  return *slot;
}

// ---------------------------------------------------------------------------------------------
// The car

GameObject* MeshChild(GameObject* parent, const char* name, MeshPtr mesh, MaterialPtr material,
                      glm::vec3 position = glm::vec3(0.0f)) {
  return AddMeshChild(parent, name, std::move(mesh), std::move(material), position);
}

GameObject* BuildLightBar(GameObject* body, const CarSpec& spec, const CarMeshes& meshes) {
  GameObject* bar = MeshChild(body, "Siren", meshes.lightBarBase, PaletteMaterial(), spec.lightBar);
  struct Lamp {
    const char* name;
    float x;
    Colour colour;
    float startTint;  // the two lamps start apart, so they flash in turn
  };
  // The red lamp starts at full tint and the blue one at 100/255, about 0.39.
  for (const Lamp& lamp : {Lamp{"SirenRed", -0.28f, Rgb(235, 25, 25), 1.0f},
                           Lamp{"SirenBlue", 0.28f, Rgb(30, 80, 255), 100.0f / 255.0f}}) {
    // Each lamp has its own named material, so tinting one leaves the other as it is.
    MaterialPtr material = TexturedMaterial(lamp.name, LampTexture(lamp.colour), true);
    material->color = {lamp.startTint, lamp.startTint, lamp.startTint, 1.0f};
    // The bar's top is at 0.04 and a lamp is 0.12 high, so a centre at 0.1 sets it exactly on the
    // bar.
    GameObject* o = MeshChild(bar, lamp.name, meshes.sirenLamp, material, {lamp.x, 0.1f, 0.0f});
    o->AddComponent<Siren>();
  }
  return bar;
}

// Puts the tyre's outer face 0.03 outside the body. Hatchback: 0.9 - 0.12 + 0.03 = 0.81, and the
// outer face is at 0.93.
float WheelX(const CarSpec& spec) {
  return spec.width * 0.5f - spec.wheels.width * 0.5f + 0.03f;
}

struct CarModel {
  GameObject* inner;   // holds the body and the wheels
  GameObject* body;    // the painted body with its trim and lamps
  GameObject* wheels;  // one child per wheel
};

// What the race and the showroom draw of a car: the painted body, trim, lamps and wheels.
CarModel BuildCarModel(GameObject* parent, const char* name, const CarSpec& spec,
                       const CarMeshes& meshes, const MaterialPtr& paint) {
  // Body and wheels hang side by side under this object, so the body can move without taking the
  // wheels along.
  GameObject* inner = GameObject::Create(name, &parent->transform());
  GameObject* body = MeshChild(inner, "Body", meshes.paint, paint);
  MeshChild(body, "Trim", meshes.trim, PaletteMaterial());
  MeshChild(body, "Lamps", meshes.lamps, GlowMaterial());
  GameObject* wheels = GameObject::Create("Wheels", &inner->transform());
  const float wheelX = WheelX(spec);
  // The children are made in the order front left, front right, rear left, rear right.
  for (float z : {spec.wheels.frontAxle, spec.wheels.rearAxle})
    for (float side : {-1.0f, 1.0f}) {
      GameObject* wheel = GameObject::Create("Wheel", &wheels->transform());
      wheel->transform().localPosition = {side * wheelX, spec.wheels.radius, z};
      AddTyre(wheel, meshes.wheel, meshes.farWheel);
    }
  return {inner, body, wheels};
}

// Expects a number from 1 to 8, which PlayerCarTemplate sees to before it gets here.
GameObject* BuildCar(int number, bool police) {
  const CarSpec& spec = Spec(number);
  const CarMeshes& meshes = Meshes(number);
  const float W = spec.width, L = spec.length;

  GameObject* root = GameObject::Create(std::string(police ? "PoliceCar_" : "PlayerCar_") +
                                        std::to_string(number));
  auto* box = root->AddComponent<BoxCollider>();
  box->isTrigger = true;
  // The height is 1.5 for each model, and the centre at 0.75 stands the box on the ground.
  box->size = {W, 1.5f, L};
  box->center = {0.0f, 0.75f, 0.0f};

  MeshChild(root, "Shadow", meshes.shadow, ShadowMaterial(), {0, 0.02f, 0});
  // The body mesh and VehicleTexture below hold this same material, so a texture set through the
  // component shows on the car.
  MaterialPtr paint = TexturedMaterial(std::string(spec.model) + " body", meshes.paintTexture);
  const CarModel model = BuildCarModel(root, "InnerCar", spec, meshes, paint);
  GameObject* inner = model.inner;
  GameObject* body = model.body;
  GameObject* wheels = model.wheels;
  // Stays null for a player's car, and VehicleTexture is handed that null.
  GameObject* siren = police ? BuildLightBar(body, spec, meshes) : nullptr;
  const float wheelX = WheelX(spec);

  // Leaves fly off a side that runs off the road; dust rises behind the rear wheels.
  const float wheelBack = spec.wheels.rearAxle - spec.wheels.radius;
  // The yaws of 150 and 210 mirror each other about 180, straight back, so the leaves of the two
  // sides leave at opposite slants.
  ParticleSystem* leavesRight = AddParticles(
      root, "LeavesRight", {W * 0.5f + 0.1f, 0.25f, wheelBack}, {-35, 150, 0}, LeavesLook());
  ParticleSystem* leavesLeft = AddParticles(
      root, "LeavesLeft", {-W * 0.5f - 0.1f, 0.25f, wheelBack}, {-35, 210, 0}, LeavesLook());
  ParticleSystem* dustRight =
      AddParticles(root, "DustRight", {wheelX, 0.1f, wheelBack}, {-15, 180, 0}, DustLook());
  ParticleSystem* dustLeft =
      AddParticles(root, "DustLeft", {-wheelX, 0.1f, wheelBack}, {-15, 180, 0}, DustLook());

  // Streaks rushing past the camera at speed.
  ParticleSystem* speedLines =
      AddParticles(root, "SpeedLines", {0, 2.5f, 45.0f}, {0, 180, 0}, SpeedLinesLook());
  // Built inactive; the Player gets the system below as speedLineEffect.
  speedLines->gameObject().SetActive(false);

  GameObject* nitro = GameObject::Create("NitroFlame", &root->transform());
  // One flame per exhaust, starting 0.11 behind the end of the pipe that Meshes adds at the same x
  // and height.
  for (float side : {-1.0f, 1.0f})
    AddParticles(nitro, "Flame", {side * 0.42f, spec.lamps.bumper - 0.06f, -L * 0.5f - 0.2f},
                 {0, 180, 0}, NitroFlameLook());

  // The side blades of Smash & Crash; the car removes them in the other game types.
  GameObject* blades = GameObject::Create("Blades", &root->transform());
  blades->AddComponent<Blades>();
  blades->AddComponent<engine::MeshRenderer>(meshes.bladeArms, PaletteMaterial());
  auto* bladeBox = blades->AddComponent<BoxCollider>();
  bladeBox->isTrigger = true;
  // Reaches 1.0 beyond each side of the body, while the rotors end at 0.75, so the trigger takes
  // in both with some room to spare.
  bladeBox->size = {W + 2.0f, 0.9f, 1.3f};
  bladeBox->center = {0.0f, 0.55f, 0.2f};
  for (float side : {-1.0f, 1.0f})
    MeshChild(blades, side > 0 ? "RotorRight" : "RotorLeft", meshes.rotor, PaletteMaterial(),
              {side * (W * 0.5f + 0.6f), 0.55f, 0.2f});

  // Receives both looks, the model's own paint and the police picture, along with the pictures of
  // all eight paints.
  auto* look = root->AddComponent<VehicleTexture>();
  look->mat = paint;
  look->siren = siren;
  look->blades = blades;
  look->normaTexture = meshes.paintTexture;
  look->copTexture = CopTexture();
  look->number = number;
  look->textures = meshes.paints;
  look->tyres = TyreSets();
  look->wheels = &wheels->transform();
  look->body = &body->transform();

  // The references point at children of this same root, so they belong to this one car; the clips
  // and the burnt material are shared between cars.
  auto* player = root->AddComponent<Player>();
  player->number = number;
  player->wheelsParent = &wheels->transform();
  player->body = &body->transform();
  player->innerCar = &inner->transform();
  player->coinEffectPrefab = CoinEffect();
  player->fuelEffectPrefab = FuelEffect();
  player->nitroEffectPrefab = NitroEffect();
  player->dashEffectPrefab = DashEffect();
  player->crashEffect = CrashEffect();
  player->leavesRight = leavesRight;
  player->leavesLeft = leavesLeft;
  player->dustRight = dustRight;
  player->dustLeft = dustLeft;
  player->nitroEffect = &nitro->transform();
  player->speedLineEffect = speedLines;
  // The engine and siren clips are made on their first use, so the first car built bears that
  // cost.
  player->carEffect = CarEngineClip();
  player->sirenEffect = SirenClip();
  player->blades = &blades->transform();
  player->blackMaterial = BurntMaterial();
  return root;
}

// A showroom car: the race's model standing on a glossy floor, with its mirror image under
// it, both dressed by VehicleTextureLinks.
GameObject* BuildShowroomCar(int number) {
  const CarSpec& spec = Spec(number);
  const CarMeshes& meshes = Meshes(number);
  GameObject* root = GameObject::Create("ShowroomCar_" + std::to_string(number));
  MaterialPtr paint =
      TexturedMaterial(std::string(spec.model) + " showroom body", meshes.paintTexture);
  MeshChild(root, "Shadow", meshes.shadow, ShadowMaterial(), {0, 0.02f, 0});
  const CarModel car = BuildCarModel(root, "Car", spec, meshes, paint);
  // Uses the same meshes and the same paint material as the car above, so a new body paint shows
  // on both at once.
  const CarModel mirror = BuildCarModel(root, "Reflection", spec, meshes, paint);
  // Flipping y about the ground puts the image upside down below the floor, its tyres meeting the
  // car's at y = 0.
  mirror.inner->transform().localScale = {1.0f, -1.0f, 1.0f};

  auto* links = root->AddComponent<VehicleTextureLinks>();
  links->bodyMaterial = paint;
  links->reflection = mirror.body;
  links->wheels = &car.wheels->transform();
  links->reflectionWheels = &mirror.wheels->transform();
  links->textures = meshes.paints;
  links->tyres = TyreSets();
  return root;
}

}  // namespace

// Set n is entry n - 1. The first entry is the palette material itself, so tinting that one would
// colour everything drawn with the palette.
const std::vector<engine::MaterialPtr>& TyreSets() {
  static const std::vector<engine::MaterialPtr> sets = [] {
    std::vector<engine::MaterialPtr> list{PaletteMaterial()};
    for (int i = 1; i < kPlayerCarCount; ++i) {
      MaterialPtr m = TexturedMaterial("tyre set " + std::to_string(i + 1),
                                       PaletteMaterial()->mainTexture);
      m->color = kRimTints[i];
      list.push_back(m);
    }
    return list;
  }();
  return sets;
}

// Works from the same list as the paint pictures, so the swatch matches the car. Numbers out of
// range go to the nearest end: 0 reads as 1 and 9 as 8.
glm::vec4 PaintSwatch(int number, int paint) {
  const std::array<Colour, kPlayerCarCount> colours = PaintColours(Spec(number));
  return ToVec(colours[static_cast<size_t>(std::clamp(paint, 1, kPlayerCarCount) - 1)]);
}

// Gives the tint alone, which for set 1 is plain white and not the colour of the model's rims.
glm::vec4 TyreSwatch(int tyre) {
  return kRimTints[std::clamp(tyre, 1, kPlayerCarCount) - 1];
}

const char* CarModelName(int number) {
  return Spec(number).model;
}

// Nothing is built until the returned function is called, and each call builds another car. A
// number out of range becomes car 1 without a message.
engine::Template ShowroomCarTemplate(int number) {
  if (number < 1 || number > kPlayerCarCount) number = 1;
  return [number] { return BuildShowroomCar(number); };
}

// The number is checked here, when the template is made, because the captured copy goes on to
// index the mesh cache. Car 9, for example, is logged and becomes car 1.
engine::Template PlayerCarTemplate(int number, bool police) {
  if (number < 1 || number > kPlayerCarCount) {
    engine::Log("car templates: there is no car ", number, "; car 1 is used");
    number = 1;
  }
  return [number, police] { return BuildCar(number, police); };
}

GameObject* BuildCarSelector() {
  GameObject* o = GameObject::Create("CarSelector");
  auto* selector = o->AddComponent<CarSelector>();
  // Both lists are filled in step, so index n - 1 holds car n in each, the plain one and the
  // police one. Only templates are stored; no car or mesh is made here.
  for (int n = 1; n <= kPlayerCarCount; ++n) {
    selector->carPrefabs.push_back(PlayerCarTemplate(n, false));
    selector->carPrefabsHP.push_back(PlayerCarTemplate(n, true));
  }
  return o;
}

}  // namespace game
