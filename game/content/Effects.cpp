/*
 * Turns plain particle settings into game objects. AddParticles copies one Particles value onto a
 * ParticleSystem of a new object; Effect wraps a list of layers in a template that builds a root
 * and its layers anew on each call; Burst first forces its layers to fire once, then hands them to
 * Effect. The named effects are tables passed to those two, except WinEffect, which sets up its
 * system by hand and is removed by RemoveAfter. The Look functions return settings alone, for use
 * with AddParticles.
 */
#include "game/content/Effects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace game {

using namespace engine;

using engine::GameObject;
using engine::ParticleSystem;

namespace {

// Removes its object after a while: the celebration bursts clean up after themselves.
class RemoveAfter : public engine::Component {
 public:
  // Counted from Start, and it has to cover emission plus lifetime. WinEffect emits for 0.1 s and
  // its particles live 1.4 s, so the last is gone after about 1.5 s.
  float seconds = 2.5f;
  void Start() override { StartRoutine(wait(this)); }

 private:
  // self is read again after the wait, so the routine must not outlive the component.
  static engine::Routine wait(RemoveAfter* self) {
    co_await engine::Wait(self->seconds);
    // Destroys the whole object rather than just this component, so the particle system goes with
    // it.
    GameObject::Destroy(&self->gameObject());
  }
};

}  // namespace

// Copies the look field by field, so a setting added to Particles does nothing until it is copied
// here too. Position and angles are local to the parent, which may be null.
ParticleSystem* AddParticles(GameObject* parent, const std::string& name, glm::vec3 position,
                             glm::vec3 euler, const Particles& look) {
  GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  o->transform().localPosition = position;
  o->transform().setLocalEulerAngles(euler);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->loop = look.loop;
  // A one-off layer emits for only 0.05 s, so its particles leave practically together; a looping
  // one repeats a 5 s cycle.
  ps->duration = look.loop ? 5.0f : 0.05f;
  ps->emissionRate = look.emissionRate;
  ps->burstCount = look.burstCount;
  ps->startSpeed = look.startSpeed;
  ps->startLifetime = look.startLifetime;
  ps->startSize = look.startSize;
  ps->endSize = look.endSize;
  ps->startColor = look.startColor;
  ps->endColor = look.endColor;
  ps->gravityModifier = look.gravityModifier;
  ps->velocityStretch = look.velocityStretch;
  ps->coneAngle = look.coneAngle;
  ps->shape = look.box ? ParticleSystem::Shape::Box : ParticleSystem::Shape::Cone;
  ps->boxSize = look.boxSize;
  ps->blend = look.additive ? ParticleSystem::Blend::Additive : ParticleSystem::Blend::Alpha;
  // A ceiling on live particles per system. The densest look here, SpeedLinesLook, keeps about 40
  // x 3 s = 120 alive, so a look with a higher rate times lifetime has room up to 300.
  ps->maxParticles = 300;
  return ps;
}

// The lambda holds its own copy of the layers, so one template can be called many times. Of the
// name it holds only the pointer, so pass a literal or something that outlives the template.
engine::Template Effect(const char* name, std::vector<Particles> layers, float seconds) {
  return [name, layers, seconds] {
    GameObject* root = GameObject::Create(name);
    for (const Particles& layer : layers)
      AddParticles(root, "Particles", {0, 0, 0}, {-90, 0, 0}, layer);  // upwards
    // The tween serves as a timer: its step function ignores the value and only onComplete acts.
    // Destroying the root takes its layers along, so seconds must exceed the longest lifetime or
    // particles vanish in mid-flight. With 0, no timer starts and whoever spawned the effect must
    // remove it.
    if (seconds > 0.0f)
      engine::Tween::ValueTo(root, 0.0f, 1.0f, seconds, [](float) {},
                             {.onComplete = [root] { GameObject::Destroy(root); }});
    return root;
  };
}

engine::Template Burst(const char* name, std::vector<Particles> layers, float seconds) {
  // Both settings need overriding, because Particles defaults to looping at 10 per second and the
  // tables below leave those defaults in place. The list is a by-value copy, so the caller's
  // layers stay as they were.
  for (Particles& layer : layers) {
    layer.loop = false;
    layer.emissionRate = 0.0f;
  }
  return Effect(name, std::move(layers), seconds);
}

// Emission and lifetime add up to 0.65 s, well inside the 1 s before removal. The end colour has
// alpha 0, so sparkles fade out instead of popping off.
engine::Template CoinEffect() {
  return Burst("CoinEffect",
               {{.burstCount = 24,
                 .startSpeed = 4.0f,
                 .startLifetime = 0.6f,
                 .startSize = 0.3f,
                 .endSize = 0.05f,
                 .startColor = {1.0f, 0.85f, 0.2f, 1.0f},
                 .endColor = {1.0f, 0.6f, 0.1f, 0.0f},
                 .gravityModifier = 0.4f,
                 .coneAngle = 55.0f,
                 .additive = true}},
               1.0f);
}

