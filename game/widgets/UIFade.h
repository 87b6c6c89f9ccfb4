// Fades a short-lived effect away and removes it: an image, raw image or text whose alpha
// falls to 0 over `duration`, optionally spinning and growing; a fading text also drifts up.
// An image with a duration of exactly 0.7 stays in place, invisible, when faded out.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class UIFade : public engine::Component {
 public:
  static constexpr float kKeptImageDuration = 0.7f;

  engine::RawImage* rwImg = nullptr;
  engine::Image* img = nullptr;
  engine::Text* txt = nullptr;
  bool shouldRotate = true;
  bool shouldScale = false;
  float duration = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
