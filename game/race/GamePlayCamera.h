// The race camera's zoom rules: the view opens from 35 towards 45 degrees while the
// accelerator is held and closes back a little faster when it is let go.
#pragma once

namespace game {

inline constexpr float kNarrowestView = 35.0f;
inline constexpr float kWidestView = 45.0f;

// zoomValue after one frame of dt seconds with the view currently at fieldOfView.
float ZoomStep(float zoomValue, float fieldOfView, float inputVertical, float dt);
// The field of view for a zoom value and the car's top speed (per frame).
float FieldOfViewFor(float zoomValue, float maxSpeed);

}  // namespace game
