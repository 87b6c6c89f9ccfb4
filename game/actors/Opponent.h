// A computer-driven car: a rival of the lap races, a pursuit target, a car to smash, or traffic
// sharing the road. It keeps its place on the track by distance like every track object; the
// player's car and the blades bump it, push it aside and wreck it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/actors/Vehicle.h"

namespace game {

class RollOn;

class Opponent : public Vehicle {
 public:
  // type values.
  static constexpr int kRacer = 0;    // a rival or a target
  static constexpr int kTraffic = 1;  // an extra car beyond the race field

  int timerDelay = 0;
  Transform* body = nullptr;
  Transform* center = nullptr;
  Transform* shadow = nullptr;
  Template dashEffectPrefab;
  float targetX = 0.0f;  // x of a lane change in progress; 0 when none
  float distanceFromPlayer = 0.0f;
  float health = 100.0f;
  Transform* pointer = nullptr;
  Transform* healthBar = nullptr;
  int type = kRacer;
  Template crashEffect;
  MaterialPtr actualMaterial;
  int rollFlag = 0;
  glm::vec3 pointerScale{1.0f};
  Ref<GameObject> smokeEffect;
  RollOn* rollOn = nullptr;

  // Wrecks the car: smoke and fire on it, no health bar, no more contacts, no pointer, and a
  // small black dot on the mini-map.
  void damageCar();
};

}  // namespace game
