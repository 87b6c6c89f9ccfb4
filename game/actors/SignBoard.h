// A bend warning board beside the road: scrolls past with the road and is removed 50 units
// behind the player.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SignBoard : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
};

}  // namespace game
