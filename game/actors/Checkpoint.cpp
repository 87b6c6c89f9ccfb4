/*
 * Keeps a gate at its place on the lap and, while it lies beyond z = -200, switches its children
 * and their box colliders back on and paints the board red, ready for the next pass.
 */
#include "game/actors/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/RaceUpdateOrder.h"

namespace game {

using namespace engine;

void Checkpoint::OnAwake() {
  setExecutionOrder(race_order::kRoadObjects);
}

void Checkpoint::OnUpdate() {
  placeOnLapSeam();
  if (transform().position().z >= -200.0f) return;
  for (Transform* child : transform().children()) {
    child->gameObject().SetActive(true);
    if (auto* box = child->gameObject().GetComponent<BoxCollider>()) {
      box->setEnabled(true);
      if (checkpointBoard && checkpointBoard->material)
        checkpointBoard->material->color = {1, 0, 0, 1};
    }
  }
}

}  // namespace game
