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

using namespace engine;

class UIBlink : public Component {
 public:
  RawImage* rwImg = nullptr;
  Image* img = nullptr;
  Text* txt = nullptr;
  float interval = 0.0f;   // 0 blinks every half second
  float nextFrame = 0.0f;  // game time of the next toggle

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
