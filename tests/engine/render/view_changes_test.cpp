// What changed in the 3D view between two frames: the box of the meshes that moved, changed,
// came or went, or the whole view when the frame as a whole changed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ViewChanges.h"

using namespace engine;

namespace {

using Kind = ViewChange::Kind;

int g_keys[8];  // the renderers the items stand for

// A square of 10 by 10 units at (x, y), seen by a camera that maps units to pixels.
ViewItem Square(int key, float x, float y) {
  ViewItem item;
  item.renderer = &g_keys[key];
  item.model = glm::translate(glm::mat4(1.0f), {x, y, 0.0f});
  item.boundsMax = {10.0f, 10.0f, 0.0f};
  return item;
}

ViewFrame Frame(std::vector<ViewItem> items) {
  ViewFrame frame;
  frame.scene.size = {640, 360};
  frame.scene.cameras = 1;
  frame.scene.projection = glm::ortho(0.0f, 640.0f, 0.0f, 360.0f, -1.0f, 1.0f);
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
       [](ViewFrame& f) { f.items[1].model[3].x = 120.0f; },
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
         f.items[0].model[3].y = 20.0f;
         f.items.pop_back();
       },
       Kind::kPart,
       {0, 0, 310, 60}},
      {"a moved mesh drawn at another place in the order",
       [](ViewFrame& f) {
         ViewItem moved = f.items[0];
         moved.model[3].x = 5.0f;
         f.items.erase(f.items.begin());
         f.items.push_back(moved);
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
      {"a bending mesh moved under a bend",
       [](ViewFrame& f) { f.items[1].model[3].x = 120.0f; },
       Kind::kWhole,
       {},
       [](ViewFrame& f) {
         f.scene.bend = {0.001f, 0.0f, 0.0f};
         f.items[1].switches = ViewItem::kDrawsBent;
       }},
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
    }  }
}

TEST(ViewChangesTest, AMeshReachingBehindTheEyeHasNoBoxOnTheScreen) {
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
  const glm::vec3 lo(-1.0f), hi(1.0f);
  // In front of the eye (which looks along -z here): a box about the middle of the screen.
  const auto ahead =
      ScreenBoxOf(lo, hi, projection * glm::translate(glm::mat4(1.0f), {0, 0, -10}), {1280, 720});
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->center().x, 640.0f, 1.0f);
  EXPECT_NEAR(ahead->center().y, 360.0f, 1.0f);
  EXPECT_GT(ahead->width, 50.0f);
  // Across the eye's plane: no box.
  EXPECT_FALSE(ScreenBoxOf(lo, hi, projection, {1280, 720}));

  ViewFrame before = Frame({Square(0, 0, 0)});
  before.scene.projection = projection;
  before.items[0].model = glm::translate(glm::mat4(1.0f), {0, 0, -10});
  ViewFrame after = before;
  after.items[0].model = glm::translate(glm::mat4(1.0f), {0, 0, 5});
  EXPECT_EQ(CompareViews(before, after).kind, Kind::kWhole);
}

}  // namespace
