// A knock-out gate across the road at a fixed lap distance. Touching it counts a checkpoint;
// once well behind the player it re-arms for the next lap.
#pragma once

#include "game/actors/Vehicle.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Checkpoint : public Vehicle {
 public:
  engine::MeshRenderer* checkpointBoard = nullptr;

  void OnAwake() override;
  void OnUpdate() override;
};

}  // namespace game
