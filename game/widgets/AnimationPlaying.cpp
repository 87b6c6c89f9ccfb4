/*
 * Update eases the doubled steering input into inputSteer, then derives two opposite pose times
 * and a roll about z from it. Start has to run first, because it stores the rest rotation the roll
 * is applied to.
 */
#include "game/widgets/AnimationPlaying.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/race/GamePlay.h"

namespace game {

using namespace engine;

namespace {
AnimationState LeanPose(const std::string& name) {
  return {.name = name,
          .layer = 10,
          .additive = true,
          .clampForever = true,
          .enabled = true,
          .weight = 1.0f,
          .normalizedTime = 0.0f};
}
}  // namespace

void AnimationPlaying::Start() {
  leanLeft = LeanPose("LEFT");
  leanRight = LeanPose("RIGHT");
  restRotation_ = transform().localRotation;
}

void AnimationPlaying::Update() {
  const float steer = GamePlay::agent ? GamePlay::agent->inputHorizontal * 2.0f : 0.0f;
  // The cap at 1 keeps a frame longer than 0.1 s from overshooting the target.
  const float t = std::min(1.0f, 10.0f * Time::deltaTime());
  inputSteer = std::clamp(inputSteer + (steer - inputSteer) * t, -1.0f, 1.0f);
  leanLeft.normalizedTime = -inputSteer;
  leanRight.normalizedTime = inputSteer;
  // The two additive poses together roll the figure by the right pose less the left one.
  const float roll = (leanRight.normalizedTime - leanLeft.normalizedTime) * 0.5f;
  // Starting from the rest rotation keeps rolls from adding up; an inputSteer of 0.5 gives -6
  // degrees.
  transform().localRotation = restRotation_ * QuatFromEuler({0, 0, -roll * kFullLeanDegrees});
}

}  // namespace game
