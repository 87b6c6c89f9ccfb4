// The race's pause button: freezes the race behind the dark pause screen, silences every
// sound and asks for an interstitial. It takes no presses while the race is paused.
#pragma once

#include "engine/core/SceneSingleton.h"
#include "game/race/ButtonListener.h"

namespace engine {
class AudioListener;
}

namespace game {

class ButtonResponderPause : public ButtonListener {
 public:
  // The pause button of the race scene.
  static ButtonResponderPause* agent;

  engine::Transform* blackBg = nullptr;  // the pause screen
  // The scene's listener; switching it off silences everything. Found in the scene at start
  // when none was given.
  engine::AudioListener* audioListener = nullptr;

  void OnAwake() override;
  void OnStart() override;
  void OnButtonClicked() override;
  void OnUpdate() override;

  void pauseGame();
  void pauseTheGame();

 private:
  engine::RectTransform* rt = nullptr;
  engine::SceneSingleton<ButtonResponderPause> agentSlot_{agent};
};

}  // namespace game
