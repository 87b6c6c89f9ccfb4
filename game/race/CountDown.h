// The start countdown of Rally and Knock-Out: numbers pop up over a red start light, "GO!"
// pops up in green and the race starts at that moment; then the text shrinks away and the
// light is removed. It sits on a text of the race canvas with a vertical gradient.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class CountDown : public engine::Component {
 public:
  float interval = 0.0f;        // seconds between counts; 0 means 0.5
  int maxValue = 3;             // the first number shown
  engine::Transform* signal = nullptr;  // the start light

  void Awake() override;
  void Start() override;

  engine::Routine startCountDown();

 private:
  void showTick(int i);
  void paintSignal(glm::vec4 colour);

  glm::vec3 actualScale{1.0f};
};

}  // namespace game
