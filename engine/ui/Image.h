// A sprite (or, without one, plain colour) drawn in the object's rectangle, tinted by its
// colour. A fill amount below 1 draws only part of it: horizontally or vertically from one
// edge, or radially around the centre from one of the four edge midpoints, as gauges and
// timers use. preserveAspect fits the sprite's aspect inside the rectangle, placed by pivot.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values per method.
  static constexpr int kOriginLeft = 0, kOriginRight = 1;  // Horizontal
  static constexpr int kOriginBottom = 0, kOriginTop = 1;  // Vertical
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

  SpritePtr sprite;
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360
  bool preserveAspect = false;

 protected:
  void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override;
};

}  // namespace engine
