// Marks an interface object as a button the focus ring can rest on: while it is active and
// shown on screen inside a live FocusScope, the d-pad and the arrow keys reach it and A or
// Enter presses it, as a tap on its middle would. The game's button bases add it by themselves.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Focusable : public Component {
 public:
  // Marks the object (once) and returns its mark.
  static Focusable* Mark(GameObject& object);
};

}  // namespace engine
