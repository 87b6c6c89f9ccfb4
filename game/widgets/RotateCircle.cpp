/*
 * Scales the turn by frame time, so a full circle takes six seconds at any frame rate.
 */
#include "game/widgets/RotateCircle.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace game {

using namespace engine;

void RotateCircle::Update() {
  transform().Rotate({0.0f, 0.0f, -60.0f * Time::deltaTime()});
}

}  // namespace game
