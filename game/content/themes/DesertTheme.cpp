/*
 * Dresses one piece of road as desert, with sand on both sides and props picked by a layout
 * number. DecorateDesert lays the ground, puts a few hazards at the road's edge, runs one layout
 * and ends with distant scenery shared by all layouts. The prop functions add meshes to the
 * PieceBuilder and, where a car should be stopped, an obstacle box. Fixed structures take their
 * ground before the plants and rocks of their layout are scattered. As the random draws share
 * b.rng, their order is part of the result.
 */
#include "game/content/themes/DesertTheme.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/content/Primitives.h"
#include "game/content/themes/PieceBuilder.h"
#include "game/content/themes/Props.h"
#include "game/content/themes/RoadKit.h"

namespace game::themes {

using engine::MaterialPtr;
using engine::Mesh;

namespace {

// Builds a stem and one or more arms, an arm being a level elbow and an upright part. One cap mesh
// serves them all: it has the same number of sides as the stems and is scaled to their top radius,
// 0.42 or 0.28, so the rims meet.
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
    // Steps of 140 degrees keep the arms apart: a second and third stand at 140 and 280 from the
    // first, with 80 left between the last and the first.
    const float a = glm::radians(start + i * 140.0f);
    // The elbow covers 0.3 to 1.3 along this direction and the upright part stands at 1.3. Yaw
    // turns the opposite way to `a`, hence the minus sign in the elbow's rotation.
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    // At most 0.6 + 0.4 of the height, so an arm's upright part never ends above the stem's.
    const float y = height * RandRange(b.rng, 0.35f, 0.6f);
    const float up = height * RandRange(b.rng, 0.25f, 0.4f);
    // The elbow's ends are inside the stem and the upright part.
    b.decor.Add(Frustum(0.3f, 0.3f, 1.0f, sides, false),
                Place(at + dir * 0.8f + glm::vec3(0, y, 0), {0, -glm::degrees(a), 90}), green);
    // The lower end hangs free in the air, so the ends are closed near the road; further away they
    // are left open.
    b.decor.Add(Frustum(0.3f, 0.28f, up, sides, DetailAt(at.x) == Detail::kNear),
                Place(at + dir * 1.3f + glm::vec3(0, y + up / 2, 0)), green);
    b.decor.Add(cap, Place(at + dir * 1.3f + glm::vec3(0, y + up, 0), {}, glm::vec3(0.28f)), green);
  }
  // Stops a car at the stem. The arms reach about 1.6 out and are not covered.
  if (solid) b.AddObstacle("Cactus", at, {1.0f, height, 1.0f});
}

// Adds no obstacle, so it can be scattered close to the road without blocking it.
void BarrelCactus(PieceBuilder& b, glm::vec3 at) {
  b.decor.Add(Sphere(4, 7), Place(at + glm::vec3(0, 0.45f, 0), {}, {0.55f, 0.6f, 0.55f}),
              Rgb(86, 140, 70));
  b.decor.Add(Sphere(2, 4), Place(at + glm::vec3(0, 1.02f, 0), {}, glm::vec3(0.16f)),
              Rgb(240, 90, 140));
}

// Sinks the dome by 45 percent of its height, which cuts off its steep rim. With a height of 5 it
// shows 2.75 above the ground, on a footprint about 0.89 of its radii.
void Dune(PieceBuilder& b, glm::vec3 at, glm::vec3 radii) {
  b.decor.Add(
      Dome(3, 10),
      Place(at + glm::vec3(0, -radii.y * 0.45f, 0), {0, RandRange(b.rng, -20, 20), 0}, radii),
      Shade(Rgb(226, 184, 126), RandRange(b.rng, 0.94f, 1.04f)));
}

