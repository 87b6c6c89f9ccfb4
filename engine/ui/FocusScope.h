// A screen, or a window over one, that takes the focus of the d-pad and the keys: its buttons
// (the Focusable objects below it that are shown on screen) are the ones the focus moves
// between. Of the scopes that are active, the one of the highest layer holds the focus (ties:
// the one made last), so a pause screen, a pop-up or an alert takes it while it shows and gives
// it back when it hides; a window without a button to focus still holds it, so nothing behind
// it is reached. B or Escape presses the scope's back button.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class FocusScope : public Component {
 public:
  // Layers of the game's screens and the windows over them.
  static constexpr int kScreenLayer = 0;
  static constexpr int kWindowLayer = 10;  // pause screen, crash pop-up, alerts, options
  static constexpr int kResultsLayer = 20;
  static constexpr int kAdLayer = 100;

  int layer = kScreenLayer;
  // The button B and Escape press; none: they do nothing here.
  std::string backButton;
  // Where the focus starts: the first of these that is shown, else the button nearest the
  // middle of the screen.
  std::vector<std::string> firstFocus;
  // Buttons at the screen's edge that a push on the way nothing more lies presses (paging
  // arrows: right on the "next" arrow pages on).
  std::vector<std::string> pressedByPushingOn;
  // Told whenever the player moves the focus to one of the scope's buttons (a scrolling list
  // brings it into view).
  std::function<void(GameObject& focused)> onFocus;

  // The button focused in this scope, kept while a window over it holds the focus.
  Ref<GameObject> focused;

  FocusScope();
  ~FocusScope() override;
  // Every scope that exists, live or not, so that a frame finds the live one without walking
  // the world.
  static const std::vector<FocusScope*>& All();

  void Awake() override;
  bool PressedByPushingOn(const std::string& name) const {
    return std::find(pressedByPushingOn.begin(), pressedByPushingOn.end(), name) !=
           pressedByPushingOn.end();
  }
};

}  // namespace engine
