/*
 * Turns the object's normalized position into a pixel anchor and answers point tests through the
 * subclass's GetScreenRect; waking an element first makes sure the UI system is installed.
 */
#include "engine/ui/GUIElement.h"

#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void GUIElement::Awake() {
  UiSystem::EnsureInstalled();
}

bool GUIElement::HitTest(glm::vec2 screenPoint) const {
  return isActiveAndEnabled() && GetScreenRect().Contains(screenPoint);
}

glm::vec2 GUIElement::screenAnchor() const {
  const glm::vec3 p = transform().position();
  // An x of 0.5 on a screen 800 pixels wide gives 400.
  return {p.x * static_cast<float>(Screen::width()), p.y * static_cast<float>(Screen::height())};
}

}  // namespace engine
