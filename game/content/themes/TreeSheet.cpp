#include "game/content/themes/TreeSheet.h"

#include <utility>

#include "engine/core/Transform.h"
#include "game/content/themes/PieceBuilder.h"

namespace game::themes {

using engine::MaterialPtr;
using engine::Mesh;

MaterialPtr TreeSheetMaterial(const std::string& name, const Painter& p) {
  MaterialPtr m = TexturedMaterial(name, p.Finish(name, false, true));
  m->alphaClip = true;
  return m;
}

bool AsSprite(const PieceBuilder& b, glm::vec3 at) {
  return b.trees && DetailAt(at.x) != Detail::kNear;
}

glm::vec3 SpriteRight(float x) {
  return engine::QuatFromEuler({0, FacingRoad(x), 0}) * glm::vec3(-1, 0, 0);
}

void TreeSprite(PieceBuilder& b, TreeKind kind, Colour colour, glm::vec3 at, float height,
                bool mirrored) {
  const TreeSheet::Cell& cell = b.trees->Find(kind, colour);
  const float w = cell.halfWidth * height;
  const float y0 = cell.bottom * height, y1 = cell.top * height;
  float uLeft = cell.uvLo.x, uRight = cell.uvHi.x;
  if (mirrored) std::swap(uLeft, uRight);
  // Lit like a crown seen from the road: turned up and towards the camera. Both pictures share
  // it, so neither looks brighter than the other.
  const glm::vec3 normal = glm::normalize(glm::vec3(0, 1, -1));
  const glm::vec3 up(0, 1, 0);
  Mesh cross;
  for (float s : {-1.0f, 1.0f}) {
    // Before turning, the road lies towards -z; the driver's left is +x.
    const glm::vec3 left = glm::normalize(glm::vec3(1, 0, s));
    const glm::vec3 front = glm::cross(up, left);
    const auto i = static_cast<std::uint32_t>(cross.vertices.size());
    cross.vertices.push_back({left * w + up * y0, normal, {uLeft, cell.uvLo.y}});
    cross.vertices.push_back({-left * w + up * y0, normal, {uRight, cell.uvLo.y}});
    cross.vertices.push_back({-left * w + up * y1, normal, {uRight, cell.uvHi.y}});
    cross.vertices.push_back({left * w + up * y1, normal, {uLeft, cell.uvHi.y}});
    cross.AddTriangle(i, i + 1, i + 2, front);
    cross.AddTriangle(i, i + 2, i + 3, front);
  }
  b.treeSprites.AddTextured(cross, Place(at, {0, FacingRoad(at.x), 0}));
}

}  // namespace game::themes
