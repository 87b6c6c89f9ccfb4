// Fits legacy pixel-placed pictures and texts laid out for a 480 x 320 screen to the real
// screen, once, then removes itself. Wide screens (1.5 x or more) switch to the big fonts.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class GUIText;
class GUITexture;
}  // namespace engine

namespace game {

class AdjustGUI : public engine::Component {
 public:
  static constexpr float kDesignWidth = 480.0f;
  static constexpr float kDesignHeight = 320.0f;

  std::vector<engine::GUITexture*> TextureArray;
  std::vector<engine::GUIText*> TextArray1;
  std::vector<engine::GUIText*> TextArray2;
  engine::FontStyle BigFont1 = engine::FontStyle::Bold;
  engine::FontStyle BigFont2 = engine::FontStyle::Bold;
  float wmult = 0.0f;
  float hmult = 0.0f;

  void Awake() override;
  // Scales every listed element for a screen of this size and empties the lists.
  void adjust(glm::vec2 screen);
};

}  // namespace game
