// A flash over the screen: each time its object is shown, its image lights up at full
// `peakAlpha` and fades out over `duration` seconds of game time, then hides the object
// again, ready for the next flash (the white flash of a Cop Pursuit fly-by).
#pragma once

#include "engine/core/Component.h"

namespace game {

class FlashFade : public engine::Component {
 public:
  float peakAlpha = 0.85f;
  float duration = 0.6f;

  void OnEnable() override;
  void Update() override;

 private:
  float left_ = 0.0f;
};

}  // namespace game
