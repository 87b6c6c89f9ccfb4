// Sets the scale factor of the canvas on its object from the screen size: a constant factor,
// or the factor that maps a reference resolution onto the screen, matching the width (0), the
// height (1) or a blend between them (the blend is taken on a log scale, so a screen twice as
// wide and half as high as the reference gives 1 at a match of 0.5).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  glm::vec2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height

  float ScaleFactorFor(glm::vec2 screenSize) const;
};

}  // namespace engine
