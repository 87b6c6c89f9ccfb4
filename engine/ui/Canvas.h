// A screen-space overlay canvas: the root of an interface hierarchy, drawn over the 3D view.
// The canvas puts its own object at the screen centre, unrotated, scaled by its scale factor,
// so the world positions of everything below it are screen pixels (origin lower left, y up)
// and its rectangle is the screen measured in canvas units (screen size / scale factor).
// The placement is renewed at every layout pass (the start of each frame and every layout
// query), so a scaler set up after the canvas was added takes effect by the next one.
// Canvases draw in ascending sortingOrder, ties in creation order. A canvas below another
// canvas is no root of its own: it is laid out and drawn as part of the outer one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  // Screen pixels per canvas unit. An enabled CanvasScaler on the object rewrites it from
  // the screen size at every layout pass; without one it is left as set.
  float scaleFactor = 1.0f;

  Canvas();
  ~Canvas() override;
  void Awake() override;

  // Every canvas that exists, in creation order, whichever world it is in.
  static const std::vector<Canvas*>& All();

  // False for a canvas nested in another canvas.
  bool isRootCanvas() const;
  // The canvas's rectangle in its own units, centred on its object (pivot in the middle).
  Rect rect();
  // Applies the scaler and the screen size to the canvas object's placement.
  void PlaceOnScreen();
};

}  // namespace engine