// Narrower and slower than the coin burst, with orange fading to red. Its 0.7 s lifetime still
// ends before the removal at 1 s.
engine::Template FuelEffect() {
  return Burst("FuelEffect",
               {{.burstCount = 22,
                 .startSpeed = 3.5f,
                 .startLifetime = 0.7f,
                 .startSize = 0.35f,
                 .endSize = 0.1f,
                 .startColor = {1.0f, 0.5f, 0.1f, 1.0f},
                 .endColor = {0.9f, 0.2f, 0.05f, 0.0f},
                 .gravityModifier = 0.3f,
                 .coneAngle = 45.0f,
                 .additive = true}},
               1.0f);
}

// The blue one of the pick-up bursts, with the widest cone and the most particles of the three.
engine::Template NitroEffect() {
  return Burst("NitroEffect",
               {{.burstCount = 26,
                 .startSpeed = 4.5f,
                 .startLifetime = 0.6f,
                 .startSize = 0.35f,
                 .endSize = 0.05f,
                 .startColor = {0.3f, 0.8f, 1.0f, 1.0f},
                 .endColor = {0.2f, 0.3f, 1.0f, 0.0f},
                 .gravityModifier = 0.2f,
                 .coneAngle = 60.0f,
                 .additive = true}},
               1.0f);
}

// Two layers with opposite motion: smoke swells from 1.0 to 3.2 and drifts up on negative gravity,
// while sparks shrink and fall. The smoke is alpha blended, since additive blending can only
// brighten and would lose its dark grey. The 2.2 s outlast its 1.6 s lifetime.
engine::Template CrashEffect() {
  return Burst("CrashEffect",
               {{.burstCount = 18,
                 .startSpeed = 1.6f,
                 .startLifetime = 1.6f,
                 .startSize = 1.0f,
                 .endSize = 3.2f,
                 .startColor = {0.22f, 0.21f, 0.2f, 0.8f},
                 .endColor = {0.35f, 0.34f, 0.33f, 0.0f},
                 .gravityModifier = -0.05f,
                 .coneAngle = 35.0f},
                {.burstCount = 28,
                 .startSpeed = 5.0f,
                 .startLifetime = 0.5f,
                 .startSize = 0.5f,
                 .endSize = 0.1f,
                 .startColor = {1.0f, 0.75f, 0.2f, 1.0f},
                 .endColor = {0.9f, 0.2f, 0.05f, 0.0f},
                 .gravityModifier = 0.6f,
                 .coneAngle = 70.0f,
                 .additive = true}},
               2.2f);
}

// Full gravity and velocityStretch make the first layer falling streaks; the second is a few grey
// puffs that grow as they fade, alpha blended by default.
engine::Template DashEffect() {
  return Burst("DashEffect",
               {{.burstCount = 30,
                 .startSpeed = 6.0f,
                 .startLifetime = 0.35f,
                 .startSize = 0.18f,
                 .endSize = 0.04f,
                 .startColor = {1.0f, 0.95f, 0.7f, 1.0f},
                 .endColor = {1.0f, 0.45f, 0.1f, 0.0f},
                 .gravityModifier = 1.0f,
                 .velocityStretch = 0.03f,
                 .coneAngle = 75.0f,
                 .additive = true},
                {.burstCount = 6,
                 .startSpeed = 1.0f,
                 .startLifetime = 0.6f,
                 .startSize = 0.5f,
                 .endSize = 1.4f,
                 .startColor = {0.8f, 0.8f, 0.8f, 0.5f},
                 .endColor = {0.7f, 0.7f, 0.7f, 0.0f},
                 .coneAngle = 60.0f}},
               1.0f);
}

// Goes straight to Effect, because Burst would clear the loop flags and emission rates. In steady
// state about 14 x 1.8 = 25 smoke and 22 x 0.45 = 10 flame particles are alive. The 0 at the end
// means it never removes itself.
engine::Template WreckSmoke() {
  return Effect("WreckSmoke",
                {{.loop = true,
                  .emissionRate = 14.0f,
                  .startSpeed = 1.5f,
                  .startLifetime = 1.8f,
                  .startSize = 0.8f,
                  .endSize = 2.8f,
                  .startColor = {0.2f, 0.19f, 0.18f, 0.75f},
                  .endColor = {0.35f, 0.34f, 0.33f, 0.0f},
                  .gravityModifier = -0.05f,
                  .coneAngle = 20.0f},
                 {.loop = true,
                  .emissionRate = 22.0f,
                  .startSpeed = 1.2f,
                  .startLifetime = 0.45f,
                  .startSize = 0.6f,
                  .endSize = 0.15f,
                  .startColor = {1.0f, 0.7f, 0.2f, 1.0f},
                  .endColor = {0.9f, 0.15f, 0.05f, 0.0f},
                  .coneAngle = 25.0f,
                  .additive = true}},
                0.0f);
}

