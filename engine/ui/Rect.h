// An axis-aligned rectangle: position of its lower-left corner and its size, y up. Used for
// interface rectangles in canvas units and for pixel rectangles on screen.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float area() const { return std::max(width, 0.0f) * std::max(height, 0.0f); }

  // Lower and left edges are inside, upper and right edges outside.
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }

  static Rect MinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  // The overlap of two rectangles; zero-sized when they do not overlap.
  static Rect Intersect(const Rect& a, const Rect& b) {
    glm::vec2 lo = glm::max(a.min(), b.min());
    glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return MinMax(lo, hi);
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
