// A computer-driven car: a rival of the lap races, a pursuit target, a car to smash, or traffic
// sharing the road. It keeps its place on the track by distance like every track object, holds
// itself near the player with a rubber band on its speed, changes lanes now and then, dodges
// the car ahead, and is bumped, pushed aside and wrecked by the player's car and the blades.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/actors/Vehicle.h"

namespace engine {
class Collider;
}

namespace game {

class RollOn;

// Speed the rubber band aims at for a car `distanceFromPlayer` behind the point 20 units ahead
// of the player (negative: ahead of it), with top speed maxSpeed. Never below half the top
// speed, except for a knocked-out car, which aims at 0.
float RubberBandTarget(int gameType, float maxSpeed, float distanceFromPlayer, int isKnockedOut);

// One frame of the rubber band: forward speed s moves towards target T by the acceleration
// a (three times as fast from a near standstill and when slowing). A car with no health never
// speeds up.
float RubberBandStep(float s, float T, float a, float health);

// The random lane changes of a kind of race: how often one is tried, where on the road ahead
// it may start and how fast the car drifts sideways.
struct LaneChangeRule {
  int everyFrames;
  float nearZ, farZ;       // only while nearZ < z < farZ
  float minStep, maxStep;  // sideways speed, units per frame
  bool middleMovesLeft;    // a car at x = 0 drifts left; otherwise it stays
};

class Opponent : public Vehicle {
 public:
  // type values.
  static constexpr int kRacer = 0;    // a rival or a target
  static constexpr int kTraffic = 1;  // an extra car beyond the race field
  // Rally and Knock-Out: rivals on screen ahead drift gently.
  static constexpr LaneChangeRule kLapRaceLanes{200, 5.0f, 85.0f, 0.01f, 0.03f, false};
  // Cop Pursuit and Smash & Crash: cars far ahead or behind swerve more often and harder.
  static constexpr LaneChangeRule kPursuitAndSmashLanes{150, -500.0f, 150.0f, 0.05f, 0.08f, true};
  // rollFlag value that ends the hop sequence.
  static constexpr int kHopDone = 5;

  int timerDelay = 0;
  engine::Transform* body = nullptr;
  engine::Transform* center = nullptr;
  engine::Transform* shadow = nullptr;
  engine::Template dashEffectPrefab;
  float targetX = 0.0f;  // x of a lane change in progress; 0 when none
  float distanceFromPlayer = 0.0f;
  float health = 100.0f;
  engine::Transform* pointer = nullptr;
  engine::Transform* healthBar = nullptr;
  int type = kRacer;
  engine::Template crashEffect;
  engine::MaterialPtr actualMaterial;
  int rollFlag = 0;
  glm::vec3 pointerScale{1.0f};
  engine::Ref<engine::GameObject> smokeEffect;
  RollOn* rollOn = nullptr;

  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void manageSpeed();
  // Counts timerDelay up; past the rule's frame count it starts over and tries a lane change.
  void manageTimer(const LaneChangeRule& rule);
  // Starts a random lane change, when the car is where the rule allows one and none runs.
  void timerFunction(const LaneChangeRule& rule);
  void manageHPType();
  void manageSCType();
  // Looks 30 units ahead and moves 3 units aside from an opponent car found there.
  void manageTrafficCollision();
  // Wrecks the car: smoke and fire on it, no health bar, no more contacts, no pointer, and a
  // small black dot on the mini-map.
  void damageCar();
  void showVehicle();
  void hideVehicle();
  // A four-step hop through the air and back to the origin.
  void rollInAir();

 private:
  void moveInLane();
  void knockOutIfLast();
};

}  // namespace game
