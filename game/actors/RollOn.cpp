/*
 * Throws a wrecked car sideways through the air along a parabola and ends the flight in an
 * explosion. A roll call picks the sideways speed and activate lays the curve through three
 * points; from then on Update calls fly each frame while rollFlag is set. fly moves the car, its
 * shadow and its spinning body, and on landing restores the time scale and the target's saved
 * speed. The car is then parked behind the camera, and in Smash & Crash also hidden. Start must
 * have run first, since it records the shadow's offset and sets up the sound.
 */
#include "game/actors/RollOn.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/actors/Opponent.h"
#include "game/race/GamePlay.h"
#include "game/race/RaceUpdateOrder.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {

const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);
constexpr float kRise = 0.15f;
constexpr float kSideways = 0.1f;
constexpr float kSidewaysSmash = 0.2f;
// Sideways step above which a landing is heard.
constexpr float kBlastThreshold = 0.09f;
// Rise below which a flight has died away.
constexpr float kDeadRise = 0.015f;
// Shadow scale beyond which the car counts as landed far below the road.
constexpr float kExplodeShadowScale = 1.5f;
// Wrecks rest here, behind the camera; in Smash & Crash far enough back to be recycled.
constexpr float kRestZ = -1.0f;
constexpr float kRestZSmash = -160.0f;

int RaceGameType() {
  return GamePlay::agent ? GamePlay::agent->gameType : 0;
}

}  // namespace

// Solves y = A x^2 + B x + C. D equals (x1 - x2)(x1 - x3)(x2 - x3), so it is 0 when two points
// share an x, and a default curve is returned instead of dividing. The points (0, 0), (2.5, 3.75)
// and (5, 0) give A = -0.6, B = 3, C = 0.
Parabola ParabolaThrough(float x1, float y1, float x2, float y2, float x3, float y3) {
  const float D = x2 * x2 * x3 - x2 * x3 * x3 + x1 * x1 * (x2 - x3) - x1 * (x2 * x2 - x3 * x3);
  if (D == 0.0f) return {};
  Parabola p;
  p.A = (x3 * (y2 - y1) + x2 * (y1 - y3) + x1 * (y3 - y2)) / D;
  p.B = (x3 * x3 * (y1 - y2) + x2 * x2 * (y3 - y1) + x1 * x1 * (y2 - y3)) / D;
  p.C = (x2 * x3 * (x2 - x3) * y1 + x3 * x1 * (x3 - x1) * y2 + x1 * x2 * (x1 - x2) * y3) / D;
  return p;
}

// fly damps the speed before asking: 0.1 becomes 0.08 and lands silently, while the Smash & Crash
// speed of 0.2 becomes 0.16 and is heard.
bool LandingBlasts(float speedX) {
  return std::abs(speedX) > kBlastThreshold;
}

// A wrecked car's flight follows its own frame step.
void RollOn::Awake() {
  setExecutionOrder(race_order::kOpponentCars);
}

void RollOn::Start() {
  rollFlag = false;
  if (debugFlag && explosion)
    Engine::Get().world.Instantiate(explosion, {0.0f, 0.0f, -10.0f}, kNoRotation);
  debugFlag = false;
  const glm::vec3 at = transform().position();
  // With the car at the origin for a moment, the position of a shadow that moves with it equals
  // its offset from the car, which fly adds back after the flight.
  transform().setPosition(glm::vec3(0.0f));
  if (shadow) shadowOrgPosition = shadow->position();
  transform().setPosition(at);
  isInAir = 0;
  bounceCount = 0;
  audio_ = GetComponent<AudioSource>();
  if (!audio_) audio_ = gameObject().AddComponent<AudioSource>();
  audio_->volume = PlayerPrefs::GetInt(kOption4) == kOption4Silent ? 0.0f : 1.0f;
}

void RollOn::rollRight() {
  speedX = RaceGameType() == kGameTypeSmashAndCrash ? kSidewaysSmash : kSideways;
  activate();
}

void RollOn::rollLeft() {
  speedX = RaceGameType() == kGameTypeSmashAndCrash ? -kSidewaysSmash : -kSideways;
  activate();
}

void RollOn::rollAwayFrom(float x) {
  if (x < transform().position().x)
    rollRight();
  else
    rollLeft();
}

void RollOn::activate() {
  speedY = kRise;
  setUpFlight();
  rollFlag = true;
}

