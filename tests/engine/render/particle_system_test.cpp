// Particle emission and expiry in game time, headless.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

using engine::Engine;
using engine::ParticleSystem;
using engine::World;

struct Settings {
  bool loop = true;
  float rate = 10.0f;
  float lifetime = 1.0f;
  int burst = 0;
  float duration = 5.0f;
  int maxParticles = 1000;
};

ParticleSystem* MakeSystem(Engine& engine, const Settings& s) {
  World::BuildScope build(engine.world);
  auto* ps = engine.world.CreateObject("fx")->AddComponent<ParticleSystem>();
  ps->loop = s.loop;
  ps->emissionRate = s.rate;
  ps->startLifetime = s.lifetime;
  ps->burstCount = s.burst;
  ps->duration = s.duration;
  ps->maxParticles = s.maxParticles;
  return ps;
}

void StepSeconds(Engine& engine, double seconds) {
  engine.RunFrames(static_cast<long long>(seconds * 60.0 + 0.5));
}

// Alive particles: rate x time until the first ones expire, then rate x lifetime.
TEST(RenderParticlesTest, CountFollowsRateAndLifetime) {
  struct Case {
    double seconds;
    int expected;
  };
  const Case cases[] = {{0.5, 5}, {0.9, 9}, {2.0, 10}, {5.0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Engine engine;
    ParticleSystem* ps = MakeSystem(engine, {});
    EXPECT_TRUE(ps->isPlaying());
    StepSeconds(engine, c.seconds);
    EXPECT_NEAR(ps->particleCount(), c.expected, 1);
  }
}

// A burst that does not loop dies out after its lifetime and stops playing; Play again
// starts a new cycle.
TEST(RenderParticlesTest, BurstWithoutLoopEndsAfterItsLifetime) {
  Engine engine;
  ParticleSystem* ps = MakeSystem(
      engine, {.loop = false, .rate = 0, .lifetime = 0.5f, .burst = 30, .duration = 0.1f});
  EXPECT_EQ(ps->particleCount(), 30);
  StepSeconds(engine, 0.4);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->isPlaying());
  StepSeconds(engine, 0.2);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST(RenderParticlesTest, StopEndsEmissionButLetsParticlesLiveOut) {
  Engine engine;
  ParticleSystem* ps = MakeSystem(engine, {.rate = 60});
  StepSeconds(engine, 0.5);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  const int left = ps->particleCount();
  EXPECT_GT(left, 25);
  StepSeconds(engine, 0.7);  // the older ones pass their one-second lifetime
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), left);
  StepSeconds(engine, 0.5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(RenderParticlesTest, MaxParticlesCapsTheCount) {
  Engine engine;
  ParticleSystem* ps = MakeSystem(engine, {.rate = 600, .burst = 50, .maxParticles = 40});
  EXPECT_EQ(ps->particleCount(), 40);
  StepSeconds(engine, 0.5);
  EXPECT_EQ(ps->particleCount(), 40);
}

// Hiding the object clears its particles; showing it again restarts a play-on-awake system.
TEST(RenderParticlesTest, HidingClearsAndShowingRestarts) {
  Engine engine;
  ParticleSystem* ps = MakeSystem(engine, {.burst = 5});
  StepSeconds(engine, 0.5);
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);
}

// Particles fly out at the start speed within the cone, fall with gravity, and the same seed
// gives the same particles.
TEST(RenderParticlesTest, MotionFollowsSpeedConeAndGravity) {
  auto run = [](std::uint64_t seed) {
    engine::EngineOptions options;
    options.seed = seed;
    Engine engine(options);
    ParticleSystem* ps = nullptr;
    {
      World::BuildScope build(engine.world);
      ps = engine.world.CreateObject("fx")->AddComponent<ParticleSystem>();
      ps->emissionRate = 0;
      ps->burstCount = 50;
      ps->startSpeed = 4.0f;
      ps->coneAngle = 20.0f;
      ps->startLifetime = 10.0f;
    }
    for (const auto& p : ps->particles()) {
      EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
      EXPECT_GE(p.velocity.z / 4.0f, std::cos(glm::radians(20.0f)) - 1e-4f);
    }
    ps->gravityModifier = 1.0f;
    const glm::vec3 before = ps->particles()[0].velocity;
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->particles()[0].velocity.y, before.y - 9.81f * 0.5f, 1e-3f);
    return ps->particles()[0].position;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
