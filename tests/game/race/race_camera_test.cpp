#include <gtest/gtest.h>

#include <cmath>

#include "game/garage/SmoothFollowCopy.h"
#include "game/race/GamePlayCamera.h"

using namespace engine;

using namespace game;

namespace {

struct ZoomRun {
  int frames;
  float view;
};

// Holds (or releases) the accelerator at 60 frames a second until the view stops changing.
ZoomRun Zoom(float& zoomValue, float inputVertical, float maxSpeed) {
  const float dt = 1.0f / 60.0f;
  float view = FieldOfViewFor(zoomValue, maxSpeed);
  for (int frame = 1; frame <= 600; ++frame) {
    const float next = ZoomStep(zoomValue, view, inputVertical, dt);
    if (next == zoomValue) return {frame - 1, view};
    zoomValue = next;
    view = FieldOfViewFor(zoomValue, maxSpeed);
  }
  return {600, view};
}

TEST(RaceCamera, ViewOpensAtTwentyFourDegreesASecondAtTopSpeedTwoAndStopsAtFortyFive) {
  float zoom = 0.0f;
  EXPECT_FLOAT_EQ(FieldOfViewFor(zoom, 2.0f), 35.0f);
  EXPECT_NEAR(ZoomStep(0.0f, 35.0f, 1.0f, 1.0f), 4.8f, 1e-5) << "per second";
  const ZoomRun opening = Zoom(zoom, 1.0f, 2.0f);
  // 0.4 degrees a frame: 25 frames to reach 45, give or take a rounding step.
  EXPECT_GE(opening.frames, 25);
  EXPECT_LE(opening.frames, 26);
  EXPECT_GE(opening.view, 45.0f);
  EXPECT_LT(opening.view, 45.0f + 0.4f + 1e-4f) << "passes 45 by one step at most";

  // Letting go closes it at 0.5 degrees a frame, back to (about) 35.
  const ZoomRun closing = Zoom(zoom, 0.0f, 2.0f);
  EXPECT_LE(closing.view, 35.0f);
  EXPECT_GT(closing.view, 35.0f - 0.5f - 1e-4f);
  EXPECT_NEAR(closing.frames, 20, 1);
}

TEST(RaceCamera, OrbitDistanceIsHeldOnTheCircle) {
  struct Case {
    float zCor;
    float held;
    float height;
  } cases[] = {{20.0f, 12.74f, std::sqrt(169.0f - 12.74f * 12.74f)},
               {0.1f, 0.5f, std::sqrt(169.0f - 0.25f)},
               {5.0f, 5.0f, 12.0f}};
  for (const Case& c : cases) {
    const OrbitPlace place = OrbitPlaceFor(c.zCor, 13.0f);
    EXPECT_NEAR(place.zCor, c.held, 1e-4) << c.zCor;
    EXPECT_NEAR(place.y, c.height, 1e-3) << c.zCor;
  }
  EXPECT_NEAR(OrbitPlaceFor(0.0f, 13.0f).y, 12.99f, 0.01f) << "nearly overhead";
}

}  // namespace
