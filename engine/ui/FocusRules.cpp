/*
 * Scans a list of rectangles once per call and keeps the index of the best so far, with no state
 * between calls, so an index holds only for the list it came from.
 */
#include "engine/ui/FocusRules.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// The gap between two spans of one axis; 0 where they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax) {
  // At most one difference is positive: spans 0..10 and 14..20 give 14 - 10 = 4. Spans that just
  // touch give 0 as well, so they count as in line.
  return std::max({0.0f, bMin - aMax, aMin - bMax});
}

}  // namespace

int FocusStep(const std::vector<Rect>& rects, int from, glm::vec2 direction) {
  if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
  const Rect& here = rects[from];
  const bool acrossIsX = std::abs(direction.y) > std::abs(direction.x);
  int best = -1;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    if (i == from) continue;
    const Rect& there = rects[i];
    // The half pixel keeps out buttons level with this one, or on the same centre, despite
    // rounding.
    if (glm::dot(there.center() - here.center(), direction) <= 0.5f) continue;
    // From the edge facing the way pressed to the near edge of the other.
    const float ahead = std::max(
        0.0f, acrossIsX
                  ? (direction.y > 0 ? there.yMin() - here.yMax() : here.yMin() - there.yMax())
                  : (direction.x > 0 ? there.xMin() - here.xMax() : here.xMin() - there.xMax()));
    const float across = acrossIsX ? Gap(here.xMin(), here.xMax(), there.xMin(), there.xMax())
                                   : Gap(here.yMin(), here.yMax(), there.yMin(), there.yMax());
    const float score = ahead + kFocusAcrossWeight * across;
    const bool inLine = across == 0.0f;
    // Being in line outranks the score: a button 200 ahead in line beats one 10 ahead and 30
    // aside, which scores 10 + 2 * 30 = 70.
    if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      bestScore = score;
      bestInLine = inLine;
      best = i;
    }
  }
  return best;
}

int NearestFocus(const std::vector<Rect>& rects, glm::vec2 point) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    const float d = glm::length(rects[i].center() - point);
    // Strictly less, so the earlier of two equally near wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace engine
