// The race's pause button: freezes the race behind the dark pause screen, silences every
// sound and asks for an interstitial. It takes no presses while the race is paused.
// Escape, P and a gamepad's Start press it too, and so does the game losing the player: the
// window losing focus or being minimised, or the app going to the background. Only the player
// ends the pause (the resume button, or P or Start on the pause screen); getting the focus
// back does not.
#pragma once

#include "engine/core/SceneSingleton.h"
#include "game/race/ButtonListener.h"

namespace engine {
class AudioListener;
}

namespace game {
class ButtonResponderResume;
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
  ButtonResponderResume* resumeButton = nullptr;  // the pause screen's

  static constexpr const char* kPauseKeys[] = {"escape", "p"};
  static constexpr const char* kPausePadButton = "start";

  void OnAwake() override;
  void OnStart() override;
  void OnButtonClicked() override;
  void OnUpdate() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

  void pauseGame();
  void pauseTheGame();

 private:
  engine::RectTransform* rt = nullptr;
  engine::SceneSingleton<ButtonResponderPause> agentSlot_{agent};
};

}  // namespace game
