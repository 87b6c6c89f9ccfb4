/*
 * Checks how two widgets refit a layout to the screen size. ZelcanvasScaler does its work as it
 * wakes, so a test sets the screen, builds the canvas with its children inside a build scope, and
 * reads the rewritten positions and scales once the scope has closed. AdjustGUI is instead called
 * by hand with the screen passed in, and changes the pictures and texts in its lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/AdjustGUI.h"
#include "game/widgets/ZelcanvasScaler.h"

using namespace engine;
using namespace game;

namespace {

// GoogleTest builds a new fixture for each test, so each gets its own Engine. The screen size is
// set through a static call and is not part of the fixture, so a test that depends on it sets it
// first.
class ScreenFitFixture : public ::testing::Test {
 protected:
  // Hangs a piece under the given parent and returns its rect, which the test keeps so it can read
  // what the scaler did to it.
  RectTransform* Child(GameObject* parent, glm::vec2 position, glm::vec2 size) {
    auto* rect = GameObject::Create("Child", &parent->transform())->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
    return rect;
  }
  Engine engine;
};

// Laid out for 1280 x 720: a piece 100 wide at each side, its outer edge at 550 of the
// half-width of 640, and one in the middle. The outer edges keep that share of the screen's
// half-width.
TEST_F(ScreenFitFixture, MatchingHeightKeepsTheOuterPiecesAtTheirShareOfTheWidth) {
  struct Case {
    glm::vec2 screen;
    // This is the centre, so it is the outer edge less half the scaled width. At 1024 x 768 the
    // edge is at 440 and half the width is 53.33, which leaves 386.67.
    float rightX;  // anchored x of the right piece afterwards; the left one mirrors it
    float scale;
  } cases[] = {
      // 2:1 at the reference height: the edge at 720 x 550/640 = 618.75.
      {{1440, 720}, 568.75f, 1.0f},
      // 4:3 at the reference height: the edge at 480 x 550/640 = 412.5.
      {{960, 720}, 362.5f, 1.0f},
      // 4:3 at 768 high: scaled by 768/720 as well.
      {{1024, 768}, 512 * 550 / 640.0f - 50 * (768 / 720.0f), 768 / 720.0f},
  };
  for (const Case& c : cases) {
    // The size has to be in place before the build scope closes, because the scaler reads it on
    // waking.
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    RectTransform *right, *left, *middle;
    {
      // Scene values are filled in before the scaler wakes.
      World::BuildScope scope(engine.world);
      GameObject* canvas = GameObject::Create("Canvas");
      canvas->AddComponent<RectTransform>();
      right = Child(canvas, {500, 100}, {100, 40});
      left = Child(canvas, {-500, -100}, {100, 40});
      middle = Child(canvas, {0, 50}, {200, 40});
      // The mode is assigned after the component is added, which works because the open scope
      // holds back the wake until the mode and the children are there.
      canvas->AddComponent<ZelcanvasScaler>()->UI_SCALE_MODE = MatchHeight;
    }
    EXPECT_NEAR(right->anchoredPosition().x, c.rightX, 1e-3) << c.screen.x;
    EXPECT_NEAR(left->anchoredPosition().x, -c.rightX, 1e-3) << c.screen.x;
    // Height follows the plain scale, with no edge to hold: 100 becomes 106.67 at 768 high.
    EXPECT_NEAR(right->anchoredPosition().y, 100 * c.scale, 1e-3);
    EXPECT_FLOAT_EQ(middle->anchoredPosition().x, 0.0f) << "a centred piece stays centred";
    EXPECT_FLOAT_EQ(right->transform().localScale.x, c.scale);
    EXPECT_FLOAT_EQ(right->transform().localScale.z, 1.0f);
  }
}

// The horizontal factor is 1440 / 1280 = 1.125, while the height already matches 720. The x
// position is multiplied by that factor directly, so 500 becomes 562.5.
TEST_F(ScreenFitFixture, StretchScalesEachAxisAndKeepsNoEdges) {
  Screen::SetSize(1440, 720);
  RectTransform* piece;
  ZelcanvasScaler* scaler;
  {
    World::BuildScope scope(engine.world);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    piece = Child(canvas, {500, 100}, {100, 40});
    scaler = canvas->AddComponent<ZelcanvasScaler>();
    scaler->UI_SCALE_MODE = Stretch;
  }
  EXPECT_FLOAT_EQ(piece->anchoredPosition().x, 500 * 1.125f);
  EXPECT_FLOAT_EQ(piece->transform().localScale.x, 1.125f);
  // The wake leaves both of these at zero in Stretch mode.
  EXPECT_FLOAT_EQ(scaler->usedmult, 0.0f);
  EXPECT_FLOAT_EQ(scaler->topVar, 0.0f);
}

// The factor is measured against 480 x 320, so 960 x 640 gives 2 on both axes. At factor 1 the
// fonts stay normal and at their own size.
TEST_F(ScreenFitFixture, AdjustGuiDoublesOnATwiceAsLargeScreenAndSwapsInTheBigFonts) {
  struct Case {
    glm::vec2 screen;
    float factor;
    FontStyle font;
    int size;
  } cases[] = {{{960, 640}, 2.0f, FontStyle::Bold, 28}, {{480, 320}, 1.0f, FontStyle::Normal, 14}};
  for (const Case& c : cases) {
    GameObject* object = GameObject::Create("Legacy");
    auto* picture = object->AddComponent<GUITexture>();
    picture->pixelInset = {10, 20, 30, 40};
    auto* big = GameObject::Create("Text1")->AddComponent<GUIText>();
    big->pixelOffset = {5, 6};
    big->fontSize = 14;
    auto* plain = GameObject::Create("Text2")->AddComponent<GUIText>();
    plain->fontSize = 14;
    // A plain local that belongs to no game object, so nothing but the call below runs it.
    AdjustGUI adjust;
    adjust.TextureArray = {picture};
    adjust.TextArray1 = {big};
    adjust.TextArray2 = {plain};
    adjust.adjust(c.screen);
    // Position and size are both scaled: at factor 2 the inset becomes 20, 40, 60, 80. Exact
    // comparison holds because factors 1 and 2 lose nothing in a float.
    EXPECT_EQ(picture->pixelInset,
              (Rect{10 * c.factor, 20 * c.factor, 30 * c.factor, 40 * c.factor}));
    EXPECT_EQ(big->pixelOffset, glm::vec2(5, 6) * c.factor);
    EXPECT_EQ(big->fontStyle, c.font);
    EXPECT_EQ(big->fontSize, c.size);
    EXPECT_EQ(plain->fontStyle, c.font);
    EXPECT_EQ(plain->fontSize, 14) << "the second list keeps its size";
    // The lists are emptied once handled, so a further call finds nothing in them to scale a
    // second time.
    EXPECT_TRUE(adjust.TextureArray.empty() && adjust.TextArray1.empty());
  }
}

}  // namespace
