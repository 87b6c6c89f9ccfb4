/*
 * Dresses one piece of road as a stretch of shore: ground surfaces first, then props picked by a
 * layout number. DecorateCoast is the entry point and calls the prop functions, which add meshes,
 * and in several cases an obstacle box, to the PieceBuilder. Materials, surfaces and the sheet of
 * palm pictures are built on the first call and reused by later ones. Within a layout, things with
 * a fixed place take their ground before the scattered ones. The random draws share b.rng, so
 * adding, dropping or moving one changes what follows it.
 */
#include "game/content/themes/CoastTheme.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/content/Primitives.h"
#include "game/content/themes/PieceBuilder.h"
#include "game/content/themes/Props.h"
#include "game/content/themes/RoadKit.h"
#include "game/content/themes/TreeSheet.h"

namespace game::themes {

using engine::MaterialPtr;
using engine::Mesh;
using engine::TexturePtr;

namespace {

// Blends two layers of noise over the deep colour. The factors on u and v, 4 by 8 and 16 by 48,
// are passed again as the noise's repeat so that the pattern meets itself at the tile's edges;
// change both together. The second layer has three times as many cells along v as along u, which
// stretches it into streaks.
TexturePtr PaintWater(const std::string& name, Colour deep, Colour light, std::uint32_t seed) {
  constexpr int kSize = 256;
  Painter p(kSize, kSize, ToVec(deep));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
      const float n = Fbm(u * 4.0f, v * 8.0f, {4, 8}, 4, seed);
      const float streak = Noise(u * 16.0f, v * 48.0f, {16, 48}, seed + 1);
      // Noise up to 0.35 leaves the deep colour and from 0.75 gives 60 percent of the light one.
      // At 0.55 the smoothstep is 0.5, so the mix is 30 percent.
      glm::vec4 c = glm::mix(ToVec(deep), ToVec(light), glm::smoothstep(0.35f, 0.75f, n) * 0.6f);
      c = glm::mix(c, glm::vec4(1.0f), glm::smoothstep(0.8f, 0.95f, streak) * 0.5f);
      p.Set(x, y, c);
    }
  return p.Finish(name);
}

const Colour kPalmLeaf = Rgb(62, 150, 52);
const Colour kPalmBark[2] = {Rgb(126, 92, 58), Rgb(150, 112, 72)};
const Colour kCoconut = Rgb(96, 66, 34);

// Walks up the trunk ring by ring, with `p` as the running end point, then hangs the leaves and
// nuts on the place where `p` stops. Near palms become meshes, while distant ones go through the
// same walk and end as a single picture.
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
  // With 4 rings and a lean of 20 degrees the steps are 2, 4, 6 and 8, giving tilts of 2, 6, 12
  // and 20. The steps add up to `lean` for 3 rings as well.
  float tilt = 0.0f;
  for (int i = 0; i < rings; ++i) {
    // Bending more towards the top; the last ring leans by `lean`.
    tilt += lean * 2.0f * (i + 1) / (rings * (rings + 1));
    const glm::quat q = engine::QuatFromEuler({tilt, dir, 0});
    const glm::vec3 axis = q * glm::vec3(0, 1, 0);
    // The radius falls evenly from 0.36 to 0.2, so 4 rings meet at 0.32, 0.28 and 0.24. The mesh
    // gets a slightly wider top and 4 percent more length, which covers the wedge that opens where
    // two rings meet at an angle.
    const float r0 = glm::mix(0.36f, 0.2f, static_cast<float>(i) / rings);
    const float r1 = glm::mix(0.36f, 0.2f, static_cast<float>(i + 1) / rings);
    if (!sprite)
      b.decor.Add(Frustum(r0, r1 * 1.1f, seg * 1.04f, sides, false),
                  Place(p + axis * seg * 0.5f, {tilt, dir, 0}), kPalmBark[i % 2]);
    // Moved on for a picture too, since the crown's offset from `at` decides below which way the
    // picture leans.
    p += axis * seg;
  }
  // A leaf is a flat blade seen from above and below, in two parts cut as a triangle each,
  // widening from the crown and narrowing to the tip.
  auto twoSided = [](const Mesh& blade) {
    MeshBuilder bothSides;
    bothSides.AddTextured(blade, glm::mat4(1.0f));
    // Half a turn about z lays the blade over itself facing down. It fits exactly because the
    // triangle is symmetrical in x.
    bothSides.AddTextured(blade, Place({}, {0, 0, 180}));
    return *bothSides.Finish();
  };
  // `wideEnd` is 1 or -1 and says at which end in z the broad edge lies; the point is at the other
  // end. A blade is thus 2 long and centred on its origin, which the offsets used in placing the
  // leaves rely on.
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
    // A new random draw for a leaf belongs above this line, or pictures and models would use up
    // different amounts of the sequence.
    if (sprite) continue;
    // Centred 1.0 out, the inner blade runs from the crown to 2.0. The outer one is hinged at 1.9
    // and centred 0.9 beyond, so it starts 0.1 before the hinge and the two overlap at the bend.
    b.decor.Add(leaf, Place(p + inner * glm::vec3(0, 0, 1.0f), {rise, yaw, 0}), green);
    b.decor.Add(tip,
                Place(p + inner * glm::vec3(0, 0, 1.9f) + outer * glm::vec3(0, 0, 0.9f),
                      {droop, yaw, 0}, {0.85f, 1, 1}),
                Shade(green, 0.9f));
  }
  // The shade follows the same odd and even rule as CoastTrees, so it equals the colour of one of
  // the sheet's two cells; change both places together. A palm of 7 leaves asks for the shade of
  // the 9-leaved picture. PaintPalm curves its trunk to the right, so the last argument is true
  // when this crown falls to the left.
  if (sprite) {
    // The picture leans the way the modelled palm would lean as seen from the road.
    TreeSprite(b, TreeKind::kPalm, Shade(kPalmLeaf, leaves % 2 ? 0.92f : 1.04f), at, height,
               glm::dot(p - at, SpriteRight(at.x)) < 0.0f);
    if (solid) b.AddObstacle("PalmTree", at, {0.9f, height, 0.9f});
    // Leaving here skips the nuts, which draw no random numbers, so the sequence is the same
    // either way.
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
  // Positions and radii are in tree heights, with the foot of the trunk at x = 0. Later discs
  // cover earlier ones, so the order is rear leaves, trunk, nuts, front leaves.
  const glm::vec2 crown(0.12f, 0.94f);
  auto leaf = [&](float yaw, Colour colour) {
    // Foreshortens the leaf: a yaw of 0 shows its full reach, while one near 90 shrinks to almost
    // nothing sideways.
    const float across = std::cos(glm::radians(yaw));
    // The 49 discs overlap into a solid stroke. Towards the tip they are about 0.009 apart with a
    // radius of 0.006, so fewer steps would break the leaf into dots.
    for (int i = 0; i <= 48; ++i) {
      const float s = i / 48.0f;
      // The inner half rises, the outer half droops (in tree heights).
      const float out = s < 0.5f ? 0.424f * s : 0.212f + 0.326f * (s - 0.5f);
      const float up = s < 0.5f ? 0.114f * s : 0.057f - 0.294f * (s - 0.5f);
      const float r = s < 0.5f ? 0.024f : glm::mix(0.024f, 0.006f, (s - 0.5f) * 2.0f);
      c.Disc(crown + glm::vec2(out * across, up), r, s < 0.55f ? colour : Shade(colour, 0.9f));
    }
  };
  // With 8 leaves the angles run 17, 62, 107, 152 for the rear and 197 to 332 for the front. The
  // two loops test opposite signs of the sine, so a leaf is painted exactly once.
  auto yawOf = [&](int k) { return 17.0f + k * 360.0f / leaves; };
  for (int k = 0; k < leaves; ++k)
    if (std::sin(glm::radians(yawOf(k))) > 0.0f) leaf(yawOf(k), Shade(green, k % 2 ? 0.8f : 0.88f));
  for (int i = 0; i <= 60; ++i) {
    const float t = i / 60.0f;
    // The lowest disc is centred at 0.007 with radius 0.042 and so reaches down to -0.035, just
    // inside the -0.04 that CoastTrees gives the cell. Squaring t makes the trunk leave the ground
    // upright and bend further up.
    const glm::vec2 at(crown.x * t * t, glm::mix(-0.035f + 0.042f, crown.y, t));
    // Six bands, numbered 0 to 5. The factor stays just under 6 so that t = 1 still falls in band
    // 5 and does not start a seventh.
    c.Disc(at, glm::mix(0.042f, 0.024f, t), kPalmBark[static_cast<int>(t * 5.99f) % 2]);
  }
  for (int k = -1; k <= 1; ++k) c.Disc(crown + glm::vec2(k * 0.03f, -0.035f), 0.024f, kCoconut);
  for (int k = 0; k < leaves; ++k)
    if (std::sin(glm::radians(yawOf(k))) <= 0.0f)
      leaf(yawOf(k), Shade(green, k % 2 ? 0.95f : 1.08f));
}

