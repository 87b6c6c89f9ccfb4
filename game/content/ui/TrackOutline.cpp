/*
 * Turns waypoints into a closed line sized for a box, then draws such a line as a thick stroke.
 * FitTrackOutline measures the bounds, picks one scale and maps the points around the box's
 * middle. PaintTrackOutline takes the resulting points, flips them to the picture's rows and
 * paints each segment with a disc at its start.
 */
#include "game/content/ui/TrackOutline.h"

#include <algorithm>
#include <limits>

#include "game/content/Primitives.h"

namespace game {

std::vector<glm::vec2> FitTrackOutline(std::span<const glm::vec2> waypoints, glm::vec2 boxSize,
                                       float margin) {
  if (waypoints.size() < 2) return {};
  glm::vec2 lo(std::numeric_limits<float>::max());
  glm::vec2 hi(std::numeric_limits<float>::lowest());
  for (glm::vec2 p : waypoints) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec2 extent = hi - lo;
  if (extent.x <= 0.0f && extent.y <= 0.0f) return {};
  // A margin wider than half the box leaves zero room instead of a negative size, which would
  // mirror the track.
  const glm::vec2 room = glm::max(boxSize - 2.0f * margin, glm::vec2(0.0f));
  // One scale for both axes keeps the track's shape; a flat axis does not limit it.
  float scale = std::numeric_limits<float>::max();
  // For waypoints (0,0) and (10,5) in a 100 by 100 box with margin 10, room is 80 and the scale is
  // min(8, 16) = 8, giving (10,30) and (90,70).
  if (extent.x > 0.0f) scale = std::min(scale, room.x / extent.x);
  if (extent.y > 0.0f) scale = std::min(scale, room.y / extent.y);
  const glm::vec2 centre = (lo + hi) * 0.5f;
  const glm::vec2 boxCentre = boxSize * 0.5f;

  std::vector<glm::vec2> outline;
  outline.reserve(waypoints.size() + 1);
  for (glm::vec2 p : waypoints) outline.push_back(boxCentre + (p - centre) * scale);
  outline.push_back(outline.front());
  return outline;
}

void PaintTrackOutline(Painter& picture, std::span<const glm::vec2> outline, float width,
                       glm::vec4 colour) {
  const float half = width * 0.5f;
  const float top = static_cast<float>(picture.height());
  // The painter's rows run from the top.
  auto toPicture = [top](glm::vec2 p) { return glm::vec2(p.x, top - p.y); };
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    const glm::vec2 a = toPicture(outline[i]);
    const glm::vec2 b = toPicture(outline[i + 1]);
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    // Repeated points have no direction, and dividing by their zero length would give invalid
    // corners.
    if (length > 0.0f) {
      const glm::vec2 side = glm::vec2(-along.y, along.x) / length * half;
      picture.Triangle(a + side, b + side, b - side, colour);
      picture.Triangle(a + side, b - side, a - side, colour);
    }
    picture.Disc(a.x, a.y, half, colour);
  }
}

}  // namespace game
