/*
 * Checks the meshes that Image and RawImage build, without drawing them. Small geometry helpers
 * add up triangle areas and test whether a point is covered, so partial fills are judged by size
 * and place and not by a fixed vertex order. Further tests follow texture coordinates from a
 * sprite's region or a uvRect to the vertices, where v grows downwards while positions grow
 * upwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Half the absolute cross product of two edges, so the winding does not matter and a collapsed
// triangle gives 0.
float TriangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Reads the vertices in threes, one triangle each. Overlapping triangles count twice, so a right
// total together with the Covers checks speaks for a correct shape.
float Area(const UiMesh& mesh) {
  float area = 0.0f;
  for (const auto& part : mesh.parts)
    for (size_t i = 0; i + 2 < part.vertices.size(); i += 3)
      area += TriangleArea(part.vertices[i].position, part.vertices[i + 1].position,
                           part.vertices[i + 2].position);
  return area;
}

// A point lies in a triangle when the three triangles it forms with the edges add up to the whole
// area; outside, the sum is larger. Points on an edge count as covered. Collapsed triangles are
// skipped, since a point in line with one could match it.
bool Covers(const UiMesh& mesh, glm::vec2 p) {
  for (const auto& part : mesh.parts)
    for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
      const glm::vec2 a = part.vertices[i].position, b = part.vertices[i + 1].position,
                      c = part.vertices[i + 2].position;
      const float whole = TriangleArea(a, b, c);
      if (whole > 0 && std::abs(TriangleArea(p, b, c) + TriangleArea(a, p, c) +
                                TriangleArea(a, b, p) - whole) < 1e-2f)
        return true;
    }
  return false;
}

class UiImageTest : public uitest::UiTest {
 protected:
  // A 200 x 100 image, pivot in the middle: local rectangle (-100, -50) .. (100, 50).
  Image* MakeImage(glm::vec2 pivot = {0.5f, 0.5f}) {
    // The reference equals the screen size, so the canvas scale is 1.
    GameObject* canvas = uitest::MakeCanvas("Canvas", {1280, 720});
    RectTransform* rt =
        uitest::MakeRect("image", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {0, 0}, {200, 100}});
    return rt->gameObject().AddComponent<Image>();
  }
};

TEST_F(UiImageTest, FillAmountCoversThePartItNames) {
  using M = Image::FillMethod;
  struct Case {
    const char* what;
    M method;
    int origin;
    bool clockwise;
    float amount;
    // Share of the 20000 square units of the full image. For the radial eighth this is the
    // triangle from the centre to (0, -50) and (-100, -50), area 2500. The sweep thus reaches the
    // corner of the rectangle at an eighth; a true 45 degree angle would stop at (-50, -50) and
    // cover 1250.
    float areaFraction;
    glm::vec2 covered, uncovered;
  };
  const Case cases[] = {
      {"horizontal half from the left",
       M::Horizontal,
       Image::kOriginLeft,
       true,
       0.5f,
       0.5f,
       {-50, 0},
       {50, 0}},
      {"horizontal quarter from the right",
       M::Horizontal,
       Image::kOriginRight,
       true,
       0.25f,
       0.25f,
       {90, 40},
       {40, 0}},
      {"vertical half from the top",
       M::Vertical,
       Image::kOriginTop,
       true,
       0.5f,
       0.5f,
       {0, 25},
       {0, -25}},
      {"radial quarter from the bottom, clockwise",
       M::Radial360,
       Image::kRadialBottom,
       true,
       0.25f,
       0.25f,
       {-50, -25},
       {50, -25}},
      {"radial quarter from the bottom, counter-clockwise",
       M::Radial360,
       Image::kRadialBottom,
       false,
       0.25f,
       0.25f,
       {50, -25},
       {-50, -25}},
      {"radial eighth reaches the corner",
       M::Radial360,
       Image::kRadialBottom,
       true,
       0.125f,
       0.125f,
       {-80, -45},
       {-80, 0}},
      {"radial half from the top, clockwise",
       M::Radial360,
       Image::kRadialTop,
       true,
       0.5f,
       0.5f,
       {50, 0},
       {-50, 0}},
      {"radial three quarters from the left",
       M::Radial360,
       Image::kRadialLeft,
       true,
       0.75f,
       0.75f,
       {50, -25},
       {-50, -25}},
  };
  // One image serves the whole table, so each case sets all four fill fields and nothing carries
  // over from the one before.
  Image* image = MakeImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const UiMesh mesh = image->BuildMesh();
    EXPECT_NEAR(Area(mesh), c.areaFraction * 200 * 100, 1.0f);
    EXPECT_TRUE(Covers(mesh, c.covered));
    EXPECT_FALSE(Covers(mesh, c.uncovered));
  }
  // An empty fill gives no triangles at all, not collapsed ones.
  image->fillAmount = 0.0f;
  EXPECT_TRUE(image->BuildMesh().empty());
  image->fillAmount = 1.0f;
  EXPECT_NEAR(Area(image->BuildMesh()), 200 * 100, 1e-3f);
}

TEST_F(UiImageTest, SpriteRegionSetsTheTextureCoordinatesAndPreservedAspect) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(64, 32);
  // In texture coordinates u runs from 16/64 = 0.25 to 48/64 = 0.75 and v from 8/32 = 0.25 to
  // 24/32 = 0.75. The half fill cuts u at 0.5.
  sprite->rect = {16, 8, 32, 16};          // a 2:1 region, rows counted from the top
  Image* image = MakeImage({0.0f, 0.0f});  // local rectangle (0, 0) .. (200, 100)
  image->sprite = sprite;
  image->fillAmount = 0.5f;  // horizontal from the left
  UiMesh mesh = image->BuildMesh();
  ASSERT_EQ(mesh.parts.size(), 1u);
  EXPECT_EQ(mesh.parts[0].texture, sprite->texture);
  // Start at the opposite ends of the 0 to 1 range so that the first vertex replaces both.
  glm::vec2 uvMin(1.0f), uvMax(0.0f);
  mesh.ForEachVertex([&](const UiVertex& v) {
    uvMin = glm::min(uvMin, v.uv);
    uvMax = glm::max(uvMax, v.uv);
    // The ranges alone would be the same for a picture turned upside down; this corner fixes its
    // direction.
    if (v.position == glm::vec2(0, 0)) {
      EXPECT_EQ(v.uv, glm::vec2(0.25f, 0.75f)) << "lower left: bottom row";
    }
  });
  EXPECT_EQ(uvMin, glm::vec2(0.25f, 0.25f));
  EXPECT_EQ(uvMax, glm::vec2(0.5f, 0.75f)) << "half the region across";

  // A 2:1 sprite in a 200 x 100 rectangle fills it; in a square it keeps its shape, placed
  // by the pivot (here the lower left).
  image->fillAmount = 1.0f;
  image->preserveAspect = true;
  // Fitting 2:1 into 100 x 100 gives 100 x 50, and the pivot at (0, 0) keeps it on the bottom
  // edge.
  image->rectTransform()->sizeDelta = {100, 100};
  glm::vec2 lo(1e9f), hi(-1e9f);
  image->BuildMesh().ForEachVertex([&](const UiVertex& v) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  });
  EXPECT_EQ(lo, glm::vec2(0, 0));
  EXPECT_EQ(hi, glm::vec2(100, 50));
}

TEST_F(UiImageTest, RawImageUvRectCountsFromTheBottom) {
  GameObject* canvas = uitest::MakeCanvas("Canvas", {1280, 720});
  RectTransform* rt =
      uitest::MakeRect("raw", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 10}});
  auto* raw = rt->gameObject().AddComponent<RawImage>();
  raw->uvRect = {0.0f, 0.0f, 1.0f, 0.25f};  // the bottom quarter of the picture
  raw->BuildMesh().ForEachVertex([&](const UiVertex& v) {
    // With the pivot at (0, 0) the bottom edge lies at y = 0. The uvRect counts upwards and the
    // vertices downwards, so the bottom is 1 - 0 = 1 and the top 1 - 0.25 = 0.75.
    if (v.position.y == 0) {
      EXPECT_FLOAT_EQ(v.uv.y, 1.0f) << "bottom edge: last row";
    } else {
      EXPECT_FLOAT_EQ(v.uv.y, 0.75f);
    }
  });
}

}  // namespace
