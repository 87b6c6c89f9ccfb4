/*
 * Subtracts the calibrated level, zeroes the dead zone, edges included, and scales the rest.
 */
#include "game/race/TiltRules.h"

namespace game {

float TiltSteering(float tiltX, float neutralX, float sensitivity) {
  const float a = tiltX - neutralX;
  return a > kTiltDeadZone || a < -kTiltDeadZone ? a * kTiltGain * sensitivity : 0.0f;
}

}  // namespace game
