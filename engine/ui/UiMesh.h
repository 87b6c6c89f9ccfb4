// The triangles an interface element draws: parts that each use one texture (or none, for
// plain colour), as triangle lists of vertices with position, texture coordinate and colour.
// Positions are in the element's local space while the element and its mesh effects build
// it, and in screen pixels once it is handed to a renderer. Texture coordinates follow
// engine::Texture: v = 0 is the top row.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine {

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

struct UiMeshPart {
  TexturePtr texture;              // null: plain colour
  std::vector<UiVertex> vertices;  // three per triangle
};

struct UiMesh {
  std::vector<UiMeshPart> parts;

  // The part for texture, continuing the last part when it uses the same texture.
  UiMeshPart& PartFor(const TexturePtr& texture) {
    if (parts.empty() || parts.back().texture != texture) parts.push_back({texture, {}});
    return parts.back();
  }
  // A rectangle; uvLowerLeft and uvUpperRight are the coordinates at those corners.
  void AddQuad(const TexturePtr& texture, const Rect& r, glm::vec2 uvLowerLeft,
               glm::vec2 uvUpperRight, glm::vec4 color) {
    const UiVertex ll{{r.xMin(), r.yMin()}, uvLowerLeft, color};
    const UiVertex ul{{r.xMin(), r.yMax()}, {uvLowerLeft.x, uvUpperRight.y}, color};
    const UiVertex ur{{r.xMax(), r.yMax()}, uvUpperRight, color};
    const UiVertex lr{{r.xMax(), r.yMin()}, {uvUpperRight.x, uvLowerLeft.y}, color};
    auto& v = PartFor(texture).vertices;
    v.insert(v.end(), {ll, ul, ur, ll, ur, lr});
  }
  bool empty() const {
    for (const auto& p : parts)
      if (!p.vertices.empty()) return false;
    return true;
  }
  template <class F>
  void ForEachVertex(F f) {
    for (auto& p : parts)
      for (auto& v : p.vertices) f(v);
  }
};

}  // namespace engine
