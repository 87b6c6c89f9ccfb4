#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::RectSpec;

namespace {

class UiLayoutTest : public uitest::UiTest {};

TEST(UiCanvasScalerTest, ScaleWithScreenSizeBlendsWidthAndHeightOnALogScale) {
  struct Case {
    glm::vec2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{1280, 720}, 0.0f, 2.0f / 3.0f},
      {{1280, 720}, 1.0f, 2.0f / 3.0f},
      {{1280, 1024}, 0.0f, 2.0f / 3.0f},
      {{1280, 1024}, 1.0f, 1024.0f / 1080.0f},
      {{3840, 540}, 0.5f, 1.0f},  // twice as wide, half as high
      {{1280, 1024}, 0.5f, std::sqrt(2.0f / 3.0f * 1024.0f / 1080.0f)},
  };
  CanvasScaler scaler;
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1280, 720}), 1.5f);
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizeUnderAScaledCanvas) {
  // A 1920 x 1080 reference on a 1280 x 720 screen: 2/3 pixel per canvas unit.
  struct Case {
    const char* what;
    RectSpec spec;
    Rect expected;  // screen pixels
  };
  const Case cases[] = {
      {"centred",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150}},
       {540, 310, 200, 100}},
      {"upper right corner",
       {{1, 1}, {1, 1}, {1, 1}, {-30, -60}, {300, 150}},
       {1060, 580, 200, 100}},
      {"lower left corner", {{0, 0}, {0, 0}, {0, 0}, {30, 60}, {300, 150}}, {20, 40, 200, 100}},
      {"pivot at the upper left",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {300, 150}},
       {640, 260, 200, 100}},
      {"stretched with a margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -120}},
       {20, 40, 1240, 640}},
      {"bottom bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 150}}, {0, 20, 1280, 100}},
  };
  GameObject* canvas = MakeCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = MakeRect(c.what, canvas, c.spec);
    EXPECT_RECT_NEAR(rt->screenRect(), c.expected, 1e-3f);
    EXPECT_EQ(rt->anchoredPosition(), c.spec.anchoredPosition);
  }
  EXPECT_RECT_NEAR(canvas->GetComponent<RectTransform>()->rect(), (Rect{-960, -540, 1920, 1080}),
                   1e-3f);
}

TEST_F(UiLayoutTest, ChildrenFollowParentScaleAndRotation) {
  GameObject* canvas = MakeCanvas();
  RectTransform* panel =
      MakeRect("panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {600, 300}});
  // The child hangs off the panel's right edge, centred vertically.
  RectTransform* child =
      MakeRect("child", &panel->gameObject(), {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {150, 60}});
  EXPECT_RECT_NEAR(child->screenRect(), (Rect{600, 280, 100, 40}), 1e-3f);

  panel->transform().localScale =
      glm::vec3(2.0f, 2.0f, 1.0f);  // about the panel's pivot (200, 200)
  EXPECT_RECT_NEAR(child->screenRect(), (Rect{1000, 360, 200, 80}), 1e-3f);

  // A quarter turn counter-clockwise about the child's own pivot: its left edge midpoint.
  child->transform().setLocalEulerAngles({0, 0, 90});
  const auto corners = child->GetScreenCorners();
  EXPECT_NEAR(corners[0].x, 1040, 1e-2f);  // lower left now lies right of the pivot
  EXPECT_NEAR(corners[0].y, 400, 1e-2f);
  EXPECT_RECT_NEAR(child->screenRect(), (Rect{960, 400, 80, 200}), 1e-2f);
  EXPECT_TRUE(child->ContainsScreenPoint({1000, 550}));
  EXPECT_FALSE(child->ContainsScreenPoint({1150, 400})) << "where it was before turning";
}

TEST_F(UiLayoutTest, AnchoredObjectsFollowTheScreenAndKeepMovesMadeThroughTheTransform) {
  GameObject* canvas = MakeCanvas();
  RectTransform* corner =
      MakeRect("corner", canvas, {{1, 1}, {1, 1}, {1, 1}, {-30, -60}, {300, 150}});
  // Moving the local position, as a tween does, moves the anchored position with it.
  corner->transform().localPosition.x -= 90.0f;
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-120, -60));

  Screen::SetSize(1920, 1080);  // scale 1 now; the corner stays in the corner
  EXPECT_RECT_NEAR(corner->screenRect(), (Rect{1500, 870, 300, 150}), 1e-3f);
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-120, -60));
  // World positions of interface objects are screen pixels, as pointer code reads them.
  EXPECT_NEAR(corner->transform().position().x, 1800, 1e-3f);
  EXPECT_NEAR(corner->transform().position().y, 1020, 1e-3f);
  EXPECT_NEAR(corner->transform().lossyScale().x, 1.0f, 1e-6f);

  // Changing the anchors keeps the anchored position and moves the rectangle.
  corner->setAnchorMin({0, 1});
  corner->setAnchorMax({0, 1});
  EXPECT_RECT_NEAR(corner->screenRect(), (Rect{-420, 870, 300, 150}), 1e-3f);
}

TEST_F(UiLayoutTest, TheFrameLayoutPassBringsTransformsUpToDate) {
  GameObject* canvas = MakeCanvas();
  RectTransform* corner = MakeRect("corner", canvas, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {300, 150}});
  GameObject* label = &corner->gameObject();
  Screen::SetSize(1920, 1080);
  engine.StepFixed();  // no layout query in between: the frame hook lays everything out
  EXPECT_NEAR(label->transform().position().x, 1920, 1e-3f);
  EXPECT_NEAR(label->transform().position().y, 0, 1e-3f);
}

TEST_F(UiLayoutTest, TemplatesKeepTheirScreenPointOrTheirAnchoredPosition) {
  GameObject* canvas = MakeCanvas();
  Template label = [] {
    GameObject* o = GameObject::Create("label");
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {300, 60};
    rt->setAnchoredPosition({0, 120});
    return o;
  };
  engine.StepFixed();  // the canvas is placed for its scale, as in any frame after the first
  // Placed at a screen point: it stays there.
  GameObject* atPoint = engine.world.Instantiate(label, glm::vec3(640, 612, 0),
                                                 glm::quat(1, 0, 0, 0), &canvas->transform());
  const Rect r = atPoint->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.center().x, 640, 1e-3f);
  EXPECT_NEAR(r.center().y, 612, 1e-3f);
  // Placed under a parent with its own placement: its anchored position holds in the parent.
  GameObject* inParent = engine.world.Instantiate(label, &canvas->transform());
  RectTransform* rt = inParent->GetComponent<RectTransform>();
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0, 120));
  EXPECT_RECT_NEAR(rt->screenRect(), (Rect{540, 420, 200, 40}), 1e-3f);
}

}  // namespace
