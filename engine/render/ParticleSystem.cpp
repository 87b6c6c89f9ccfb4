/*
 * Keeps particles as launch records and computes their present state from the time since launch
 * instead of moving them each frame. Update hands the frame time to Simulate, which advances
 * clock_, drops expired launches and, while playing, emits new ones. Simulate and EmitOne mark the
 * particle list stale, and particles() rebuilds it on the next read.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

#include <glm/gtc/constants.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
  random_.Seed(static_cast<std::uint64_t>(Random::Range(0, INT_MAX)));
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  Clear();
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

// Does nothing while already playing, so a repeated call brings no second burst.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0.0f;
  pending_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  playing_ = false;
}

// Leaves playing_ and the cycle's timing alone, so a playing system goes on emitting.
void ParticleSystem::Clear() {
  launched_.clear();
  first_ = 0;
  particles_.clear();
  particlesStale_ = false;
}

void ParticleSystem::Emit(int count) {
  // Particles beyond maxParticles are dropped, not owed for later.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  glm::vec3 position(0.0f);
  glm::vec3 direction(0.0f, 0.0f, 1.0f);
  if (shape == Shape::Box) {
    position = glm::vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f),
                         random_.Range(-0.5f, 0.5f)) *
               boxSize;
  } else {
    // Uniform over the cap of the cone: cos of the polar angle uniform in [cos(angle), 1].
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // A 25 degree cone draws the cosine from about 0.906 to 1. Drawing the angle itself evenly
    // would crowd particles around the axis.
    const float cosTheta = random_.Range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, glm::two_pi<float>());
    direction = glm::vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  }
  Launch p{position, direction * startSpeed, clock_};
  if (worldSpace) {
    const glm::mat4 m = transform().localToWorldMatrix();
    p.position = glm::vec3(m * glm::vec4(p.position, 1.0f));
    // Only rotated, so the object's scale moves the launch point but does not change the speed.
    p.velocity = transform().rotation() * p.velocity;
  }
  launched_.push_back(p);
  particlesStale_ = true;
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  clock_ += dt;
  particlesStale_ = true;
  // Can stop at the first live launch, since they are stored in order of birth and share one
  // lifetime.
  while (first_ < launched_.size() &&
         static_cast<float>(clock_ - launched_[first_].born) >= startLifetime)
    ++first_;
  if (first_ == launched_.size()) {
    launched_.clear();
    first_ = 0;
  } else if (first_ > 64 && first_ * 2 > launched_.size()) {
    // Erasing moves the live ones, so it waits until the dead are the majority: 100 of 150 go, 100
    // of 300 stay for now.
    launched_.erase(launched_.begin(), launched_.begin() + static_cast<std::ptrdiff_t>(first_));
    first_ = 0;
  }

  // After Stop, the particles in flight still age and expire above.
  if (!playing_) return;
  // With duration 5, elapsed 4.9 and dt 0.25, only the last 0.1 seconds emit.
  const float emitting = loop ? dt : std::clamp(duration - elapsed_, 0.0f, dt);
  elapsed_ += dt;
  pending_ += emissionRate * emitting;
  // A rate of 10 over 0.25 seconds owes 2.5 particles: 2 are emitted and 0.5 is carried over.
  const int due = static_cast<int>(std::floor(pending_));
  pending_ -= static_cast<float>(due);
  Emit(due);
  if (!loop && elapsed_ >= duration && particleCount() == 0) playing_ = false;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::particles() const {
  if (!particlesStale_) return particles_;
  particlesStale_ = false;
  // Gravity acts in the space the particles live in: the world's, or the emitter's as it is
  // turned now.
  glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  if (!worldSpace) gravity = glm::inverse(transform().rotation()) * gravity;
  particles_.resize(launched_.size() - first_);
  for (size_t i = first_; i < launched_.size(); ++i) {
    const Launch& l = launched_[i];
    const float age = static_cast<float>(clock_ - l.born);
    Particle& p = particles_[i - first_];
    p.age = age;
    p.velocity = l.velocity + gravity * age;
    // Launch point plus velocity times age plus half gravity times age squared, so the path does
    // not depend on frame rate.
    p.position = l.position + (l.velocity + gravity * (0.5f * age)) * age;
  }
  return particles_;
}

glm::vec4 ParticleSystem::ColorAt(float age) const {
  // A lifetime of 0 or less goes straight to the end colour instead of dividing by zero.
  const float t = startLifetime > 0.0f ? std::clamp(age / startLifetime, 0.0f, 1.0f) : 1.0f;
  return glm::mix(startColor, endColor, t);
}

float ParticleSystem::SizeAt(float age) const {
  const float t = startLifetime > 0.0f ? std::clamp(age / startLifetime, 0.0f, 1.0f) : 1.0f;
  return startSize + (endSize - startSize) * t;
}

}  // namespace engine
