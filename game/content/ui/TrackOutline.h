// A level's track outline: its mini-map waypoints fitted into a box as a closed line, and the
// painter that draws such a line onto a picture. The level buttons' map pictures draw it, and
// so can the race's mini-map, so both show the same shape.
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace game {

class Painter;

// The waypoints scaled uniformly and centred to fit inside a box of boxSize less margin on
// every side, y up, the first point repeated at the end to close the loop. Fewer than two
// distinct waypoints give an empty outline (there is no track to draw); a track that is a
// straight line keeps its length along the box and sits on the box's middle.
std::vector<glm::vec2> FitTrackOutline(std::span<const glm::vec2> waypoints, glm::vec2 boxSize,
                                       float margin);

// Draws the outline (in picture pixels, y up from the bottom row) as a line `width` pixels
// thick with round joints.
void PaintTrackOutline(Painter& picture, std::span<const glm::vec2> outline, float width,
                       glm::vec4 colour);

}  // namespace game