// Parts are placed in the hut's own space, with the front at negative z, and turned together by
// `hut`.
void BeachHut(PieceBuilder& b, glm::vec3 at, Colour walls) {
  const float yaw = FacingRoad(at.x) + RandRange(b.rng, -15.0f, 15.0f);
  const glm::mat4 hut = Place(at, {0, yaw, 0});
  for (float sx : {-1.3f, 1.3f})
    for (float sz : {-1.1f, 1.1f})
      b.decor.Add(Box({0.2f, 1.1f, 0.2f}), hut * Place({sx, 0.55f, sz}), Rgb(120, 90, 60));
  // The heights build on each other: posts to 1.1, floor from 1.05 to 1.25, walls to 3.25, then
  // the roof. A change to one has to be carried upwards.
  b.decor.Add(Box({3.2f, 0.2f, 3.0f}), hut * Place({0, 1.15f, -0.1f}), Rgb(168, 130, 90));
  b.decor.Add(Box({2.8f, 2.0f, 2.4f}), hut * Place({0, 2.25f, 0}), walls);
  // The wall's front is at -1.2, so door and window, centred at -1.22, stand out from it and do
  // not share its plane.
  b.decor.Add(Box({0.8f, 1.4f, 0.06f}), hut * Place({0.5f, 1.95f, -1.22f}), Shade(walls, 0.6f));
  b.decor.Add(Box({0.7f, 0.6f, 0.06f}), hut * Place({-0.7f, 2.5f, -1.22f}), Rgb(60, 80, 100));
  // A four-sided cone has its corners on the axes; the 45 degree turn brings its sides parallel to
  // the walls.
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
  // Covers the pole alone. The canopy, 1.5 in radius, and the mat beside it reach beyond the box.
  b.AddObstacle("Umbrella", at, {0.5f, 2.7f, 0.5f});
}

