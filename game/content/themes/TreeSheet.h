// A theme's sheet of tree pictures, the painter of its cells, and the crossed pictures that
// stand in for its trees away from the road.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "game/content/Primitives.h"

namespace game::themes {

class PieceBuilder;

// Trees away from the road are drawn as two upright pictures crossed at right angles, cut out
// of one sheet of tree pictures per theme: four triangles where the modelled tree takes dozens,
// and from out there the eye reads only the outline and the colours.
enum class TreeKind { kPine, kSnowPine, kBroadleaf, kPalm };

struct TreeSheet {
  struct Cell {
    TreeKind kind;
    Colour colour;  // the foliage colour it is painted in
    glm::vec2 uvLo, uvHi;
    // The picture's extent in tree heights: half its width, and its bottom (a little below
    // the ground, so no tree floats) and top.
    float halfWidth, bottom, top;
  };
  engine::MaterialPtr material;
  std::vector<Cell> cells;

  // The cell of that kind painted in the colour nearest the given one.
  const Cell& Find(TreeKind kind, Colour colour) const {
    const Cell* best = nullptr;
    float bestDistance = 0.0f;
    for (const Cell& cell : cells) {
      if (cell.kind != kind) continue;
      const float d = glm::length(glm::vec3(cell.colour) - glm::vec3(colour));
      if (!best || d < bestDistance) best = &cell, bestDistance = d;
    }
    return best ? *best : cells.front();
  }
};

// Paints one cell of a tree sheet in tree heights: x to the right of the trunk, y up from the
// ground. The cell's clear pixels take the foliage colour, so filtering never darkens an edge.
class TreeCellPainter {
 public:
  TreeCellPainter(Painter& p, glm::ivec4 rect, float bottom, float top, Colour clear)
      : p_(p), rect_(rect), bottom_(bottom), top_(top) {
    scale_ = static_cast<float>(rect.w - rect.y) / (top - bottom);
    const glm::vec4 c(glm::vec3(ToVec(clear)), 0.0f);
    for (int y = rect.y; y < rect.w; ++y)
      for (int x = rect.x; x < rect.z; ++x) p_.Set(x, y, c);
  }
  glm::vec2 Px(glm::vec2 t) const {
    return {(rect_.x + rect_.z) * 0.5f + t.x * scale_, rect_.w - (t.y - bottom_) * scale_};
  }
  void Disc(glm::vec2 centre, float radius, Colour colour) {
    const glm::vec2 c = Px(centre);
    p_.Disc(c.x, c.y, radius * scale_, ToVec(colour), 1.0f);
  }
  void Tri(glm::vec2 a, glm::vec2 b, glm::vec2 c, Colour colour) {
    p_.Triangle(Px(a), Px(b), Px(c), ToVec(colour));
  }
  void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Colour colour) {
    Tri(a, b, c, colour);
    Tri(a, c, d, colour);
  }
  TreeSheet::Cell Cell(TreeKind kind, Colour colour) const {
    const float w = static_cast<float>(p_.width()), h = static_cast<float>(p_.height());
    // Mesh v runs up the picture while rows count down from the top.
    return {kind,
            colour,
            {rect_.x / w, 1.0f - rect_.w / h},
            {rect_.z / w, 1.0f - rect_.y / h},
            (rect_.z - rect_.x) * 0.5f / scale_,
            bottom_,
            top_};
  }

 private:
  Painter& p_;
  glm::ivec4 rect_;  // x0, y0, x1, y1 in pixels, x1 and y1 excluded
  float bottom_, top_, scale_;
};

engine::MaterialPtr TreeSheetMaterial(const std::string& name, const Painter& p);

// Trees away from the road become pictures: from out there the camera sees them from a
// distance and always from the road, and a solid one keeps its collider. Near ones stay
// modelled.
bool AsSprite(const PieceBuilder& b, glm::vec3 at);

// Where a picture's right-hand side lies for a driver on the road looking at a tree at x.
glm::vec3 SpriteRight(float x);

// A tree height units tall as two pictures from the theme's sheet, crossed at right
// angles and both facing the road: the camera never leaves it, so their backs need no
// triangles. Mirrored, the picture's left and right swap.
void TreeSprite(PieceBuilder& b, TreeKind kind, Colour colour, glm::vec3 at, float height,
                bool mirrored);

}  // namespace game::themes
