/*
 * Builds a second mesh with the shifted, recoloured copies first and the untouched vertices last,
 * then moves it over the input, so within a texture's part the element comes after its outline.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::ModifyMesh(UiMesh& mesh) {
  if (mesh.empty()) return;
  const glm::vec2 d = effectDistance;
  const glm::vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  size_t total = 0;
  for (const UiMeshPart& part : mesh.parts) total += part.vertices.size();
  const glm::vec3 colour(effectColor);
  UiMesh out;
  // The copies are written in place: outlined text and buttons are much of a menu's mesh.
  auto append = [&](UiMeshPart& target, size_t count) {
    // Four copies plus the original: 60 vertices become 300. total counts every part, so a target
    // needs no regrowth even if it receives them all.
    if (target.vertices.empty()) target.vertices.reserve(total * 5);
    const size_t at = target.vertices.size();
    target.vertices.resize(at + count);
    return target.vertices.data() + at;
  };
  for (const glm::vec2& offset : offsets) {
    for (const UiMeshPart& part : mesh.parts) {
      UiVertex* to = append(out.PartFor(part.texture), part.vertices.size());
      for (const UiVertex& v : part.vertices) {
        // With effectColor.a 0.5, a vertex of alpha 0.4 gets a copy of alpha 0.2.
        const float alpha = useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a;
        *to++ = UiVertex{v.position + offset, v.uv, glm::vec4(colour, alpha)};
      }
    }
  }
  for (const UiMeshPart& part : mesh.parts) {
    UiVertex* to = append(out.PartFor(part.texture), part.vertices.size());
    for (const UiVertex& v : part.vertices) *to++ = v;
  }
  mesh = std::move(out);
}

}  // namespace engine
