/*
 * Blends the material colour back and forth, one step per frame, with fadeDirection naming the
 * target: -1 heads for grey, 1 for white.
 */
#include "game/actors/Siren.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

void Siren::Start() {
  if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) mat = renderer->material;
  fadeDirection = -1;
  speed = 25.0f;
}

void Siren::Update() {
  if (!mat) return;
  const float t = glm::clamp(Time::deltaTime() * speed, 0.0f, 1.0f);
  if (fadeDirection == -1) {
    mat->color = glm::mix(mat->color, glm::vec4(100 / 255.f, 100 / 255.f, 100 / 255.f, 1), t);
    // A blend nears its target without quite arriving, so the turn comes one colour level early,
    // at 101 for a target of 100.
    if (mat->color.r <= 101 / 255.f) fadeDirection = 1;
  }
  if (fadeDirection == 1) {
    mat->color = glm::mix(mat->color, glm::vec4(1, 1, 1, 1), t);
    if (mat->color.r >= 254 / 255.f) fadeDirection = -1;
  }
}

}  // namespace game
