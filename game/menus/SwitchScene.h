// Scene changes a screen's buttons can call: main menu, level selection, the results' next
// step, the showroom.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SwitchScene : public engine::Component {
 public:
  void GoToMainMenu();
  void GoToLevelSelection();
  void GoToNextLevel();
  void GoToVehicleSelection();
};

}  // namespace game
