/*
 * Turns by a step per frame, without frame time; a player speed.z of 2 gives 14 degrees about y.
 */
#include "game/widgets/RotateContinuousBy.h"

#include "engine/core/Transform.h"
#include "game/race/GamePlay.h"

namespace game {

using namespace engine;

void RotateContinuousBy::Update() {
  const float y = GamePlay::player ? GamePlay::player->speed.z * 7.0f : rotation.y;
  transform().Rotate({rotation.x, y, rotation.z});
}

}  // namespace game
