// A generic menu button: its number picks what it does (next, main menu, restart, level
// selection with or without stopping the music). The main-menu and level buttons stay
// disabled while the level screen replays an unlock.
#pragma once

#include "game/race/ButtonListener.h"

namespace game {

class ButtonResponder : public ButtonListener {
 public:
  // buttonNumber values.
  static constexpr int kNext = 1;
  static constexpr int kMainMenu = 2;
  static constexpr int kRestart = 3;
  static constexpr int kLevelSelectionStopMusic = 4;
  static constexpr int kLevelSelection = 5;

  int buttonNumber = 0;

  ButtonResponder() { scaleOnHold = true; }
  void OnUpdate() override;
  void OnButtonClicked() override { respondToButtonClick(); }
  void respondToButtonClick();
};

}  // namespace game
