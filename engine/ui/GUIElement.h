// Base of the legacy screen elements (GUITexture pictures and GUIText texts), placed in
// pixels rather than on a canvas: the object's world position x and y are normalized
// viewport coordinates (0..1 from the lower left) and each element adds its own pixel
// placement. They draw beneath every canvas, in ascending order of their object's z, ties in
// creation order. They take the legacy pointer events: see UiSystem.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class GUIElement : public Component {
 public:
  void Awake() override;

  // Takes pointer presses; a caption or price written over a button passes them on to the
  // button beneath.
  bool raycastTarget = true;

  // Where the element sits on screen, in pixels from the lower left.
  virtual Rect GetScreenRect() const = 0;
  // Drawn (enabled on an active object) and the point lies in its screen rectangle.
  bool HitTest(glm::vec2 screenPoint) const;
  // The element's triangles in screen pixels.
  virtual void BuildMesh(UiMesh& mesh) const = 0;

 protected:
  // The object's position on screen in pixels.
  glm::vec2 screenAnchor() const;
};

}  // namespace engine
