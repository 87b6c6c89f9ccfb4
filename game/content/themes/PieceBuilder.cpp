/*
 * Tracks which ground of a piece is taken and closes the piece: Claim records a spot only when it
 * is free, Reserved looks at the rectangles alone, and Finish, called once after all props, moves
 * the content out of the builder.
 */
#include "game/content/themes/PieceBuilder.h"

#include <utility>

#include "game/content/themes/TreeSheet.h"

namespace game::themes {

bool PieceBuilder::Claim(float x, float z, float radius) {
  for (const glm::vec4& r : reserved_)
    if (x + radius > r.x && x - radius < r.y && z + radius > r.z && z - radius < r.w) return false;
  for (const glm::vec3& c : claimed_)
    if (glm::length(glm::vec2(x - c.x, z - c.y)) < radius + c.z) return false;
  claimed_.push_back({x, z, radius});
  return true;
}

bool PieceBuilder::Reserved(float x, float z) const {
  for (const glm::vec4& r : reserved_)
    if (x > r.x && x < r.y && z > r.z && z < r.w) return true;
  return false;
}

PieceContent PieceBuilder::Finish() {
  AddPart("Scenery", decor, PaletteMaterial());
  // Pushed directly because AddPart sets no draw distance, and the part would then be drawn at any
  // range.
  if (!details.empty())
    content_.parts.push_back({"Details", details.Finish(), PaletteMaterial(), kDetailDistance});
  AddPart("Lights", glow, GlowMaterial());
  if (trees) AddPart("FarTrees", treeSprites, trees->material);
  return std::move(content_);
}

Detail DetailAt(float x) {
  const float out = std::fabs(x);
  return out < 25.0f ? Detail::kNear : out < 60.0f ? Detail::kMiddle : Detail::kFar;
}

int CutsAt(float x, int nearCuts, int middleCuts, int farCuts) {
  switch (DetailAt(x)) {
    case Detail::kNear:
      return nearCuts;
    case Detail::kMiddle:
      return middleCuts;
    default:
      return farCuts;
  }
}

float FacingRoad(float x) {
  return x < 0.0f ? -90.0f : 90.0f;
}

glm::vec3 TurnedSize(glm::vec3 size, float yaw) {
  const float a = glm::radians(yaw);
  // Absolute values keep the extents positive for any yaw; a 1 by 6 box turned 90 degrees becomes
  // 6 by 1.
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  return {size.x * c + size.z * s, size.y, size.x * s + size.z * c};
}

}  // namespace game::themes
