// What changed in the 3D view between two frames: the box of the meshes that moved, changed,
// came or went, or the whole view when the frame as a whole changed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

#include "engine/render/ViewChanges.h"

using namespace engine;

namespace {

using Kind = ViewChange::Kind;

int g_keys[8];  // the renderers the items stand for

// A square of 10 by 10 pixels at (x, y).
ViewItem Square(int key, float x, float y) {
  ViewItem item;
  item.renderer = &g_keys[key];
  item.model = glm::translate(glm::mat4(1.0f), {x, y, 0.0f});
  item.screenBox = Rect{x, y, 10.0f, 10.0f};
  return item;
}

ViewFrame Frame(std::vector<ViewItem> items) {
  ViewFrame frame;
  frame.scene.size = {640, 360};
  frame.scene.cameras = 1;
  frame.listed = true;
  frame.items = std::move(items);
  return frame;
}

TEST(ViewChangesTest, OnlyWhatMovedChangedCameOrWentIsDrawnAgain) {
  const ViewFrame still = Frame({Square(0, 0, 0), Square(1, 100, 100), Square(2, 300, 50)});
  struct Case {
    const char* name;
    std::function<void(ViewFrame&)> change;  // to the second frame
    Kind kind;
    Rect box;
    std::function<void(ViewFrame&)> both = [](ViewFrame&) {};  // to either frame first
  };
  const Case cases[] = {
      {"nothing", [](ViewFrame&) {}, Kind::kNothing, {}},
      {"a mesh moved",
       [](ViewFrame& f) { f.items[1] = Square(1, 120, 100); },
       Kind::kPart,
       {100, 100, 30, 10}},
      {"a mesh recoloured",
       [](ViewFrame& f) { f.items[2].color.g = 0.5f; },
       Kind::kPart,
       {300, 50, 10, 10}},
      {"a mesh's picture repainted",
       [](ViewFrame& f) { f.items[2].textureVersion = 2; },
       Kind::kPart,
       {300, 50, 10, 10}},
      {"a mesh's vertices changed",
       [](ViewFrame& f) { f.items[0].meshVersion = 7; },
       Kind::kPart,
       {0, 0, 10, 10}},
      {"a mesh came",
       [](ViewFrame& f) { f.items.push_back(Square(3, 500, 300)); },
       Kind::kPart,
       {500, 300, 10, 10}},
      {"a mesh went",
       [](ViewFrame& f) { f.items.erase(f.items.begin() + 1); },
       Kind::kPart,
       {100, 100, 10, 10}},
      {"one moved, one went",
       [](ViewFrame& f) {
         f.items[0] = Square(0, 0, 20);
         f.items.pop_back();
       },
       Kind::kPart,
       {0, 0, 310, 60}},
      {"a moved mesh drawn at another place in the order",
       [](ViewFrame& f) {
         f.items.erase(f.items.begin());
         f.items.push_back(Square(0, 5, 0));
       },
       Kind::kPart,
       {0, 0, 15, 10}},
      {"the camera moved", [](ViewFrame& f) { f.scene.view[3].x = 1.0f; }, Kind::kWhole, {}},
      {"the light changed", [](ViewFrame& f) { f.scene.lightColor.r = 1.0f; }, Kind::kWhole, {}},
      {"the screen changed size", [](ViewFrame& f) { f.scene.size.x = 800; }, Kind::kWhole, {}},
      {"particles fly", [](ViewFrame& f) { f.scene.particles = true; }, Kind::kWhole, {}},
      {"two cameras", [](ViewFrame& f) { f.scene.cameras = 2; }, Kind::kWhole, {}},
      {"meshes not listed", [](ViewFrame& f) { f.listed = false; }, Kind::kWhole, {}},
      {"two meshes that stayed drawn the other way round",
       [](ViewFrame& f) { std::swap(f.items[1], f.items[2]); },
       Kind::kWhole,
       {}},
      {"a mesh without a box on the screen moved",
       [](ViewFrame& f) { f.items[1].model[3].x = 120.0f; },
       Kind::kWhole,
       {},
       [](ViewFrame& f) { f.items[1].screenBox = std::nullopt; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewFrame before = still;
    c.both(before);
    ViewFrame after = before;
    c.change(after);
    const ViewChange change = CompareViews(before, after);
    EXPECT_EQ(change.kind, c.kind);
    if (c.kind == Kind::kPart) {
      EXPECT_NEAR(change.box.x, c.box.x, 1e-3f);
      EXPECT_NEAR(change.box.y, c.box.y, 1e-3f);
      EXPECT_NEAR(change.box.width, c.box.width, 1e-3f);
      EXPECT_NEAR(change.box.height, c.box.height, 1e-3f);
    }
  }
}

TEST(ViewChangesTest, AMeshReachingBehindTheEyeHasNoBoxOnTheScreen) {
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
  const glm::vec3 lo(-1.0f), hi(1.0f);
  // In front of the eye (which looks along -z here): a box about the middle of the screen,
  // from the bounds' corners; the vertices of a diamond within them give a smaller one.
  const glm::mat4 ahead = projection * glm::translate(glm::mat4(1.0f), {0, 0, -10});
  const auto corners = ScreenBoxOf(lo, hi, ahead, {1280, 720});
  ASSERT_TRUE(corners);
  EXPECT_NEAR(corners->center().x, 640.0f, 1.0f);
  EXPECT_NEAR(corners->center().y, 360.0f, 1.0f);
  EXPECT_GT(corners->width, 50.0f);
  const std::vector<Vertex> diamond = {{{-1, 0, 0}}, {{1, 0, 0}}, {{0, -1, 0}}, {{0, 1, 0}}};
  const auto tight = ScreenBoxOf(diamond, ahead, {1280, 720});
  ASSERT_TRUE(tight);
  EXPECT_LT(tight->width, corners->width);
  EXPECT_NEAR(tight->center().x, 640.0f, 1.0f);
  // Across the eye's plane: no box.
  EXPECT_FALSE(ScreenBoxOf(lo, hi, projection, {1280, 720}));
  EXPECT_FALSE(ScreenBoxOf(diamond, projection * glm::translate(glm::mat4(1.0f), {0, 0, 0.5f}),
                           {1280, 720}));
}

}  // namespace
