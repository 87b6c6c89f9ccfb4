// What changed on screen between two frames of the interface whose triangles line up one for
// one (the same number, drawn in the same runs from the same pictures): the box of every
// triangle that differs, at its old place and at its new one. The interface redraws only that
// box over the picture it kept of the last frame (a moved focus ring, a counter that ticks).
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

// The screen box (pixels, origin lower left) holding every triangle that differs between
// before and after, both lists of whole triangles of the same length; nothing when none does.
std::optional<Rect> ChangedTrianglesBox(const std::vector<UiVertex>& before,
                                        const std::vector<UiVertex>& after);

// The whole pixels a box touches, one more on each side, within a screen of that size: x, y,
// width, height, as a scissor takes them. Empty (zero width or height) off the screen.
glm::ivec4 PixelBoxAround(const Rect& box, glm::ivec2 screen);

// Whether a triangle (three vertices) can touch a pixel of the box (x, y, width, height, as
// PixelBoxAround gives it): its own box reaches into it.
bool TriangleReaches(const UiVertex* triangle, glm::ivec4 box);

// A box of pixels worth redrawing on its own over the kept picture: no more than this share of
// the screen (past it, the whole frame drawn afresh costs about the same).
constexpr float kMostOfScreenRedrawnInPart = 0.5f;

}  // namespace engine