// The curve starts at the car, peaks 25 steps on and returns to the starting height after 50. It
// must be rebuilt whenever speedX or speedY changes.
void RollOn::setUpFlight() {
  const glm::vec3 p = transform().position();
  x1 = p.x;
  y1 = p.y;
  x2 = p.x + 25.0f * speedX;
  y2 = p.y + 25.0f * speedY;
  x3 = p.x + 50.0f * speedX;
  y3 = p.y;
  const Parabola curve = ParabolaThrough(x1, y1, x2, y2, x3, y3);
  A = curve.A;
  B = curve.B;
  C = curve.C;
  xOfArrow = x1;
  isInAir = 0;
  prevPosition = p;
}

void RollOn::Update() {
  const int gameType = RaceGameType();
  const bool smash = gameType == kGameTypeSmashAndCrash;
  // In Smash & Crash the wreck drifts back with the road.
  const float d = smash ? 0.3f : 0.0f;
  if (rollFlag) {
    fly(gameType);
  } else if (body && body->localEulerAngles().z != 0.0f) {
    // A flight that ended in the explosion leaves the body turned; this levels it on the next
    // frame.
    body->setLocalEulerAngles(glm::vec3(0.0f));
  }
  if (GameObject* boom = exp.get()) {
    glm::vec3 p = boom->transform().position();
    p.z -= d;
    boom->transform().setPosition(p);
  }
}

void RollOn::fly(int gameType) {
  const bool smash = gameType == kGameTypeSmashAndCrash;
  const float d = smash ? 0.3f : 0.0f;
  glm::vec3 p = transform().position();
  // Scaled to 60 steps a second, so the flight takes the same time at any frame rate and slows
  // with the time scale. The height follows from x alone.
  xOfArrow = p.x + speedX * 0.9f * (Time::deltaTime() * 60.0f);
  yOfArrow = A * xOfArrow * xOfArrow + B * xOfArrow + C;
  p = {xOfArrow, yOfArrow, p.z + d};
  transform().setPosition(p);

  const float s = (yOfArrow + 5.0f) / -7.0f + 1.0f;
  if (shadow) {
    shadow->setPosition({p.x, 0.01f, p.z});
    shadow->localScale = glm::vec3(s);
  }
  if (body) {
    // The car's own rotation stays near none, so its parts only nudge the turn.
    const glm::quat q = transform().rotation();
    const float k = smash ? -100.0f : -175.0f;
    // The turn follows the sideways movement since the last frame: a step of 0.09 gives about -16
    // degrees.
    body->Rotate({q.x, q.y, q.z + (p.x - prevPosition.x) * k});
  }
  // The car must have been above the road once before a height below 0 counts as a landing.
  if (p.y > 0.0f && isInAir == 0) isInAir = 1;

  if (p.y < 0.0f && isInAir == 1) {
    isInAir = 0;
    bounceCount += 1;
    Time::setTimeScale(1.0f);
    if (GamePlay* race = GamePlay::agent; race && race->targetOpponent)
      if (auto* target = race->targetOpponent->gameObject().GetComponent<Vehicle>())
        target->speed.z = target->speedBackUp;
    speedX *= 0.8f;
    speedY *= 0.75f;
    // Comes after the damping above, so the weakened speed decides whether the blast is heard.
    if (LandingBlasts(speedX) && audio_ && blast) audio_->PlayOneShot(blast);
    setUpFlight();
  }
  if (debugFlag) Log("shadow scale ", s);

  if (std::abs(speedY) < kDeadRise) {
    rollFlag = false;
    transform().setPosition({p.x, p.y, kRestZ});
    if (body) {
      body->localRotation = kNoRotation;
      body->setLocalEulerAngles(glm::vec3(0.0f));
    }
    if (shadow) shadow->localScale = glm::vec3(1.0f);
  }
  // The first landing is enough to end the flight. The shadow scale catches a car that never
  // landed: it passes 1.5 below y = -8.5.
  if (s > kExplodeShadowScale || bounceCount > 0) {
    rollFlag = false;
    // Taken before the car is parked, so the explosion appears where it came down.
    const glm::vec3 at = transform().position();
    if (explosion) exp = Engine::Get().world.Instantiate(explosion, at, kNoRotation);
    transform().setPosition({at.x, at.y, kRestZ});
    if (shadow) {
      shadow->localScale = glm::vec3(1.0f);
      shadow->setPosition(transform().position() + shadowOrgPosition);
    }
    bounceCount = 0;
    if (smash) {
      transform().setPosition({at.x, at.y, kRestZSmash});
      if (auto* car = GetComponent<Opponent>()) car->hideVehicle();
    }
  }
  prevPosition = transform().position();
}

}  // namespace game
