#include "game/content/SymbolShapes.h"

#include <cmath>
#include <map>
#include <memory>

#include "game/content/Primitives.h"

namespace game {

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCircleSides = 28;
// The dark edge is the shape grown by this much, drawn behind the white one.
constexpr float kEdgeGrowth = 1.3f;
constexpr float kShapeScale = 1.0f / kEdgeGrowth;  // so the edge still fits -1..1

void Quad(std::vector<SymbolTriangle>& out, glm::vec2 lo, glm::vec2 hi) {
  out.push_back({lo, {hi.x, lo.y}, hi});
  out.push_back({lo, hi, {lo.x, hi.y}});
}

// The shape about the centre, scaled; the edge is the same shape grown.
std::vector<SymbolTriangle> Scaled(ColourSymbol symbol, float scale) {
  std::vector<SymbolTriangle> out = SymbolTriangles(symbol);
  for (SymbolTriangle& t : out)
    for (glm::vec2& p : t) p *= scale;
  return out;
}

}  // namespace

std::vector<SymbolTriangle> SymbolTriangles(ColourSymbol symbol) {
  std::vector<SymbolTriangle> out;
  switch (symbol) {
    case ColourSymbol::kCircle:
      for (int i = 0; i < kCircleSides; ++i) {
        const float a0 = 2.0f * kPi * i / kCircleSides, a1 = 2.0f * kPi * (i + 1) / kCircleSides;
        out.push_back(
            {glm::vec2(0.0f), {std::cos(a0), std::sin(a0)}, {std::cos(a1), std::sin(a1)}});
      }
      break;
    case ColourSymbol::kTriangle:
      out.push_back({glm::vec2{0.0f, 1.0f}, {-1.0f, -0.8f}, {1.0f, -0.8f}});
      break;
    case ColourSymbol::kSquare:
      Quad(out, {-0.82f, -0.82f}, {0.82f, 0.82f});
      break;
    case ColourSymbol::kCross:
      // A bar and two arms that do not overlap.
      Quad(out, {-0.32f, -1.0f}, {0.32f, 1.0f});
      Quad(out, {-1.0f, -0.32f}, {-0.32f, 0.32f});
      Quad(out, {0.32f, -0.32f}, {1.0f, 0.32f});
      break;
    case ColourSymbol::kDiamond:
      out.push_back({glm::vec2{0.0f, 1.0f}, {0.72f, 0.0f}, {0.0f, -1.0f}});
      out.push_back({glm::vec2{0.0f, 1.0f}, {0.0f, -1.0f}, {-0.72f, 0.0f}});
      break;
    case ColourSymbol::kNone:
      break;
  }
  return out;
}

namespace {
bool InTriangle(const SymbolTriangle& t, glm::vec2 p) {
  auto side = [](glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  };
  const float d1 = side(p, t[0], t[1]), d2 = side(p, t[1], t[2]), d3 = side(p, t[2], t[0]);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// Far more than rounding can move an edge, far less than the painted samples' spacing.
constexpr float kBoxMargin = 1e-3f;
}  // namespace

bool Covers(const std::vector<SymbolTriangle>& triangles, glm::vec2 p) {
  for (const SymbolTriangle& t : triangles)
    if (InTriangle(t, p)) return true;
  return false;
}

SymbolCoverage::SymbolCoverage(std::vector<SymbolTriangle> triangles)
    : triangles_(std::move(triangles)) {
  for (const SymbolTriangle& t : triangles_) {
    const glm::vec2 lo = glm::min(glm::min(t[0], t[1]), t[2]) - kBoxMargin;
    const glm::vec2 hi = glm::max(glm::max(t[0], t[1]), t[2]) + kBoxMargin;
    boxes_.emplace_back(lo.x, lo.y, hi.x, hi.y);
  }
}

bool SymbolCoverage::Covers(glm::vec2 p) const {
  for (size_t i = 0; i < triangles_.size(); ++i) {
    const glm::vec4& b = boxes_[i];
    if (p.x < b.x || p.y < b.y || p.x > b.z || p.y > b.w) continue;
    if (InTriangle(triangles_[i], p)) return true;
  }
  return false;
}

SpritePtr SymbolSprite(ColourSymbol symbol) {
  static std::map<ColourSymbol, SpritePtr> cache;
  if (symbol == ColourSymbol::kNone) return nullptr;
  SpritePtr& sprite = cache[symbol];
  if (sprite) return sprite;
  constexpr int kSize = 64;
  Painter p(kSize, kSize, glm::vec4(0.0f));
  // Each pixel covered by the shape as a whole, 4 x 4 samples, so the triangles leave no
  // seams between them; rows go down while the shape's y goes up.
  auto paint = [&p](std::vector<SymbolTriangle> triangles, glm::vec4 colour) {
    const SymbolCoverage shape(std::move(triangles));
    constexpr int kSamples = 4;
    const float reach = kSize * 0.5f - 1.0f;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        int in = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            const glm::vec2 at(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
            in += shape.Covers({(at.x - kSize * 0.5f) / reach, (kSize * 0.5f - at.y) / reach});
          }
        if (in > 0) p.Blend(x, y, colour, static_cast<float>(in) / (kSamples * kSamples));
      }
  };
  paint(Scaled(symbol, 1.0f), {0.05f, 0.05f, 0.08f, 0.9f});
  paint(Scaled(symbol, kShapeScale), {1, 1, 1, 1});
  sprite = std::make_shared<Sprite>();
  sprite->name = std::string("Symbol_") + SymbolName(symbol);
  sprite->texture = p.Finish(sprite->name, false, true);
  sprite->texture->mipmaps = false;
  return sprite;
}

MeshPtr RoofSymbolMesh(ColourSymbol symbol, float size) {
  static std::map<std::pair<ColourSymbol, float>, MeshPtr> cache;
  if (symbol == ColourSymbol::kNone) return nullptr;
  MeshPtr& mesh = cache[{symbol, size}];
  if (mesh) return mesh;
  // The plate leans back 50 degrees from upright: its face points up and towards the camera
  // behind the car (-z), so it reads from the chase view and from above alike.
  constexpr float kLean = 50.0f * kPi / 180.0f;
  const glm::vec3 up{0.0f, std::cos(kLean), std::sin(kLean)};     // the plate's own y
  const glm::vec3 face{0.0f, std::sin(kLean), -std::cos(kLean)};  // its outward normal
  const float half = size * 0.5f;
  auto layer = [&](const std::vector<SymbolTriangle>& triangles, float lift) {
    Mesh part;
    for (const SymbolTriangle& t : triangles) {
      const auto base = static_cast<std::uint32_t>(part.vertices.size());
      for (glm::vec2 v : t) {
        Vertex vertex;
        vertex.position =
            glm::vec3(v.x * half, 0.0f, 0.0f) + up * ((v.y + 1.0f) * half) + face * lift;
        vertex.normal = face;
        part.vertices.push_back(vertex);
      }
      part.AddTriangle(base, base + 1, base + 2, face);
    }
    return part;
  };
  MeshBuilder builder;
  builder.Add(layer(Scaled(symbol, 1.0f), 0.0f), glm::mat4(1.0f), Rgb(16, 16, 20));
  builder.Add(layer(Scaled(symbol, kShapeScale), 0.03f), glm::mat4(1.0f), Rgb(255, 255, 255));
  mesh = builder.Finish();
  return mesh;
}

}  // namespace game
