// A legacy picture button that shrinks by ConstantPercentage (5.5 %) while pressed.
#pragma once

#include "engine/audio/AudioClip.h"
#include "game/widgets/PressFeedback.h"

namespace game {

class ZoomingGUINew : public PressFeedback {
 public:
  int serial = 0;                        // scene data
  std::shared_ptr<engine::AudioClip> carEffect;  // scene data

 protected:
  void setShrink() override {
    width = ActualWidth * ConstantPercentage / 100.0f;
    height = ActualHeight * ConstantPercentage / 100.0f;
  }
};

}  // namespace game
