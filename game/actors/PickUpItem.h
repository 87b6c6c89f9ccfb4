// A group of collectable coins, fuel cans and nitro bottles at a fixed lap distance. What was
// collected comes back each lap, except what the collector destroyed.
#pragma once

#include "game/actors/Vehicle.h"

namespace game {

class PickUpItem : public Vehicle {
 public:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
