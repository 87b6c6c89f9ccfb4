// The race camera's own moves: the zoom with the accelerator, the intro flight and the
// development shake. The camera is a child of the player's car from the start step on, so
// its moves are made relative to the car.
#include "game/race/GamePlayCamera.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/race/GamePlay.h"

namespace game {

using namespace engine;

float ZoomStep(float zoomValue, float fieldOfView, float inputVertical, float dt) {
  if (inputVertical > 0.0f && fieldOfView < kWidestView) return zoomValue + dt * 0.08f * 60.0f;
  if (inputVertical <= 0.0f && fieldOfView > kNarrowestView) return zoomValue + dt * -0.1f * 60.0f;
  return zoomValue;
}

float FieldOfViewFor(float zoomValue, float maxSpeed) {
  return zoomValue / maxSpeed * 10.0f + kNarrowestView;
}

void GamePlay::setCamera() {
  if (!camera_ || !player || player->maxSpeed <= 0.0f) return;
  // Nothing changes before the player has first touched the accelerator.
  if (raceStatus != kWaiting && inputFlag == 1)
    zoomValue = ZoomStep(zoomValue, camera_->fieldOfView, inputVertical, Time::deltaTime());
  camera_->fieldOfView = FieldOfViewFor(zoomValue, player->maxSpeed);
}

void GamePlay::animateCameraAtBeginning() {
  const glm::vec3 home = transform().localPosition;
  transform().localPosition = home + glm::vec3(0.0f, -1.5f, -7.0f);
  Tween::MoveLocalTo(&gameObject(), home, 2.5f, {.ease = Ease::easeOutQuad});
}

void GamePlay::shakeCamera() {
  const glm::vec3 at = transform().localPosition;
  Tween::MoveLocalTo(&gameObject(), at + glm::vec3(0.0f, 0.0f, 30.0f), 1.0f,
                     {.ease = Ease::easeOutSine});
}

}  // namespace game
