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
// direction (a unit vector: (1, 0) right, (0, 1) up): among the rectangles whose centre lies
// ahead, the one with the least distance ahead plus kFocusAcrossWeight times the gap sideways
// (no gap where the two overlap across the direction). Ties go to the earlier rectangle.
// -1 when nothing lies ahead or from is out of range.
int FocusStep(const std::vector<Rect>& rects, int from, glm::vec2 direction);

// The rectangle whose centre is nearest the point; -1 for an empty list.
int NearestFocus(const std::vector<Rect>& rects, glm::vec2 point);

}  // namespace engine
