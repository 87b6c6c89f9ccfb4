/*
 * Computes view and projection matrices afresh from the camera's transform and lens fields, and
 * finds the main camera by searching the world on each call.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Scale is left out: a scaled camera object must not squash the view.
  glm::mat4 placement =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Inverting the placement expresses world points relative to the camera: unrotated at z = 10, it
  // sees a point at z = 15 at depth 5.
  return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f,
                               nearClipPlane, farClipPlane);
}

Camera* Camera::main() {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : engine->world.FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    // An enabled tagged camera wins even over untagged ones found earlier.
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