// `at` is on the water line: the hull reaches 0.15 below it and 0.55 above, before scaling. Boats
// get no obstacle.
void Sailboat(PieceBuilder& b, glm::vec3 at, float scale) {
  const glm::mat4 boat = Place(at, {0, RandRange(b.rng, -30, 30), 0}, glm::vec3(scale));
  b.decor.Add(Box({1.6f, 0.7f, 5.0f}), boat * Place({0, 0.2f, 0}), Rgb(245, 245, 240));
  // Larger than the hull by 0.01 on each side, so the stripe's faces do not flicker against the
  // hull's.
  b.decor.Add(Box({1.62f, 0.15f, 5.02f}), boat * Place({0, 0.4f, 0}), Rgb(40, 90, 160));
  b.decor.Add(Frustum(0.06f, 0.05f, 7.0f, 4), boat * Place({0, 4.0f, 0.3f}), Rgb(120, 96, 70));
  // A three-sided cone squashed to a twentieth in x makes a thin, pointed sail.
  b.decor.Add(Frustum(2.0f, 0.0f, 6.0f, 3),
              boat * Place({0, 3.8f, -0.9f}, {0, 0, 0}, {0.05f, 1, 0.55f}), Rgb(250, 250, 246));
}

void Lighthouse(PieceBuilder& b, glm::vec3 at) {
  Boulder(b, at + glm::vec3(0, -1.0f, 0), {9, 4, 9}, Rgb(120, 116, 108), false);
  const int bands = 5;
  const float bandH = 3.2f;
  for (int i = 0; i < bands; ++i) {
    // A band's upper radius is the next one's lower radius, so the tower tapers without steps.
    const float r0 = glm::mix(2.2f, 1.4f, static_cast<float>(i) / bands);
    const float r1 = glm::mix(2.2f, 1.4f, static_cast<float>(i + 1) / bands);
    // The bands stand on the rock and on each other, and the gallery covers the top one.
    b.decor.Add(Frustum(r0, r1, bandH, 10, false),
                Place(at + glm::vec3(0, 1.0f + bandH * (i + 0.5f), 0)),
                i % 2 ? Rgb(200, 40, 40) : Rgb(245, 245, 240));
  }
  // 1 + 5 * 3.2 = 17. The gallery, lamp and roof are stacked from here, so the number of bands can
  // change without touching them.
  const float top = 1.0f + bandH * bands;
  b.decor.Add(Frustum(2.0f, 2.0f, 0.3f, 10), Place(at + glm::vec3(0, top + 0.15f, 0)),
              Rgb(50, 50, 55));
  b.glow.Add(Frustum(1.0f, 1.0f, 1.6f, 8, false), Place(at + glm::vec3(0, top + 1.1f, 0)),
             Rgb(255, 240, 170));
  b.decor.Add(Frustum(1.4f, 0.0f, 1.3f, 8), Place(at + glm::vec3(0, top + 2.5f, 0)),
              Rgb(190, 40, 40));
  b.AddObstacle("Lighthouse", at, {4.4f, top + 3.0f, 4.4f});
}

