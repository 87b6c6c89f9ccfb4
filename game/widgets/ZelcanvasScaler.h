// Fits the children of a canvas laid out for a reference resolution to the screen, once:
// scales their positions and sizes and, when matching one axis, keeps the outermost
// children as far (relatively) from the screen edges as they were designed.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

enum UiScaleMode {
  MatchWidth = 0,
  MatchHeight = 1,
  MatchHeightThenWidth_incomplete = 2,
  Stretch = 3,
};

class ZelcanvasScaler : public engine::Component {
 public:
  UiScaleMode UI_SCALE_MODE = MatchHeight;
  glm::vec2 referenceResolution{1280.0f, 720.0f};

  float wmult = 0.0f, hmult = 0.0f, usedmult = 0.0f;
  float oldHighest = 0.0f, oldLowest = 0.0f, newHighest = 0.0f, newLowest = 0.0f;
  float highGapPercent = 0.0f, lowGapPercent = 0.0f, topVar = 0.0f, bottomVar = 0.0f;

  void Awake() override;
  // Fits the children (one level deep) to a screen of this size.
  void scaleChildren(glm::vec2 screen);
};

}  // namespace game
