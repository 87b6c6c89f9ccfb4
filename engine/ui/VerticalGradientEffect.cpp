/*
 * Recolours a mesh by height in two passes, first finding the lowest and highest vertex, then
 * blending by each vertex's place between them.
 */
#include "engine/ui/VerticalGradientEffect.h"

#include <algorithm>
#include <limits>

namespace engine {

void VerticalGradientEffect::ModifyMesh(UiMesh& mesh) {
  if (mesh.empty()) return;
  float lowest = std::numeric_limits<float>::max();
  float highest = std::numeric_limits<float>::lowest();
  mesh.ForEachVertex([&](const UiVertex& v) {
    lowest = std::min(lowest, v.position.y);
    highest = std::max(highest, v.position.y);
  });
  const float span = highest - lowest;
  mesh.ForEachVertex([&](UiVertex& v) {
    // Heights from 10 to 30 give 0.25 at 15; a flat mesh gets bottomColor throughout.
    const float t = span > 0.0f ? (v.position.y - lowest) / span : 0.0f;
    v.color = bottomColor + (topColor - bottomColor) * t;
  });
}

}  // namespace engine
