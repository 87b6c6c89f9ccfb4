#include "game/content/themes/Props.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/content/themes/PieceBuilder.h"
#include "game/content/themes/TreeSheet.h"

namespace game::themes {

using engine::Mesh;

namespace {

const Colour kPineTrunk = Rgb(92, 64, 42);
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

}  // namespace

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
             const char* name) {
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

void PaintPineCells(Painter& p, TreeSheet& sheet, Colour green, bool snowy) {
  for (int i = 0; i < 2; ++i) {
    const Colour shade = Shade(green, i ? 1.02f : 0.86f);
    TreeCellPainter c(p, {i * 128, 0, i * 128 + 128, 256}, -0.04f, 1.1f, shade);
    PaintPine(c, shade, snowy);
    sheet.cells.push_back(c.Cell(snowy ? TreeKind::kSnowPine : TreeKind::kPine, shade));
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

}  // namespace game::themes
