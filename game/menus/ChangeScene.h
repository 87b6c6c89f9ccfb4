// Back to the start of the game: the build's first scene (the main menu).
#pragma once

#include "engine/core/Component.h"

namespace game {

class ChangeScene : public engine::Component {
 public:
  void nextScene();
};

}  // namespace game
