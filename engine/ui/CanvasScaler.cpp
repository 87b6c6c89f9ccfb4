/*
 * Turns a screen size into a canvas scale factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 1600 by 600 screen against 800 by 600 has logs 1 and 0; a match of 0.5 gives 2^0.5, about
  // 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
