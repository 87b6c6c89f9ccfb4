#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  // uvRect counts v from the bottom; texture rows count from the top.
  mesh.AddQuad(texture, rect, {uvRect.xMin(), 1.0f - uvRect.yMin()},
               {uvRect.xMax(), 1.0f - uvRect.yMax()}, color);
}

}  // namespace engine
