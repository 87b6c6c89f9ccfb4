/*
 * Rebuilds the mesh as four recoloured copies, one shifted along each diagonal, followed by the
 * original vertices, so a mesh leaves with five times the vertices it came with.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::ModifyMesh(UiMesh& mesh) {
  if (mesh.empty()) return;
  const glm::vec2 d = effectDistance;
  const glm::vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  UiMesh out;
  for (const glm::vec2& offset : offsets) {
    for (const UiMeshPart& part : mesh.parts) {
      UiMeshPart& copy = out.PartFor(part.texture);
      // The vertex is taken by value, because the source mesh is read again for the next offset.
      for (UiVertex v : part.vertices) {
        v.position += offset;
        // With both alphas at 0.5 the copy gets 0.25.
        const float alpha = useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a;
        v.color = glm::vec4(glm::vec3(effectColor), alpha);
        copy.vertices.push_back(v);
      }
    }
  }
  // The originals are appended after the copies so that they cover them.
  for (UiMeshPart& part : mesh.parts) {
    UiMeshPart& target = out.PartFor(part.texture);
    target.vertices.insert(target.vertices.end(), part.vertices.begin(), part.vertices.end());
  }
  mesh = std::move(out);
}

}  // namespace engine
