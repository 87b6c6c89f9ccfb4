// The moving parts of the rewarded house ad: the car that drives across the card while the
// video plays, the countdown and the progress bar, and the end state once the reward is
// earned. The local ad network calls Countdown every frame of the video.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class HouseAdCard : public engine::Component {
 public:
  float length = 10.0f;  // seconds of video
  engine::Text* countdown = nullptr;
  engine::Text* caption = nullptr;
  engine::Image* progress = nullptr;
  engine::RectTransform* car = nullptr;
  float laneWidth = 600.0f;  // the car drives from -laneWidth/2 to +laneWidth/2, then again

  void Countdown(float secondsLeft);
  void Update() override;

 private:
  float driven_ = 0.0f;
  bool ended_ = false;
};

}  // namespace game
