/*
 * Turns particle layer descriptions into engine particle systems and into templates that can be
 * run again and again. Burst rewrites its layers as one-offs and hands them to Effect, whose
 * template creates a root object with one AddParticles child per layer. A lifetime above 0 adds a
 * timer that destroys the root and its layers together; with 0 the owner of the spawned object
 * must remove it.
 */
#include "game/scenes/Effects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::GameObject;
using engine::ParticleSystem;

// Position and angles are local to the parent; with a null parent the object is created without
// one. The caller gets the system back for further changes.
ParticleSystem* AddParticles(GameObject* parent, const std::string& name, glm::vec3 position,
                             glm::vec3 euler, const Particles& look) {
  GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  o->transform().localPosition = position;
  o->transform().setLocalEulerAngles(euler);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->loop = look.loop;
  // A one-off gets a very short run, because its particles come from burstCount and not from a
  // rate over time.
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
  ps->maxParticles = 300;
  return ps;
}

// The template keeps its own copy of the layers but only the pointer to the name, so pass a string
// literal or other text that outlives it.
engine::Template Effect(const char* name, std::vector<Particles> layers, float seconds) {
  return [name, layers, seconds] {
    GameObject* root = GameObject::Create(name);
    for (const Particles& layer : layers)
      AddParticles(root, "Particles", {0, 0, 0}, {-90, 0, 0}, layer);  // upwards
    // The tween changes nothing and serves purely as a clock: its value callback is empty and the
    // work happens in onComplete.
    if (seconds > 0.0f)
      engine::Tween::ValueTo(root, 0.0f, 1.0f, seconds, [](float) {},
                             {.onComplete = [root] { GameObject::Destroy(root); }});
    return root;
  };
}

engine::Template Burst(const char* name, std::vector<Particles> layers, float seconds) {
  for (Particles& layer : layers) {
    layer.loop = false;
    // The default rate is 10 a second, so without this a burst would also emit a trickle.
    layer.emissionRate = 0.0f;
  }
  return Effect(name, std::move(layers), seconds);
}

// Sparks last 0.35 seconds and the grey puff 0.6, so both have faded before the root goes at 1
// second.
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

}  // namespace game
