// What changed between two frames of the interface: the box of the triangles that differ, at
// their old and new places, and the pixels it touches on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/UiChanges.h"

using namespace engine;

namespace {

// Two triangles: a quad from (x, y) of the given size and colour.
std::vector<UiVertex> Quad(float x, float y, float size, glm::vec4 color = glm::vec4(1.0f)) {
  UiMesh mesh;
  mesh.AddQuad(nullptr, {x, y, size, size}, {0, 0}, {1, 1}, color);
  return mesh.parts.front().vertices;
}

std::vector<UiVertex> Join(std::vector<UiVertex> a, const std::vector<UiVertex>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(UiChangesTest, TheBoxHoldsEveryChangedTriangleAtItsOldAndNewPlace) {
  const std::vector<UiVertex> still = Quad(0, 0, 100);
  struct Case {
    const char* name;
    std::vector<UiVertex> before, after;
    std::optional<Rect> box;
  };
  const Case cases[] = {
      {"nothing changed", Join(still, Quad(10, 10, 5)), Join(still, Quad(10, 10, 5)),
       std::nullopt},
      {"a quad moved", Join(still, Quad(10, 10, 5)), Join(still, Quad(40, 20, 5)),
       Rect{10, 10, 35, 15}},
      {"a quad recoloured", Join(still, Quad(10, 10, 5)),
       Join(still, Quad(10, 10, 5, {1, 0, 0, 1})), Rect{10, 10, 5, 5}},
      {"two quads apart changed", Join(Join(still, Quad(10, 10, 5)), Quad(80, 70, 10)),
       Join(Join(still, Quad(10, 12, 5)), Quad(80, 70, 10, {0, 0, 1, 1})), Rect{10, 10, 80, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Rect> box = ChangedTrianglesBox(c.before, c.after);
    ASSERT_EQ(box.has_value(), c.box.has_value());
    if (!box) continue;
    EXPECT_FLOAT_EQ(box->x, c.box->x);
    EXPECT_FLOAT_EQ(box->y, c.box->y);
    EXPECT_FLOAT_EQ(box->width, c.box->width);
    EXPECT_FLOAT_EQ(box->height, c.box->height);
  }
}

TEST(UiChangesTest, ThePixelBoxHasAPixelMoreOnEachSideWithinTheScreen) {
  struct Case {
    const char* name;
    Rect box;
    glm::ivec4 pixels;
  };
  const Case cases[] = {
      {"whole pixels", {10, 20, 30, 40}, {9, 19, 32, 42}},
      {"parts of pixels", {10.5f, 20.25f, 3.0f, 0.5f}, {9, 19, 6, 3}},
      {"over the lower left corner", {-5, -5, 10, 10}, {0, 0, 6, 6}},
      {"over the upper right corner", {635, 355, 10, 10}, {634, 354, 6, 6}},
      {"wholly off the screen", {700, 400, 10, 10}, {640, 360, 0, 0}},
      {"far beyond what an int holds", {-1e30f, -1e30f, 2e30f, 2e30f}, {0, 0, 640, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PixelBoxAround(c.box, {640, 360}), c.pixels);
  }
}

// Only triangles that can touch the box's pixels are sent when a part is redrawn.
TEST(UiChangesTest, ATriangleReachesTheBoxWhenItsOwnBoxDoes) {
  const glm::ivec4 box{100, 100, 50, 50};
  struct Case {
    const char* name;
    float x, y;  // the lower left corner of a quad of 10 pixels
    bool reaches;
  };
  const Case cases[] = {
      {"inside", 120, 120, true},
      {"over the left edge", 95, 120, true},
      {"touching the right edge", 150, 120, true},
      {"left of it", 80, 120, false},
      {"above it", 120, 161, false},
      {"below it", 120, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TriangleReaches(Quad(c.x, c.y, 10).data(), box), c.reaches);
  }
}

}  // namespace
