// Particle effects shared by the cars: the look of a particle layer, a helper that adds one
// to an object, and effect templates made of layers (bursts that remove themselves, or
// lasting smoke), among them the bump effect of a car-to-car contact.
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

// Sparks where two cars touch.
engine::Template DashEffect();

}  // namespace game
