// The crash pop-up of the race: when the player's car crashes it shakes the camera, freezes the
// race, asks for an interstitial and offers to resume, restart the level or go back to level
// selection. Resuming restores the car's health and lets it spin back onto the road.
#pragma once

#include "engine/core/SceneSingleton.h"
#include "game/race/ButtonListener.h"

namespace engine {
class AudioListener;
}

namespace game {

class CrashedAlert : public engine::Component {
 public:
  // The pop-up of the race scene.
  static CrashedAlert* agent;

  engine::Transform* crashAlert = nullptr;  // the pop-up

  void Awake() override;
  void Start() override;
  void Update() override;

  // Opens the pop-up for a crash flagged by the player's car, unless the race is paused (it
  // then opens once the pause ends).
  void checkCrash();
  engine::Routine ShowCrashedAlert();
  void ResumeGame();
  void RestartGame();
  void LevelSelection();
  // 0.6 s later both crash flags return to 0.
  engine::Routine ResetSideHitFlag();

 private:
  engine::AudioListener* listener() const;

  engine::SceneSingleton<CrashedAlert> agentSlot_{agent};
};

// One of the pop-up's buttons.
class ButtonResponderCrash : public ButtonListener {
 public:
  enum Action { Resume = 0, Restart = 1, Levels = 2 };

  Action action = Resume;
  CrashedAlert* alert = nullptr;  // the scene's pop-up when none was given

  void OnButtonClicked() override;
};

}  // namespace game
