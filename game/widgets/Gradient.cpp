/*
 * Converts the byte colours to the 0..1 range, 255 becoming 1, and lets the engine's gradient
 * effect recolour the mesh.
 */
#include "game/widgets/Gradient.h"

#include "engine/ui/VerticalGradientEffect.h"

namespace game {

using namespace engine;

void Gradient::ModifyMesh(UiMesh& mesh) {
  VerticalGradientEffect blend;
  blend.topColor = glm::vec4(topColor) / 255.0f;
  blend.bottomColor = glm::vec4(bottomColor) / 255.0f;
  blend.ModifyMesh(mesh);
}

}  // namespace game
