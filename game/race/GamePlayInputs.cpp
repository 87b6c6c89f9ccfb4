// The race controller's control reading: device tilt or the steering buttons on a phone, the
// arrow and WASD keys on a desktop, and a gamepad anywhere (it reads through the same axes as
// the keys: stick or d-pad steer, A or the right trigger accelerate).
#include <algorithm>

#include "engine/input/Input.h"
#include "game/race/GamePlay.h"
#include "game/race/TiltRules.h"
#include "game/state/PlayerSettings.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {
constexpr float kSteerStep = 0.07f;  // per frame while a steering button is held
constexpr float kCentreStep = 0.1f;  // per frame back to straight once it is let go
}  // namespace

namespace {
// The steering buttons ramp the steering up while held and back to straight when let go.
float RampSteering(float steering, float buttons) {
  if (buttons == 1.0f) {
    // The test comes before the step, so the value stops one step past 1.
    if (steering < 1.0f) steering += kSteerStep;
  } else if (buttons == -1.0f) {
    if (steering > -1.0f) steering -= kSteerStep;
  } else if (buttons == 0.0f) {
    if (steering > 0.0f)
      steering = std::max(0.0f, steering - kCentreStep);
    else if (steering < 0.0f)
      steering = std::min(0.0f, steering + kCentreStep);
  }
  return steering;
}
}  // namespace

void GamePlay::setInputs() {
  if (Input::isMobilePlatform() && !Input::padInUse()) {
    if (control_type == Tilt) {
      const TiltSettings tilt = ReadTiltSettings();
      inputHorizontal = TiltSteering(Input::acceleration().x, tilt.neutralX, tilt.sensitivity);
    } else {
      inputHorizontal = RampSteering(inputHorizontal, inputRLButtons);
    }
  } else {
    // Keys first; the on-screen buttons also work with the mouse while no key is used.
    const float keysH = Input::GetAxis("Horizontal");
    const float keysV = Input::GetAxis("Vertical");
    inputHorizontal = keysH != 0.0f ? keysH : RampSteering(inputHorizontal, inputRLButtons);
    if (keysV != 0.0f || lastKeyVertical_ != 0.0f) inputVertical = keysV;
    lastKeyVertical_ = keysV;
    // Only the player's own accelerator counts: the drive-off below forces inputVertical,
    // and reading that back would widen the view before the player has touched anything.
    if (keysV > 0.0f) inputFlag = 1;
  }
  // Cop Pursuit and Smash & Crash drive off by themselves until the accelerator is first used.
  if ((gameType == kGameTypeCopPursuit || gameType == kGameTypeSmashAndCrash) && inputFlag == 0)
    inputVertical = 1.0f;
}

}  // namespace game
