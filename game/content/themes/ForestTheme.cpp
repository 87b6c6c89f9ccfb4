/*
 * Fills a builder with one forest road piece. DecorateForest adds the road and ground, hands the
 * builder the shared tree sheet, then lets Scatter find free spots and call small lambdas, which
 * draw a size and colour and pass them to the prop functions. Claims made early win, so roadside
 * props and the cabin come before the dense trees. Sizes, spots and choices come from b.rng in
 * sequence, so an added or reordered draw changes what follows in the piece. The textures and tree
 * pictures are static, made on the first call and shared by later ones.
 */
#include "game/content/themes/ForestTheme.h"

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

void FallenLog(PieceBuilder& b, glm::vec3 at, float length, float yaw, bool solid) {
  // Lying cylinder: turned onto its side (axis along z), then yawed.
  b.decor.Add(Frustum(0.42f, 0.38f, length, 6), Place(at + glm::vec3(0, 0.38f, 0), {90, yaw, 0}),
              Rgb(110, 78, 50));
  // The collider stays axis-aligned, so it grows to enclose the turned log: at length 6 and yaw 30
  // it is about 3.7 wide and 5.6 long.
  if (solid) b.AddObstacle("Log", at, TurnedSize({0.8f, 0.8f, length}, yaw));
}

const Colour kBroadleafTrunk = Rgb(96, 70, 48);

void Broadleaf(PieceBuilder& b, glm::vec3 at, float height, Colour leaves, bool solid) {
  // Only the drawing depends on this: the loop below makes its random draws either way, so a tree
  // shown as a picture leaves the generator where a modelled one would.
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
  // Only a 0.9 wide column around the trunk is solid; the outer parts of the crown have no
  // collider.
  if (solid) b.AddObstacle("Tree", at, {0.9f, height, 0.9f});
}

// A broadleaf tree's picture: a trunk into a crown of overlapping balls, lit from above.
void PaintBroadleaf(TreeCellPainter& c, Colour leaves) {
  // The painting runs from -0.035 to 1.02, the top of the highest balls, and so fits between the
  // -0.04 and 1.1 given to the painter in ForestTrees.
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
  // A second pass, so that no ball's base disc covers a neighbour's highlight; the first ball gets
  // one of radius 0.114, moved up and to the left.
  for (const Ball& ball : balls)
    c.Disc(ball.at + glm::vec2(-0.03f, 0.06f), ball.r * 0.6f, Shade(leaves, ball.shade * 1.08f));
}

void Stump(PieceBuilder& b, glm::vec3 at) {
  b.decor.Add(Frustum(0.55f, 0.45f, 0.7f, 7), Place(at + glm::vec3(0, 0.35f, 0)), Rgb(100, 72, 48));
  // The pale cut face is centred at 0.71 and 0.02 thick, so it rests exactly on the 0.7 high
  // stump.
  b.decor.Add(Frustum(0.44f, 0.44f, 0.02f, 7), Place(at + glm::vec3(0, 0.71f, 0)),
              Rgb(196, 160, 110));
  b.AddObstacle("Stump", at, {1.1f, 0.7f, 1.1f});
}

void Mushrooms(PieceBuilder& b, glm::vec3 at) {
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 p =
        at + glm::vec3(RandRange(b.rng, -0.6f, 0.6f), 0, RandRange(b.rng, -0.6f, 0.6f));
    const float s = RandRange(b.rng, 0.6f, 1.0f);
    // The lift is scaled with s like the mesh, so the stem's foot stays at the ground for every
    // size.
    b.decor.Add(Frustum(0.08f, 0.07f, 0.35f, 4, false),
                Place(p + glm::vec3(0, 0.17f * s, 0), {}, glm::vec3(s)), Rgb(236, 228, 210));
    b.decor.Add(Sphere(3, 5),
                Place(p + glm::vec3(0, 0.36f * s, 0), {}, glm::vec3(0.26f, 0.14f, 0.26f) * s),
                Rgb(200, 40, 36));
  }
}

// Pines in two shades (128 x 256 pixels each), then broadleaf trees in each autumn colour
// (128 square each).
TreeSheet ForestTrees(Colour pineGreen, const Colour (&autumn)[4]) {
  Painter p(512, 256, glm::vec4(0.0f));
  TreeSheet sheet;
  PaintPineCells(p, sheet, pineGreen, false);
  for (int i = 0; i < 4; ++i) {
    // The right half of the sheet is a two by two grid: i = 3 lands at (384, 128).
    const glm::ivec2 at(256 + (i % 2) * 128, (i / 2) * 128);
    TreeCellPainter c(p, {at.x, at.y, at.x + 128, at.y + 128}, -0.04f, 1.1f, autumn[i]);
    PaintBroadleaf(c, autumn[i]);
    sheet.cells.push_back(c.Cell(TreeKind::kBroadleaf, autumn[i]));
  }
  sheet.material = TreeSheetMaterial("forest trees", p);
  return sheet;
}

}  // namespace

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
  // Static because b.trees keeps its address after this function returns, and PieceBuilder::Finish
  // reads the material through it.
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

  // These go first, while the verge is free. Radius 5 keeps their centres at least 10 apart, and
  // each gets up to 12 tries, so fewer than three may appear.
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
      // Claimed before the scatters below, so a pine of radius 2.5 keeps its centre at least 8.5
      // from the cabin's.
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
      // Radius 8 holds these at least 16 apart and 11 from the smaller rocks; the pines come last
      // and take the room that is left.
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
      // Solidity is switched off here rather than left to AddObstacle, which would still keep a
      // 0.9 wide trunk at x = 60.2, since 60.2 - 0.45 is under 60.
      broadleaf(x, z, false);
    } else {
      Pine(b, {x, 0, z}, RandRange(b.rng, 12.0f, 22.0f),
           Shade(pineGreen, RandRange(b.rng, 0.8f, 1.1f)), false, false);
    }
  });
}

}  // namespace game::themes
