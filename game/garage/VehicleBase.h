// The showroom's turntable under the displayed car: a drag across the screen spins it (and a
// drag up or down tilts the orbit camera), a flick keeps it turning, and it slows down by
// itself, never quite to a stop.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class VehicleBase : public engine::Component {
 public:
  float speed = 0.0f;          // spin in degrees per step
  glm::vec3 prevPoint{0.0f};   // pointer at the previous drag event

  void Update() override;

  // A press on the turntable (anywhere on screen off the interface) and its drag events.
  void OnTouchDown(glm::vec2 point);
  void OnDrag(glm::vec2 point);

 private:
  bool pressed_ = false;
};

}  // namespace game
