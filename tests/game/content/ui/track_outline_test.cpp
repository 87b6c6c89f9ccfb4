// A level's waypoints fitted into a picture's box as a closed line, and painted.
#include <gtest/gtest.h>

#include <vector>

#include "game/content/Primitives.h"
#include "game/content/ui/TrackOutline.h"

using namespace game;

TEST(TrackOutlineTest, WaypointsFitTheBoxKeepingTheirShapeAndCloseTheLoop) {
  struct Case {
    std::vector<glm::vec2> waypoints;
    glm::vec2 box;
    float margin;
    std::vector<glm::vec2> want;  // without the closing point
  };
  const Case cases[] = {
      // A square scaled into a 100-box with 10 of margin.
      {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {100, 100}, 10, {{10, 10}, {90, 10}, {90, 90}, {10, 90}}},
      // Wider than tall: the width limits the scale; centred upright.
      {{{-50, 0}, {50, 0}, {0, 20}}, {120, 120}, 10, {{10, 50}, {110, 50}, {60, 70}}},
      // A box wider than tall fits by its height.
      {{{0, 0}, {10, 0}, {10, 10}}, {200, 100}, 0, {{50, 0}, {150, 0}, {150, 100}}},
      // A straight track keeps its length along the box, on the middle line.
      {{{0, 5}, {4, 5}}, {100, 60}, 10, {{10, 30}, {90, 30}}},
  };
  for (const Case& c : cases) {
    const std::vector<glm::vec2> got = FitTrackOutline(c.waypoints, c.box, c.margin);
    ASSERT_EQ(got.size(), c.want.size() + 1);
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.want[i].x, 1e-4f) << i;
      EXPECT_NEAR(got[i].y, c.want[i].y, 1e-4f) << i;
    }
    EXPECT_EQ(got.back(), got.front());
  }
  // No track to draw.
  EXPECT_TRUE(FitTrackOutline(std::vector<glm::vec2>{}, {100, 100}, 5).empty());
  EXPECT_TRUE(FitTrackOutline(std::vector<glm::vec2>{{3, 3}}, {100, 100}, 5).empty());
  EXPECT_TRUE(FitTrackOutline(std::vector<glm::vec2>{{3, 3}, {3, 3}}, {100, 100}, 5).empty());
}

TEST(TrackOutlineTest, ThePainterDrawsTheLineWithYUp) {
  Painter p(64, 64, glm::vec4(0.0f));
  const std::vector<glm::vec2> outline = FitTrackOutline(
      std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {64, 64}, 8);
  PaintTrackOutline(p, outline, 4, {1, 1, 1, 1});
  // On the line: the bottom edge (y 8 up, so row 56 of the picture) and a corner.
  EXPECT_GT(p.Get(32, 55).a, 0.9f);
  EXPECT_GT(p.Get(8, 8).a, 0.9f);
  // Inside the loop and outside it nothing is drawn.
  EXPECT_EQ(p.Get(32, 32).a, 0.0f);
  EXPECT_EQ(p.Get(1, 32).a, 0.0f);
}
