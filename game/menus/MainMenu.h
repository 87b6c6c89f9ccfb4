// The main menu's controller: applies the development switches when the menu opens, slides
// the title in and starts the menu music.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class MainMenu : public engine::Component {
 public:
  engine::Transform* title = nullptr;
  // Development switches (configuration values dev.*), acting at every start of the menu.
  bool deletePrefs = false;
  bool unlockAllCars = false;
  bool unlockAllLevels = false;

  void Awake() override;
  void Start() override;
};

// Starts the menu music looping on the sound bank unless the bank is already playing.
void PlayMenuMusic();

}  // namespace game
