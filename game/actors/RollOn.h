// The roll-over of a wrecked opponent car: it is flung sideways along a parabola, turning over
// about its long axis with its blob shadow following on the road, and explodes where it lands.
#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/actors/Vehicle.h"

namespace engine {
class AudioSource;
}

namespace game {

// y = A x² + B x + C through three points with distinct x.
struct Parabola {
  float A = 0.0f, B = 0.0f, C = 0.0f;
};
Parabola ParabolaThrough(float x1, float y1, float x2, float y2, float x3, float y3);

// A landing with this sideways step (already slowed by the bounce) is loud enough for the
// explosion sound.
bool LandingBlasts(float speedX);

class RollOn : public engine::Component {
 public:
  engine::AudioClip blast;
  engine::Transform* body = nullptr;
  engine::Transform* shadow = nullptr;
  engine::Template explosion;
  engine::Ref<engine::GameObject> exp;
  glm::vec3 shadowOrgPosition{0.0f};
  float xOfArrow = 0.0f, yOfArrow = 0.0f;
  float speedX = 0.0f, speedY = 0.0f;
  float A = 0.0f, B = 0.0f, C = 0.0f;
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, x3 = 0.0f, y3 = 0.0f;
  int isInAir = 0;  // 1 while the car is above the road
  int bounceCount = 0;
  glm::vec3 prevPosition{0.0f};
  bool rollFlag = false;  // true while the car flies
  bool debugFlag = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void rollRight();
  void rollLeft();
  // Flies away from a car at x: to the right when x is left of this car, else to the left.
  void rollAwayFrom(float x);
  void activate();

  engine::AudioSource* audioSource() const { return audio_; }

 private:
  // The three points and the parabola of a flight from the current position.
  void setUpFlight();
  void fly(int gameType);

  engine::AudioSource* audio_ = nullptr;
};

}  // namespace game