engine::Template Explosion() {
  return Burst("Explosion",
               {{.burstCount = 40,
                 .startSpeed = 7.0f,
                 .startLifetime = 0.6f,
                 .startSize = 0.9f,
                 .endSize = 0.2f,
                 .startColor = {1.0f, 0.8f, 0.3f, 1.0f},
                 .endColor = {0.9f, 0.2f, 0.05f, 0.0f},
                 .gravityModifier = 0.5f,
                 .coneAngle = 80.0f,
                 .additive = true},
                {.burstCount = 16,
                 .startSpeed = 2.0f,
                 .startLifetime = 1.8f,
                 .startSize = 1.5f,
                 .endSize = 4.0f,
                 .startColor = {0.2f, 0.2f, 0.2f, 0.8f},
                 .endColor = {0.4f, 0.4f, 0.4f, 0.0f},
                 .gravityModifier = -0.05f,
                 .coneAngle = 50.0f}},
               2.5f);
}

// Differs from Effect in that the particle system sits on the root itself, which therefore carries
// the upward turn. A spawner that overwrites the root's rotation changes where the burst shoots.
engine::Template WinEffect() {
  return [] {
    GameObject* burst = GameObject::Create("WinEffect");
    burst->transform().setLocalEulerAngles({-90, 0, 0});  // shoots upward
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->emissionRate = 0.0f;
    ps->burstCount = 60;
    ps->startSpeed = 7.0f;
    ps->startLifetime = 1.4f;
    ps->startSize = 0.35f;
    ps->endSize = 0.15f;
    ps->coneAngle = 55.0f;
    ps->gravityModifier = 0.5f;
    // Particles move in world space, so they stay behind if the object moves after the burst.
    // Particles has no field for this setting.
    ps->worldSpace = true;
    ps->blend = ParticleSystem::Blend::Additive;
    ps->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    ps->endColor = {1.0f, 0.3f, 0.6f, 0.0f};
    burst->AddComponent<RemoveAfter>();
    return burst;
  };
}

Particles LeavesLook() {
  return {.emissionRate = 45.0f,
          .startSpeed = 8.0f,
          .startLifetime = 0.7f,
          .startSize = 0.22f,
          .endSize = 0.16f,
          .startColor = {0.36f, 0.52f, 0.16f, 1.0f},
          .endColor = {0.45f, 0.36f, 0.12f, 0.0f},
          .gravityModifier = 0.8f,
          .coneAngle = 30.0f};
}

// Thin and short-lived: the camera sits right behind it, so every puff covers a good part
// of the screen.
Particles DustLook() {
  // Only about 14 x 0.5 = 7 puffs exist at a time, and they start at alpha 0.35. Raising rate,
  // lifetime or size quickly clouds the view.
  return {.emissionRate = 14.0f,
          .startSpeed = 2.5f,
          .startLifetime = 0.5f,
          .startSize = 0.3f,
          .endSize = 0.8f,
          .startColor = {0.56f, 0.52f, 0.44f, 0.35f},
          .endColor = {0.62f, 0.58f, 0.5f, 0.0f},
          .gravityModifier = -0.05f,
          .coneAngle = 20.0f};
}

// Starts particles throughout a 16 x 6 x 10 box instead of at a point. Each is a 0.05 dot that
// velocityStretch draws into a streak, and at speed 10 for 3 s it travels 30 units.
Particles SpeedLinesLook() {
  return {.emissionRate = 40.0f,
          .startSpeed = 10.0f,
          .startLifetime = 3.0f,
          .startSize = 0.05f,
          .endSize = 0.05f,
          .startColor = {1.0f, 1.0f, 1.0f, 0.55f},
          .endColor = {1.0f, 1.0f, 1.0f, 0.0f},
          .velocityStretch = 0.15f,
          .box = true,
          .boxSize = {16.0f, 6.0f, 10.0f}};
}

// Speed and lifetime set the flame's length: 7 x 0.22 is about 1.5 units. The 8 degree cone keeps
// it a jet, and the high rate holds about 20 overlapping particles so it looks unbroken.
Particles NitroFlameLook() {
  return {.emissionRate = 90.0f,
          .startSpeed = 7.0f,
          .startLifetime = 0.22f,
          .startSize = 0.38f,
          .endSize = 0.06f,
          .startColor = {0.45f, 0.7f, 1.0f, 1.0f},
          .endColor = {1.0f, 0.45f, 0.1f, 0.0f},
          .coneAngle = 8.0f,
          .additive = true};
}

}  // namespace game
