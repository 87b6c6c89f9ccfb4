// Makes an interface piece blink: the picture, image and text on its object are switched on
// and off in turn, every `interval` seconds of game time.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class UIBlink : public engine::Component {
 public:
  engine::RawImage* rwImg = nullptr;
  engine::Image* img = nullptr;
  engine::Text* txt = nullptr;
  float interval = 0.0f;   // 0 blinks every half second
  float nextFrame = 0.0f;  // game time of the next toggle

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
