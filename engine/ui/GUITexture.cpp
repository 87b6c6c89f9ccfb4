/*
 * Shifts pixelInset by the object's screen anchor to get the picture's rectangle, and emits one
 * quad for it unless its width or height is zero or less.
 */
#include "engine/ui/GUITexture.h"

namespace engine {

Rect GUITexture::GetScreenRect() const {
  const glm::vec2 at = screenAnchor();
  return {at.x + pixelInset.x, at.y + pixelInset.y, pixelInset.width, pixelInset.height};
}

void GUITexture::BuildMesh(UiMesh& mesh) const {
  const Rect r = GetScreenRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  mesh.AddQuad(texture, r, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
}

}  // namespace engine
