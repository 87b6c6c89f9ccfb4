// A legacy screen picture: a texture (plain colour without one) tinted by its colour, drawn
// in the pixel rectangle pixelInset, which is relative to the object's position on screen
// (normalized viewport coordinates times the screen size). The object's scale is not used.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/GUIElement.h"

namespace engine {

class GUITexture : public GUIElement {
 public:
  TexturePtr texture;
  glm::vec4 color{1.0f};
  Rect pixelInset{0.0f, 0.0f, 0.0f, 0.0f};

  Rect GetScreenRect() const override;
  void BuildMesh(UiMesh& mesh) const override;
};

}  // namespace engine
