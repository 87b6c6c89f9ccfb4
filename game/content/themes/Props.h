// Roadside props more than one theme puts up: rocks and boulders, bushes, hills, tufts of
// grass, pines (modelled, and painted for a theme's tree sheet), cabins and lakes. Each draws
// what it needs from the piece's generator, in a fixed order.
#pragma once

#include <random>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "game/content/Primitives.h"

namespace game::themes {

class PieceBuilder;
struct TreeSheet;

inline constexpr Colour kSnow = Rgb(242, 246, 252);

// A rock for the scenery, `size` units across, at x. It always takes as many draws from the
// piece's generator as a 4-ring, 7-side rock would, so how finely rocks are cut never moves
// the props after them. Big ones keep their facets until they are far out.
engine::Mesh SceneryRock(std::mt19937& rng, float x, float size);

void Boulder(PieceBuilder& b, glm::vec3 at, glm::vec3 size, Colour colour, bool solid,
             const char* name = "Rock");
void Bush(PieceBuilder& b, glm::vec3 at, float radius, Colour colour);
void Hill(PieceBuilder& b, glm::vec3 at, glm::vec3 radii, Colour colour);

// Small untagged ground cover near the road: tufts of grass (or twigs) and a few flowers.
void Tufts(PieceBuilder& b, int count, float xMin, float xMax, Colour blade, Colour flower);

// Pine with stacked cones; snowy ones carry white caps on each tier.
void Pine(PieceBuilder& b, glm::vec3 at, float height, Colour green, bool snowy, bool solid);
// Pines in two shades of `green`, 128 x 256 pixels each, in the sheet's first two cells.
void PaintPineCells(Painter& p, TreeSheet& sheet, Colour green, bool snowy);

// A log cabin facing the road; snowy ones have a white roof and a lit window.
void Cabin(PieceBuilder& b, glm::vec3 at, bool snowy);
// A lake (or a frozen one) with its shore; props keep clear of it.
void Lake(PieceBuilder& b, glm::vec3 centre, glm::vec2 radii, Colour water, Colour shore);

}  // namespace game::themes
