// The main menu's mode buttons: each stores its game type and opens level selection. Rally,
// Cop Pursuit and Smash & Crash click and show the loading overlay; Knock-Out does neither.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class GUIEvents : public engine::Component {
 public:
  engine::GameObject* loading = nullptr;  // the loading overlay

  void PlayRally();
  void PlayKnockOut();
  void PlayHP();
  void PlaySmashAndCrash();

 private:
  void play(int gameType, bool clickAndLoading);
};

}  // namespace game