// Expects x0 below x1. Posts stand every 4 units from x0: for 42 to 96 the last pair is at 94 and
// the deck runs 2 further. They reach from -1.2 to 0.8, through the deck and below the sea's level
// of -0.35. No ground is taken here; the caller reserves it.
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
    // The square cell shows heights from -0.04 to 1.12, which leaves room above the leaves, whose
    // highest point is about 1.02.
    TreeCellPainter c(p, {i * 256, 0, i * 256 + 256, 256}, -0.04f, 1.12f, green);
    PaintPalm(c, leaves, green);
    sheet.cells.push_back(c.Cell(TreeKind::kPalm, green));
  }
  sheet.material = TreeSheetMaterial("coast trees", p);
  return sheet;
}

}  // namespace

// Layouts 0 to 2 have their own case and any other number gets the grassland. The number of edge
// palms and of boats tests for 3 itself, so a further layout number would get the grassland with
// the usual 4 palms and 3 boats.
void DecorateCoast(PieceBuilder& b, int variant) {
  // Static because `b.trees` keeps a pointer to it, which has to stay valid after this call.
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
    // From 44 to 52 the sand slopes down to -0.7. The sea sheet starts at 50, so the two overlap
    // by 2 units; keep an overlap when moving either edge.
    m.AddTextured(
        Strip(44.0f, 52.0f, 0.0f, -0.7f, kRoadPieceLength, 1, slices, {kGroundTile, kGroundTile}),
        glm::mat4(1.0f));
    return m.Finish();
  });
  static const Surface sea = MakeSurface([](int slices) {
    MeshBuilder m;
    // The height -0.35 is repeated where the boats are placed, and both must change together.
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
  // Thanks to the default, Scatter can call this with x and z alone and get solid palms.
  auto palm = [&](float x, float z, bool solid = true) {
    PalmTree(b, {x, 0, z}, RandRange(b.rng, 7.0f, 10.5f), solid);
  };
  // The bound 5 is the length of hutColours, as 4 is that of umbrellaColours below; keep them in
  // step.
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
      // The tower's place is fixed, so its ground is taken before the scattering starts.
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
      // These rocks lie from the water's edge outwards, sunk by 0.8 and without obstacles; the
      // ones on the beach below are solid.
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
      // Seven places from -150 to 150. One that is already taken is left empty, and no colour is
      // drawn for it.
      for (float z = -150.0f; z <= 150.0f; z += 50.0f)
        if (b.Claim(22.0f, z, 4.0f)) hut(22.0f, z);
      Pier(b, 42.0f, 96.0f, 70.0f);
      // Leaves 2 units beyond both ends of the pier and 2.5 along its sides, and has to come
      // before the umbrellas, whose range reaches x = 42.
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
  // Too far out to be hit, so these are placed without obstacles.
  Scatter(b, 14, 62.0f, 120.0f, 5.0f, -1, [&](float x, float z) { palm(x, z, false); });
  Scatter(b, 5, 120.0f, 200.0f, 30.0f, -1, [&](float x, float z) {
    const float r = RandRange(b.rng, 25.0f, 45.0f);
    Hill(b, {x, 0, z}, {r, RandRange(b.rng, 8.0f, 18.0f), r * 1.3f}, Rgb(96, 150, 70));
  });
}

}  // namespace game::themes
