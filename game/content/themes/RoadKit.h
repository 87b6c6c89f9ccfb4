// The construction kit of a road piece: painted tarmac with its lane markings and shoulders,
// painted ground, the surfaces every piece lays along its whole length (the road, the ground
// on both sides, strips of ground, the kerbs) and the guard rail.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/content/Primitives.h"
#include "game/content/themes/PieceBuilder.h"

namespace game::themes {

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
engine::TexturePtr PaintRoad(const std::string& name, const RoadLook& look);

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
engine::TexturePtr PaintGround(const std::string& name, const GroundLook& look);
engine::MaterialPtr GroundMaterial(const std::string& name, const GroundLook& look);

// The tarmac of every piece, with its shoulders.
const Surface& Tarmac();

// A flat strip of ground at height y from x `from` to `to` (both on one side of the road).
// Its columns widen away from the road, breaking at |x| 40 and 100: the ground texture needs
// no cuts across, and far out the fog hides what little a wide column does to the bend.
engine::Mesh GroundStrip(float from, float to, int slices, float y = 0.0f);

// Ground from the shoulders out to kGroundEdge on both sides.
const Surface& GroundBothSides();

// Kerb blocks 2 units long along both edges, in alternating colours: `first` on the block
// that starts the piece, then `second`, and so on. The blocks are painted on a strip rather
// than built one by one; a 2 x 2 picture without filtering holds the two colours of the top
// (left column) and of the face towards the road (right column, a little darker).
engine::MaterialPtr KerbMaterial(const std::string& name, Colour first, Colour second);
const Surface& Kerbs();

// A steel guard rail from z0 to z1 at |x| = x: posts every 4 units under a rail. Solid.
void GuardRail(PieceBuilder& b, float x, float z0, float z1);

// The post-and-rail fence along both sides of the whole piece at |x| = kBoundaryX. It is
// solid all along; where ground is reserved (a lake, a filling station) only its posts and
// rails are left out, so a car that gets that far still ends in a crash.
struct FenceLook {
  Colour post;
  Colour rail;
};
void BoundaryFence(PieceBuilder& b, const FenceLook& look);

}  // namespace game::themes