// Stacks three tapering layers, flattened to 0.7 in depth, with `y` and `r` carrying the top of
// one over to the foot of the next.
void Mesa(PieceBuilder& b, glm::vec3 at, float radius, float height) {
  const Colour strata[] = {Rgb(176, 92, 56), Rgb(200, 120, 72), Rgb(160, 80, 50)};
  const float yaw = RandRange(b.rng, 0, 60);
  // The shares add up to 1, so the top ends at `height`: 30 gives layers of 13.5, 9.9 and 6.6.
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
  // Tests the mesa's near side, not its centre, so a broad one further out still gets its box. For
  // a radius of 20 the box is 32 by 22, against a foot of about 40 by 28, as the corners are
  // rounded off.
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
    // The strip's width in x becomes height in y. Swapping axes like this can turn the triangles
    // to face the wrong way, which the next loop puts right.
    v.position = {0.0f, v.position.x, v.position.z};
    v.normal = {towardsRoad, 0.0f, 0.0f};
  }
  // Compares each triangle's own normal with the direction of the road and swaps two corners if it
  // points away. Writing `i + 2 <` avoids a subtraction from an unsigned size, which would wrap
  // round for an empty list.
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
      // There is no further pole for this one's wires to reach.
      if (z + spacing > kPropZ) continue;
      // Each wire sags in a few straight pieces: thin bands facing the road, the only side
      // a driver ever sees them from.
      const int pieces = 4;
      for (int k = 0; k < pieces; ++k) {
        const float t0 = static_cast<float>(k) / pieces, t1 = static_cast<float>(k + 1) / pieces;
        // The sag is a parabola, 0 at the poles and 0.6 in the middle. The five points are at
        // 7.25, 6.8, 6.65, 6.8 and 7.25, starting and ending within the insulators.
        const float y0 = 7.25f - 4.0f * 0.6f * t0 * (1 - t0),
                    y1 = 7.25f - 4.0f * 0.6f * t1 * (1 - t1);
        // The level distance serves as the length, as the slope is slight: with poles 40 apart a
        // piece is 10 long and drops 0.45 at most, a pitch of about 2.6 degrees.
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
    // Points z along the branch, upwards because the pitch is negative. The frustum stands along
    // y, so it gets 90 degrees more pitch to lie on that line, and its centre is half a length out
    // from the trunk.
    const glm::quat q = engine::QuatFromEuler({pitch, yaw, 0});
    const glm::vec3 base = at + glm::vec3(0, h * RandRange(b.rng, 0.5f, 0.95f), 0);
    b.decor.Add(Frustum(0.08f, 0.04f, len, 3),
                Place(base + q * glm::vec3(0, 0, len / 2), {pitch + 90, yaw, 0}), wood);
  }
  if (solid) b.AddObstacle("DeadTree", at, {0.6f, h, 0.6f});
}

