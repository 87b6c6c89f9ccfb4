// A touch button that runs the action its screen bound to it when clicked: the mode buttons
// run their GUIEvents action, the showroom's stand-in buttons their scene change.
#pragma once

#include <functional>

#include "game/race/ButtonListener.h"

namespace game {

class ActionButton : public ButtonListener {
 public:
  std::function<void()> onClicked;

  ActionButton() { scaleOnHold = true; }
  void OnButtonClicked() override {
    if (onClicked) onClicked();
  }
};

}  // namespace game
