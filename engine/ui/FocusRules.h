// The arithmetic of moving a focus between buttons on screen with a d-pad or the arrow keys.
// Rectangles are screen pixels, origin lower left, y up.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

// How much a step sideways counts against a step in the pressed direction.
inline constexpr float kFocusAcrossWeight = 2.0f;

// The rectangle the focus moves to from rects[from] when the player presses towards
// direction ((1, 0) right, (-1, 0) left, (0, 1) up or (0, -1) down): among the rectangles
// whose centre lies ahead, those in line (overlapping the start across the direction) come
// first, and of a kind the one with the least gap ahead (edge to edge) plus
// kFocusAcrossWeight times the gap sideways wins, so the next button of a row beats a nearer
// one below it, and a tall button just above beats a small one further up. Ties go to the
// earlier rectangle.
// -1 when nothing lies ahead or from is out of range.
int FocusStep(const std::vector<Rect>& rects, int from, glm::vec2 direction);

// The rectangle whose centre is nearest the point; -1 for an empty list.
int NearestFocus(const std::vector<Rect>& rects, glm::vec2 point);

}  // namespace engine
