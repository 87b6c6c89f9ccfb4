/*
 * Lists the existing canvases and fits root canvases to the screen. Construction and destruction
 * maintain the list behind All. rect() calls PlaceOnScreen first, so the scale factor it divides
 * by is current.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it exists before any canvas registers.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

Canvas::Canvas() {
  Registry().push_back(this);
}

Canvas::~Canvas() {
  std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
  return Registry();
}

void Canvas::Awake() {
  UiSystem::EnsureInstalled();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Rect Canvas::rect() {
  PlaceOnScreen();
  const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
  const glm::vec2 size = glm::vec2(Screen::width(), Screen::height()) / s;
  // A 1920 by 1080 screen at factor 2 gives 960 by 540, starting at (-480, -270).
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void Canvas::PlaceOnScreen() {
  const glm::vec2 screen(Screen::width(), Screen::height());
  if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    scaleFactor = scaler->ScaleFactorFor(screen);
  // A nested canvas still gets its scale factor, but its placement is left alone.
  if (!isRootCanvas()) return;
  Transform& t = transform();
  const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
  const glm::vec3 centre(screen * 0.5f, 0.0f);
  const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
  if (!t.parent()) {
    t.localPosition = centre;
    t.localRotation = upright;
    t.localScale = glm::vec3(s);
    return;
  }
  t.setPosition(centre);
  t.setRotation(upright);
  const glm::vec3 parentScale = t.parent()->lossyScale();
  // Cancels the parent's scale: factor 2 under a parent scale of 4 gives 0.5. A zero axis avoids
  // the division.
  for (int i = 0; i < 3; ++i) t.localScale[i] = parentScale[i] != 0.0f ? s / parentScale[i] : s;
}

}  // namespace engine
