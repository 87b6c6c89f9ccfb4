// How far the device's sideways tilt steers the car: the tilt is read from the level the
// player calibrated, a small dead zone around level steers straight, and beyond it the
// steering grows with the tilt times the player's sensitivity.
#pragma once

namespace game {

inline constexpr float kTiltDeadZone = 0.01f;  // g
inline constexpr float kTiltGain = 3.0f;       // steering per g at sensitivity 1

// tiltX: the device's sideways tilt in g; neutralX: the calibrated level; sensitivity: 1 as
// tuned.
float TiltSteering(float tiltX, float neutralX, float sensitivity);

}  // namespace game
