// Everything that travels along the track: the player's car, the other cars, checkpoint
// gates and pick-up groups. The road scrolls past instead of the cars moving, so each one
// keeps a distance along the lap; derived kinds add their own frame step in OnUpdate.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace game {

class Vehicle : public engine::Component {
 public:
  // End-of-race codes of `reached`.
  static constexpr int kRacing = 0;
  static constexpr int kAllLapsDriven = 1;
  static constexpr int kOutOfFuel = 2;
  static constexpr int kKnockedOut = 3;
  static constexpr int kGoalReached = 4;
  static constexpr int kTimeUp = -4;
  static constexpr int kBusted = -5;

  engine::Transform* wheelsParent = nullptr;
  glm::vec3 speed{0.0f};  // z forward, x sideways (lane change); units per frame
  float maxSpeed = 0.0f;
  float acceleration = 0.0f;
  float distance = 0.0f;  // from the start/finish arch; negative before it
  int lap = 1;
  int rank = 0;
  int reached = kRacing;
  int isKnockedOut = 0;
  engine::GameObject* rankLine = nullptr;  // progress-bar marker (a UI image)
  engine::GameObject* rankDot = nullptr;   // mini-map dot (a UI image)
  float currDistance = 0.0f;       // distance within the current lap
  float speedBackUp = 0.0f;

  virtual void OnUpdate() {}
  virtual void OnStart() {}
  virtual void OnAwake() {}

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  // Within 300 units after the start of its lap or before its end.
  bool whetherOnBorder() const;
  // Sets z from the lap distance, relative to the arch near the lap seam.
  void placeOnLapSeam();
};

}  // namespace game
