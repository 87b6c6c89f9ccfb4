// A texture drawn in the object's rectangle, tinted by its colour (plain colour without a
// texture). uvRect picks the part of the texture shown, in texture fractions with the origin
// at the lower left (0, 0, 1, 1 is the whole texture).
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

 protected:
  void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override;
};

}  // namespace engine
