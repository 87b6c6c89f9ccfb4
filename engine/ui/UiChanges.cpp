/*
 * Finds the part of the screen that two frames of interface triangles disagree on.
 * ChangedTrianglesBox gathers the differing triangles into one float box, PixelBoxAround turns
 * such a box into whole pixels, and TriangleReaches picks the triangles that meet those pixels.
 * All of it is stateless.
 */
#include "engine/ui/UiChanges.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

bool SameVertex(const UiVertex& a, const UiVertex& b) {
  // Bitwise, so 0.0 and -0.0 count as different; that only makes the box larger.
  return std::memcmp(&a, &b, sizeof(UiVertex)) == 0;
}

void Extend(glm::vec2& lo, glm::vec2& hi, const UiVertex* triangle) {
  for (int k = 0; k < 3; ++k) {
    lo = glm::min(lo, triangle[k].position);
    hi = glm::max(hi, triangle[k].position);
  }
}

}  // namespace

std::optional<Rect> ChangedTrianglesBox(const std::vector<UiVertex>& before,
                                        const std::vector<UiVertex>& after) {
  // Inverted infinities let the first vertex set both corners.
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  bool changed = false;
  const size_t n = std::min(before.size(), after.size()) / 3 * 3;
  for (size_t i = 0; i < n; i += 3) {
    if (SameVertex(before[i], after[i]) && SameVertex(before[i + 1], after[i + 1]) &&
        SameVertex(before[i + 2], after[i + 2]))
      continue;
    changed = true;
    // The old place needs redrawing too, or the triangle would stay visible where it was.
    Extend(lo, hi, &before[i]);
    Extend(lo, hi, &after[i]);
  }
  if (!changed) return std::nullopt;
  return Rect::MinMax(lo, hi);
}

bool TriangleReaches(const UiVertex* triangle, glm::ivec4 box) {
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  Extend(lo, hi, triangle);
  return hi.x >= static_cast<float>(box.x) && lo.x <= static_cast<float>(box.x + box.z) &&
         hi.y >= static_cast<float>(box.y) && lo.y <= static_cast<float>(box.y + box.w);
}

glm::ivec4 PixelBoxAround(const Rect& box, glm::ivec2 screen) {
  // Clamped as floats first: a box far off the screen stays within what an int holds.
  auto edge = [](float v, float low, float high) {
    return static_cast<int>(std::clamp(v, low, high));
  };
  const auto w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  const int x0 = edge(std::floor(box.xMin()) - 1.0f, 0.0f, w);
  const int y0 = edge(std::floor(box.yMin()) - 1.0f, 0.0f, h);
  // The lower bound x0 keeps the width from going negative. Sides at 10.3 and 20.6 give 9 and 22,
  // width 13.
  const int x1 = edge(std::ceil(box.xMax()) + 1.0f, static_cast<float>(x0), w);
  const int y1 = edge(std::ceil(box.yMax()) + 1.0f, static_cast<float>(y0), h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
