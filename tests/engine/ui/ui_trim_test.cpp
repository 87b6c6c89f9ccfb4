// Trimming interface quads to the part of their picture that shows: the box found in a
// picture, and quads cut to it with their texture coordinates and colours kept in step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiTrim.h"

using namespace engine;

namespace {

std::vector<UiVertex> Quad(const Rect& r, glm::vec2 uvLowerLeft, glm::vec2 uvUpperRight,
                           glm::vec4 colour = glm::vec4(1.0f)) {
  UiMesh mesh;
  mesh.AddQuad(nullptr, r, uvLowerLeft, uvUpperRight, colour);
  return mesh.parts.front().vertices;
}

// The corners of the first quad: lower left and upper right, position and coordinate.
struct Corners {
  glm::vec2 low, high, uvLow, uvHigh;
};
Corners CornersOf(const std::vector<UiVertex>& v) {
  return {v[0].position, v[2].position, v[0].uv, v[2].uv};
}

TEST(UiTrimTest, TheOpaqueBoxHoldsEveryShowingTexelWithATexelToSpare) {
  struct Case {
    const char* name;
    std::vector<glm::ivec2> opaque;  // texels given alpha in an 8 x 4 clear picture
    OpaqueBox box;
  };
  const Case cases[] = {
      {"one texel inside", {{3, 1}}, {2, 0, 5, 3}},
      {"two texels apart", {{2, 2}, {5, 1}}, {1, 0, 7, 4}},
      {"at the corners, kept within the picture", {{0, 0}, {7, 3}}, {0, 0, 8, 4}},
      {"nothing shows", {}, {}},
  };
  for (const Case& c : cases) {
    Texture picture(8, 4, {255, 255, 255, 0});
    for (glm::ivec2 t : c.opaque) picture.SetPixel(t.x, t.y, {255, 255, 255, 1});
    EXPECT_EQ(FindOpaqueBox(picture), c.box) << c.name;
  }
  EXPECT_TRUE(FindOpaqueBox(Texture(8, 4, {0, 0, 0, 0})).empty());
}

TEST(UiTrimTest, QuadsAreCutToTheBoxInStepWithTheirPicture) {
  // A 100 x 40 quad drawing a 10 x 4 picture: ten pixels a texel; v = 0 is the picture's top
  // row, at the quad's top (AddQuad's upper right coordinate is (1, 0)).
  const Rect rect{200, 100, 100, 40};
  struct Case {
    const char* name;
    glm::vec2 uvLowerLeft, uvUpperRight;
    OpaqueBox box;
    Corners expected;
  };
  const Case cases[] = {
      {"columns 2..6, rows 1..3",
       {0, 1},
       {1, 0},
       {2, 1, 6, 3},
       {{220, 110}, {260, 130}, {0.2f, 0.75f}, {0.6f, 0.25f}}},
      {"mirrored across", {1, 1}, {0, 0}, {2, 1, 6, 3}, {{240, 110}, {280, 130}, {0.6f, 0.75f},
                                                          {0.2f, 0.25f}}},
      {"half the picture drawn, the box reaching past it",
       {0.5f, 1},
       {1, 0},
       {2, 0, 8, 4},
       {{200, 100}, {260, 140}, {0.5f, 1}, {0.8f, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<UiVertex> v = Quad(rect, c.uvLowerLeft, c.uvUpperRight);
    TrimQuadsToBox(v, c.box, 10, 4);
    ASSERT_EQ(v.size(), 6u) << c.name;
    const Corners got = CornersOf(v);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(got.low[k], c.expected.low[k], 1e-3f) << c.name;
      EXPECT_NEAR(got.high[k], c.expected.high[k], 1e-3f) << c.name;
      EXPECT_NEAR(got.uvLow[k], c.expected.uvLow[k], 1e-5f) << c.name;
      EXPECT_NEAR(got.uvHigh[k], c.expected.uvHigh[k], 1e-5f) << c.name;
    }
    // Still two triangles sharing the diagonal, as drawn before.
    EXPECT_EQ(v[3].position, v[0].position) << c.name;
    EXPECT_EQ(v[4].position, v[2].position) << c.name;
  }
}

TEST(UiTrimTest, WhatCannotShowIsDroppedAndWhatCannotBeCutIsKept) {
  const Rect rect{0, 0, 100, 40};
  // The whole picture shows: the very same vertices.
  const std::vector<UiVertex> whole = Quad(rect, {0, 1}, {1, 0});
  std::vector<UiVertex> v = whole;
  TrimQuadsToBox(v, {0, 0, 10, 4}, 10, 4);
  EXPECT_EQ(v.size(), 6u);
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].position, whole[i].position);

  // Drawing only the clear left half of a picture that shows on its right: nothing left.
  v = Quad(rect, {0, 1}, {0.4f, 0});
  TrimQuadsToBox(v, {5, 0, 10, 4}, 10, 4);
  EXPECT_TRUE(v.empty());
  v = whole;
  TrimQuadsToBox(v, {}, 10, 4);
  EXPECT_TRUE(v.empty()) << "a clear picture";

  // A quad turned on the screen (a spinning picture) and a lone triangle are kept whole.
  std::vector<UiVertex> turned = whole;
  turned[1].position.x += 5.0f;
  std::vector<UiVertex> odd(whole.begin(), whole.begin() + 3);
  for (std::vector<UiVertex>* triangles : {&turned, &odd}) {
    const std::vector<UiVertex> before = *triangles;
    TrimQuadsToBox(*triangles, {2, 1, 6, 3}, 10, 4);
    ASSERT_EQ(triangles->size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ((*triangles)[i].position, before[i].position);
  }
}

TEST(UiTrimTest, AGradientIsTakenAtTheNewCorners) {
  // Red at the bottom to blue at the top (a vertical gradient effect), cut to the middle half.
  std::vector<UiVertex> v = Quad({0, 0, 100, 40}, {0, 1}, {1, 0});
  for (UiVertex& corner : v) corner.color = corner.position.y > 0 ? glm::vec4(0, 0, 1, 1)
                                                                   : glm::vec4(1, 0, 0, 1);
  TrimQuadsToBox(v, {0, 1, 10, 3}, 10, 4);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[0].position.y, 10.0f, 1e-4f);
  EXPECT_NEAR(v[0].color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(v[0].color.b, 0.25f, 1e-5f);
  EXPECT_NEAR(v[2].position.y, 30.0f, 1e-4f);
  EXPECT_NEAR(v[2].color.r, 0.25f, 1e-5f);
  EXPECT_EQ(v[5].color, v[0].color);
  EXPECT_EQ(v[1].color, v[2].color);
}

}  // namespace
