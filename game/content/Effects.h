// Every particle effect of the game: the look of a particle layer and a helper that adds one
// to an object; effect templates made of layers (bursts that remove themselves, or lasting
// smoke) for pick-ups, car contacts, crashes, wrecks and the celebration of a win; and the
// looks of the layers a car carries (leaves, dust, speed lines, the nitro flame), which the
// car places where its wheels and exhausts are.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

struct Particles {
  bool loop = true;
  float emissionRate = 10.0f;
  int burstCount = 0;
  float startSpeed = 5.0f;
  float startLifetime = 1.0f;
  float startSize = 1.0f;
  float endSize = 1.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravityModifier = 0.0f;
  float velocityStretch = 0.0f;
  float coneAngle = 25.0f;
  bool box = false;
  glm::vec3 boxSize{1.0f};
  bool additive = false;
};

engine::ParticleSystem* AddParticles(engine::GameObject* parent, const std::string& name,
                                     glm::vec3 position, glm::vec3 euler, const Particles& look);

// An effect of particle layers rising from where it is spawned, as the layers say (loops
// included); one with seconds above 0 removes itself after that long.
engine::Template Effect(const char* name, std::vector<Particles> layers, float seconds);
// The same with every layer a one-off burst.
engine::Template Burst(const char* name, std::vector<Particles> layers, float seconds);

// Sparkles of a picked-up coin, fuel can or nitro bottle.
engine::Template CoinEffect();
engine::Template FuelEffect();
engine::Template NitroEffect();
// Sparks where two cars touch.
engine::Template DashEffect();
// Smoke and sparks of the player's car crashing.
engine::Template CrashEffect();
// Smoke and flames that stay on a wreck until it is recycled or hidden.
engine::Template WreckSmoke();
// A wrecked car blowing up where it lands.
engine::Template Explosion();
// The celebration over the car when a race is won: a burst that removes itself.
engine::Template WinEffect();

// Layers a car carries: leaves off a side that leaves the road, dust behind the rear wheels,
// streaks rushing past the camera at speed, and the flame of each nitro exhaust.
Particles LeavesLook();
Particles DustLook();
Particles SpeedLinesLook();
Particles NitroFlameLook();

}  // namespace game
