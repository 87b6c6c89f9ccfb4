// The spinning blades beside the player's car in Smash & Crash: each car they touch loses its
// health at once, is wrecked and rolls away; the called-out colour counts as smashed.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Blades : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