// `at` is the centre of the canopy, and `s` points away from the road. For x = -22 the shop is at
// -34 and the sign at -16, so the same code serves either side.
void GasStation(PieceBuilder& b, glm::vec3 at) {
  // Canopy over two pumps by the road, the shop behind.
  const float s = at.x < 0 ? -1.0f : 1.0f;
  const glm::vec3 canopy = at;
  for (float dx : {-4.0f, 4.0f})
    for (float dz : {-5.0f, 5.0f})
      b.decor.Add(Box({0.4f, 5.0f, 0.4f}), Place(canopy + glm::vec3(dx, 2.5f, dz)),
                  Rgb(230, 230, 225));
  b.decor.Add(Box({10.0f, 0.8f, 13.0f}), Place(canopy + glm::vec3(0, 5.3f, 0)), Rgb(240, 240, 235));
  // Stands out 0.05 all round, so the red band covers the canopy's edge.
  b.decor.Add(Box({10.1f, 0.3f, 13.1f}), Place(canopy + glm::vec3(0, 5.0f, 0)), Rgb(210, 50, 40));
  for (float dz : {-2.5f, 2.5f}) {
    b.decor.Add(Box({0.8f, 1.6f, 0.6f}), Place(canopy + glm::vec3(0, 0.8f, dz)), Rgb(200, 50, 40));
    b.decor.Add(Box({0.82f, 0.4f, 0.62f}), Place(canopy + glm::vec3(0, 1.4f, dz)),
                Rgb(245, 245, 240));
  }
  const glm::vec3 shop = at + glm::vec3(s * 12.0f, 0, 0);
  b.decor.Add(Box({7.0f, 4.0f, 12.0f}), Place(shop + glm::vec3(0, 2.0f, 0)), Rgb(226, 206, 170));
  b.decor.Add(Box({7.4f, 0.4f, 12.4f}), Place(shop + glm::vec3(0, 4.2f, 0)), Rgb(160, 60, 44));
  // The shop's wall ends 3.5 from its centre; the window is centred just outside it, on the side
  // towards the road.
  b.decor.Add(Box({0.1f, 1.5f, 6.0f}), Place(shop + glm::vec3(-s * 3.52f, 1.6f, 0)),
              Rgb(90, 120, 140));
  // Tall price sign at the roadside.
  b.decor.Add(Box({0.35f, 8.0f, 0.35f}), Place(at + glm::vec3(-s * 6.0f, 4.0f, -9.0f)),
              Rgb(150, 150, 150));
  b.decor.Add(Box({0.3f, 2.2f, 3.2f}), Place(at + glm::vec3(-s * 6.0f, 8.6f, -9.0f)),
              Rgb(230, 190, 40));
  // One block from the ground to above the canopy, so cars cannot pass between the pumps.
  b.AddObstacle("GasStation", at, {10.0f, 6.0f, 13.0f});
  b.AddObstacle("Shop", shop, {7.4f, 4.4f, 12.4f});
  b.AddObstacle("PriceSign", at + glm::vec3(-s * 6.0f, 0, -9.0f), {0.6f, 9.7f, 3.2f});
  // Takes one rectangle for canopy, shop and sign. Here it runs from x = -42 to -14 and z = 16 to
  // 44, so this must be called before the layout's plants are scattered.
  b.Reserve(std::min(at.x, shop.x) - 8, std::max(at.x, shop.x) + 8, at.z - 14, at.z + 14);
}

}  // namespace

// Layouts 0 to 2 have their own case; any other number gives the badlands.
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
    // Values in braces are worked out from left to right, so the height is always drawn before the
    // stretch in z. As plain call arguments their order would be open.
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
          // Both offsets are drawn before the claim, so a refused place still uses them up. Along
          // one side neighbours stay at least 80 - 30 = 50 apart, just over twice the claimed 24,
          // and with a radius of up to 26 the rock stays 22 or more from the road's centre.
          const float x = side * RandRange(b.rng, 48.0f, 70.0f);
          const float zz = z + RandRange(b.rng, -15, 15);
          if (!b.Claim(x, zz, 24.0f)) continue;
          Mesa(b, {x, 0, zz}, RandRange(b.rng, 18.0f, 26.0f), RandRange(b.rng, 22.0f, 40.0f));
        }
      Scatter(b, 14, 12.0f, 30.0f, 3.0f, 0, rock);
      Scatter(b, 8, 12.0f, 30.0f, 3.0f, 0, cactus);
      break;
    case 2:  // a gas station with a telegraph line
      // The station and the poles have fixed places and so come before the scattering.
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
  // The background goes from large to small, 34, then 16, then 4 units of room, so that the mesas
  // find space before dunes and cacti fill the gaps.
  Scatter(b, 8, 90.0f, 200.0f, 34.0f, 0, [&](float x, float z) {
    Mesa(b, {x, 0, z}, RandRange(b.rng, 22.0f, 40.0f), RandRange(b.rng, 25.0f, 55.0f));
  });
  Scatter(b, 10, 60.0f, 200.0f, 16.0f, 0, dune);
  Scatter(b, 20, 60.0f, 120.0f, 4.0f, 0, [&](float x, float z) { cactus(x, z, false); });
}

}  // namespace game::themes
