// The spinning blades beside the player's car in Smash & Crash: each car they touch loses its
// health at once, is wrecked and rolls away; the called-out colour counts as smashed.
#pragma once

#include "engine/core/Component.h"

namespace game {

using namespace engine;

class Blades : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
