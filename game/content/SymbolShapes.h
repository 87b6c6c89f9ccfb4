// The colour symbols drawn: each shape as flat triangles in a square of -1..1, painted once as
// a picture for the interface and built once as the plate on a car's roof, both from the same
// triangles, so a symbol looks the same on the car and beside its colour's name.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/race/ColourSymbols.h"

namespace game {

using SymbolTriangle = std::array<glm::vec2, 3>;
// Empty for kNone.
std::vector<SymbolTriangle> SymbolTriangles(ColourSymbol symbol);
// Whether the point (-1..1) lies in one of the triangles (edges included).
bool Covers(const std::vector<SymbolTriangle>& triangles, glm::vec2 p);
// The same answers as Covers, sooner for many points: a triangle is tested only when the
// point lies in its box (widened a little, so a point on an edge is tested as before).
class SymbolCoverage {
 public:
  explicit SymbolCoverage(std::vector<SymbolTriangle> triangles);
  bool Covers(glm::vec2 p) const;

 private:
  std::vector<SymbolTriangle> triangles_;
  std::vector<glm::vec4> boxes_;  // min x, min y, max x, max y
};

// White on a dark edge, clear around it; null for kNone.
engine::SpritePtr SymbolSprite(ColourSymbol symbol);

// The roof plate: the symbol in white on a dark edge, `size` units across, its lower edge at
// the origin, leaning back so that it faces a camera behind and above the car. Drawn with the
// palette's unlit material; null for kNone.
engine::MeshPtr RoofSymbolMesh(ColourSymbol symbol, float size);

}  // namespace game
