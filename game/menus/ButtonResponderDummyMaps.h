// A map picker: a button that starts the race of its level straight away (levels 1..8).
#pragma once

#include "game/race/ButtonListener.h"

namespace game {

class ButtonResponderDummyMaps : public ButtonListener {
 public:
  static constexpr int kHighestLevel = 8;

  int buttonNumber = 0;  // the level

  ButtonResponderDummyMaps() { scaleOnHold = true; }
  void OnButtonClicked() override { respondToButtonClick(); }
  void respondToButtonClick();
};

}  // namespace game
