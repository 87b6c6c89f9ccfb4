// Base of the interface elements drawn on a canvas (Image, RawImage, Text): a colour, a
// raycast-target flag for pointer hit tests, and the mesh the element builds inside the
// rectangle of the RectTransform on its object. An element draws when it is enabled, its
// object is active and it sits below an enabled root canvas.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  // Found by UiHitTest.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The root canvas the element is drawn on, or null.
  Canvas* canvas() const;
  // Drawn this frame: enabled, active, on an enabled root canvas.
  bool isDrawn() const;

  // The mesh in the rectangle's local space, after the mesh effects on the object.
  UiMesh BuildMesh() const;
  // The same, in screen pixels.
  UiMesh BuildScreenMesh() const;
  // Bounding box of the element's rectangle on screen.
  Rect screenRect() const;
  // Whether the element can draw anything within the screen box: it draws only inside its
  // rectangle and what its text spills past it, widened by its effects' reach and a margin.
  // An element that cannot draws nothing there, so its mesh need not be built (a level
  // column's cards below the screen).
  bool MayDrawWithin(const Rect& screen) const;
  // The screen point is inside the element's rectangle.
  bool Raycast(glm::vec2 screenPoint) const;

 protected:
  // Adds the element's own triangles for its local rectangle.
  virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const = 0;
  // What the element's own triangles can cover in the rectangle's local space.
  virtual Rect LocalDrawBounds(const Rect& rect) const { return rect; }
  // Screen pixels per canvas unit where the element is drawn (1 off a canvas).
  float canvasScale() const;
};

}  // namespace engine
