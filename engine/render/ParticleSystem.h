// A particle effect (leaves, dust, speed lines, a nitro flame, smoke, an explosion): particles
// simulated on the CPU in game time and drawn by the renderer as camera-facing quads. A
// particle's flight is a parabola from its launch, so a frame only emits the new particles and
// drops the expired ones (all share one lifetime, so they expire oldest first); positions are
// worked out when someone reads them, which a headless run never does. Particles leave the
// emitter along its local +z: spread over a cone of coneAngle degrees from a point, or
// straight out of a box of boxSize. Each particle lives startLifetime seconds, fading from the
// start to the end colour and size. Draws come from the system's own generator, seeded once
// from the engine's, so runs repeat exactly.
//
// Play starts a cycle (emitting burstCount at once, then emissionRate per second); a looping
// system emits until Stop, another one for `duration` seconds. isPlaying is true from Play
// until Stop, or for a non-looping system until its last particle has died. Hiding the object
// clears the particles; showing it again restarts a system that plays on awake.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  enum class Shape { Cone, Box };
  enum class Blend { Alpha, Additive };

  struct Particle {
    glm::vec3 position{0.0f};  // in the emitter's space, or the world's when worldSpace
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
  };

  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;       // seconds of emission of a non-looping cycle
  float emissionRate = 10.0f;  // particles per second while playing
  int burstCount = 0;          // particles emitted at once when a cycle starts
  int maxParticles = 1000;

  float startSpeed = 5.0f;  // units per second
  float startLifetime = 1.0f;
  float startSize = 1.0f;
  float endSize = 1.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravityModifier = 0.0f;  // multiples of 9.81 units/s² downward; negative rises
  // Above 0, a quad stretches along its motion by speed times this (in seconds): speed lines.
  float velocityStretch = 0.0f;

  Shape shape = Shape::Cone;
  float coneAngle = 25.0f;  // degrees from the axis
  glm::vec3 boxSize{1.0f};
  // Particles stay where they were emitted (true) or move with the emitter (false).
  bool worldSpace = false;

  Blend blend = Blend::Alpha;
  TexturePtr texture;  // none: a soft round dot

  void Play();
  void Stop();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(launched_.size() - first_); }
  // Where the live particles are now, oldest first.
  const std::vector<Particle>& particles() const;
  glm::vec4 ColorAt(float age) const;
  float SizeAt(float age) const;

  // Advances the effect by dt seconds; Update calls it with the frame's game time.
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();

  struct Launch {
    glm::vec3 position;  // at emission
    glm::vec3 velocity;
    double born;  // on clock_
  };
  std::vector<Launch> launched_;  // live ones from first_ on, oldest first
  size_t first_ = 0;
  double clock_ = 0.0;  // seconds simulated
  mutable std::vector<Particle> particles_;
  mutable bool particlesStale_ = false;
  RandomGenerator random_;
  bool playing_ = false;
  float elapsed_ = 0.0f;
  float pending_ = 0.0f;  // fraction of a particle owed by the emission rate
};

}  // namespace engine
