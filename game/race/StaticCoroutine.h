// Timed steps shared by routines of several screens.
#pragma once

#include "engine/core/Routine.h"

namespace game {

using namespace engine;

class StaticCoroutine {
 public:
  // Ends once `delay` seconds of real time have passed, whatever the game's time scale:
  //   co_await StaticCoroutine::WaitForRealTime(1.5f);
  static Routine WaitForRealTime(float delay);
};

}  // namespace game
