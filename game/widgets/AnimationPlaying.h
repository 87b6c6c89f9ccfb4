// The driver figure's steering lean: two additive lean poses, "LEFT" and "RIGHT", whose
// normalised times follow the smoothed steering input, so the figure leans into the turn.
#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace game {

// One pose layered over the figure; normalizedTime 0..1 is how far it is played in.
struct AnimationState {
  std::string name;
  int layer = 0;
  bool additive = false;
  bool clampForever = false;
  bool enabled = false;
  float weight = 0.0f;
  float normalizedTime = 0.0f;
};

class AnimationPlaying : public engine::Component {
 public:
  // How far the figure rolls at a full lean, in degrees.
  static constexpr float kFullLeanDegrees = 12.0f;

  AnimationState leanLeft;
  AnimationState leanRight;
  float inputSteer = 0.0f;
  // Scene data.
  bool gameStarted = false;
  bool gameEnd = false;
  bool playerDone = false;
  float inputHorizontal = 0.0f;

  void Start() override;
  void Update() override;

 private:
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
