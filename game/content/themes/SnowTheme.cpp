/*
 * Fills one road piece with winter scenery through a shared PieceBuilder: ground and snow banks
 * first, then a few props near the road, a layout picked by variant, and last the distant pines
 * and hills. Helpers merge meshes into b.decor and register what cars can hit with AddObstacle.
 * Spots are claimed as props are placed, so earlier calls get first pick. Random numbers come from
 * b.rng in sequence, so adding or removing a draw changes what is placed after it.
 */
#include "game/content/themes/SnowTheme.h"

#include "engine/render/Material.h"
#include "game/content/Primitives.h"
#include "game/content/themes/PieceBuilder.h"
#include "game/content/themes/Props.h"
#include "game/content/themes/RoadKit.h"
#include "game/content/themes/TreeSheet.h"

namespace game::themes {

using engine::MaterialPtr;
using engine::Mesh;

namespace {

// The face looks along local -z, which FacingRoad turns towards the road, give or take 25 degrees.
void Snowman(PieceBuilder& b, glm::vec3 at) {
  const float yaw = FacingRoad(at.x) + RandRange(b.rng, -25.0f, 25.0f);
  const glm::mat4 m = Place(at, {0, yaw, 0});
  const Mesh ball = Sphere(4, 9);
  const Mesh bead = Sphere(2, 3);  // eyes and buttons
  b.decor.Add(ball, m * Place({0, 0.85f, 0}, {}, glm::vec3(0.95f)), kSnow);
  b.decor.Add(ball, m * Place({0, 2.15f, 0}, {}, glm::vec3(0.68f)), kSnow);
  b.decor.Add(ball, m * Place({0, 3.1f, 0}, {}, glm::vec3(0.46f)), kSnow);
  // Turned -90 degrees about x, the cone's tip points along -z. It is 0.6 long and centred at
  // -0.7, so it runs from -0.4 to -1.0 and its base hides inside the head of radius 0.46.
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
  // The box is as wide as the bottom ball, 2 x 0.95, and just covers the hat's top at 3.8 + 0.275;
  // the arms reach out of it and do not collide.
  b.AddObstacle("Snowman", at, {1.9f, 4.1f, 1.9f});
}

void SnowRock(PieceBuilder& b, glm::vec3 at, float s, bool solid) {
  const Mesh rock = SceneryRock(b.rng, at.x, s * 1.2f);
  b.decor.Add(rock,
              Place(at + glm::vec3(0, s * 0.3f, 0), {}, glm::vec3(s * 0.6f, s * 0.4f, s * 0.5f)),
              Rgb(110, 112, 120));
  // The cap reuses the rock's mesh, flatter and turned. For s = 2 it spans heights of about 0.74
  // to 1.46 while the grey body ends near 1.4, so much of it is buried.
  b.decor.Add(
      rock,
      Place(at + glm::vec3(0, s * 0.55f, 0), {0, 40, 0}, glm::vec3(s * 0.5f, s * 0.18f, s * 0.42f)),
      kSnow);
  if (solid) b.AddObstacle("Rock", at, {s * 1.1f, s * 0.7f, s * 0.9f});
}

void IcePatch(PieceBuilder& b, glm::vec3 at, glm::vec2 radii) {
  // The small lift keeps the ice out of the ground's plane, where the two would flicker.
  b.decor.Add(FlatEllipse(radii.x, radii.y, kSliceLength), Place(at + glm::vec3(0, 0.06f, 0)),
              Rgb(176, 214, 236));
}

// Low snow banks pushed aside by the plough, just beyond the shoulders.
void SnowBanks(PieceBuilder& b) {
  // Only the top half of each heap clears the ground.
  const Mesh heap = Dome(2, 8);
  // Steps of 6 to 9 are mostly shorter than a heap, 8 to 12 long, so the heaps run together. The
  // inner edge stays at 12.5 - 2.4 = 10.1 or beyond, clear of the tarmac's edge at 8.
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

}  // namespace

void DecorateSnow(PieceBuilder& b, int variant) {
  // Painted on the first call and shared by later pieces, so nothing in it may depend on variant
  // or b.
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
  // Must be set before the first pine: without a sheet AsSprite returns false and distant trees
  // stay modelled. The sheet is static, so the pointer stays valid after this call.
  b.trees = &trees;
  auto pine = [&](float x, float z, bool solid = true) {
    Pine(b, {x, 0, z}, RandRange(b.rng, 7.0f, 14.0f),
         Shade(pineGreen, RandRange(b.rng, 0.85f, 1.15f)), true, solid);
  };
  auto snowman = [&](float x, float z) { Snowman(b, {x, 0, z}); };
  auto rock = [&](float x, float z) { SnowRock(b, {x, 0, z}, RandRange(b.rng, 1.5f, 3.5f), true); };
  // Ice patches keep clear of the snow banks: their spot is claimed by its widest radius.
  auto ice = [&](float x, float z) {
    // The upper limit of 9 is also the radius the ice calls pass to Scatter; change them together.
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
        // z / 70 runs -2, -1, 0, 1, 2, and a remainder of -1 counts as true too, so the cabins
        // alternate -x, +x, -x, +x, -x.
        const float x =
            (static_cast<int>(z / 70.0f) % 2 ? 1.0f : -1.0f) * RandRange(b.rng, 22.0f, 32.0f);
        if (b.Claim(x, z, 7.0f)) Cabin(b, {x, 0, z}, true);
      }
      Scatter(b, 4, 15.0f, 40.0f, 3.0f, 0, snowman);
      Scatter(b, 16, 15.0f, 60.0f, 2.5f, 0, pine);
      break;
    default:  // open snowfield lined with snow poles
      // The two rows are staggered: for z = 0 the pole at x -9.8 stands at z -10 and the one at
      // 9.8 at z 10. The outermost reach 190, inside the piece's end at 200.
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
    // One r sets both width and length, so r = 40 gives 52 along the road. Radii of up to 50
    // exceed the claimed 30, so neighbouring hills can merge into a ridge.
    const float r = RandRange(b.rng, 30.0f, 50.0f);
    Hill(b, {x, 0, z}, {r, RandRange(b.rng, 10.0f, 24.0f), r * 1.3f}, Rgb(236, 240, 248));
  });
}

}  // namespace game::themes
