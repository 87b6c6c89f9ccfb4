// The resume button of the pause screen: lets the race go on and brings the sound back.
#pragma once

#include "game/race/ButtonListener.h"

namespace engine {
class AudioListener;
}

namespace game {

class ButtonResponderResume : public ButtonListener {
 public:
  engine::Transform* blackBg = nullptr;  // the pause screen
  // The scene's listener; found in the scene at start when none was given.
  engine::AudioListener* audioListener = nullptr;

  void OnStart() override;
  void OnButtonClicked() override;

 private:
  engine::RectTransform* rt = nullptr;
};

}  // namespace game
