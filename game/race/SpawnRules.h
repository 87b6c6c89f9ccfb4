// The arithmetic of placing the cars other than the player: the starting grid, its speed
// bands and which car templates a grid place draws from.
#pragma once

#include <glm/glm.hpp>

namespace game {

// Grid place of car i (1-based): four cars to a row, rows 15 units apart from z 10 on, each
// car 0.1 further than the one before so no two share a z. The first row stands at
// x = -7, -4, 4.5, 1.5.
glm::vec2 GridSpot(int i);  // (x, z)

// The band of top-speed factors of car i of a field of n: further back in the grid, slower.
struct SpeedBand {
  float lo = 0.0f;
  float hi = 0.0f;
  bool operator==(const SpeedBand&) const = default;
};
SpeedBand GridSpeedBand(int i, int n);

// The templates car i of a field of n draws from, [first, last): the opponents 0..7 for the
// field, the traffic templates from 8 on for the extra cars. Clipped to the templates there
// are; empty (first == last) when none fits.
struct TemplateRange {
  int first = 0;
  int last = 0;
  bool operator==(const TemplateRange&) const = default;
};
TemplateRange GridTemplateRange(int i, int n, int templateCount);

}  // namespace game
