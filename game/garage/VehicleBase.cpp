/*
 * Turns pointer drags into turntable spin and camera tilt. Update sorts the pointer into press,
 * drag or release, then applies the decayed spin whether or not a drag is going on.
 */
#include "game/garage/VehicleBase.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiWorld.h"
#include "game/garage/GarageRules.h"
#include "game/garage/SmoothFollowCopy.h"

namespace game {

using namespace engine;

void VehicleBase::Update() {
  // The turntable takes the presses that no button of the interface takes.
  const glm::vec2 pointer = Input::mousePosition();
  // pressed_ is set only by a press off the interface, so a drag that began on a button turns
  // nothing.
  if (Input::GetMouseButtonDown(0) && !GUIElementHitTest(pointer, Engine::Get().world))
    OnTouchDown(pointer);
  else if (pressed_ && Input::GetMouseButton(0) && glm::vec2(prevPoint) != pointer)
    OnDrag(pointer);
  if (!Input::GetMouseButton(0)) pressed_ = false;

  speed = DecayedSpin(speed);
  transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), SpinDegrees(speed, Time::deltaTime()));
}

void VehicleBase::OnTouchDown(glm::vec2 point) {
  pressed_ = true;
  prevPoint = glm::vec3(point, 0.0f);
}

void VehicleBase::OnDrag(glm::vec2 point) {
  // Moving from x 300 to 290 gives spin 2: the table turns 2 degrees now, and Update carries on
  // from that speed.
  speed = DragSpin(prevPoint.x, point.x);
  transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), speed);
  SmoothFollowCopy::zCor += DragTilt(prevPoint.y, point.y);
  prevPoint = glm::vec3(point, 0.0f);
}

}  // namespace game
