// Trimming an interface picture's quads to the part of the picture that shows: a text line's
// picture has empty rows above and below its letters, the mini-map's track empty margins.
// Every pixel of a quad is blended, even where the picture is clear, and on a software
// renderer those pixels are most of the head-up display's cost; a trimmed quad leaves out
// only pixels whose samples are wholly clear (alpha 0 blends to what is beneath unchanged).
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/UiMesh.h"

namespace engine {

// The texels of a picture worth drawing: columns x0..x1 and rows y0..y1 (row 0 the top, as
// the picture's pixels are kept), half-open. Empty (x0 == x1) when every texel is clear.
struct OpaqueBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  friend bool operator==(const OpaqueBox&, const OpaqueBox&) = default;
};

// The box of the texels with alpha above 0, widened by one texel on each side (a linear
// sample reaches half a texel over) and kept within the picture.
OpaqueBox FindOpaqueBox(const Texture& texture);

// Trims the quads of a part's triangles (as UiMesh::AddQuad lays them: two triangles sharing
// the diagonal, axis-aligned on the screen, the texture coordinate following x and y alone)
// to the box, given in texels of a width x height picture; a quad wholly outside it is
// dropped. Position, texture coordinate and a colour that varies along one axis only are
// taken at the new corners; triangles in any other shape are kept as they are.
void TrimQuadsToBox(std::vector<UiVertex>& vertices, const OpaqueBox& box, int width, int height);

}  // namespace engine
