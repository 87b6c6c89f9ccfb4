/*
 * Checks the questions asked of the whole interface: which element lies under a point, where a
 * named object can be seen, and what is drawn in which order. Each test builds canvases and
 * elements, then hides or reorders some of them and asks again. Expected places are screen pixels
 * with y pointing up, on a 1280 x 720 screen whose size equals the canvas reference, so offsets
 * from the centre can be added directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiWorld.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::RectSpec;

namespace {

// Adds images placed from the screen centre. With the default size an image at (0, 0) covers x 540
// to 740 and y 310 to 410.
class UiWorldTest : public uitest::UiTest {
 protected:
  // An image of the given size at an anchored position from the screen centre (scale 1).
  Image* MakeImage(const std::string& name, GameObject* parent, glm::vec2 at = {0, 0},
                   glm::vec2 size = {200, 100}) {
    RectTransform* rt =
        MakeRect(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size});
    return rt->gameObject().AddComponent<Image>();
  }
  const glm::vec2 centre{640, 360};
};

TEST_F(UiWorldTest, HitTestFindsTheTopmostRaycastTarget) {
  // Created first but sorted above the other canvas.
  GameObject* overlay = MakeCanvas("Overlay", {1280, 720});
  // The sort order has to beat creation order here, since the other canvas is made later and would
  // otherwise lie on top.
  overlay->GetComponent<Canvas>()->sortingOrder = 1;
  Image* popup = MakeImage("popup", overlay, {300, 0});
  GameObject* hud = MakeCanvas("Hud", {1280, 720});
  Image* back = MakeImage("back", hud, {0, 0}, {800, 400});
  Image* badge = MakeImage("badge", &back->gameObject());  // a child draws over its parent
  Image* front = MakeImage("front", hud);                  // a later sibling over both
  MakeImage("under popup", hud, {300, 0});

  // Three images cover the centre. Each step takes away the topmost in a different way: no longer
  // a raycast target, its object inactive, its component disabled.
  EXPECT_EQ(UiHitTest(centre), front);
  front->raycastTarget = false;
  EXPECT_EQ(UiHitTest(centre), badge);
  badge->gameObject().SetActive(false);
  EXPECT_EQ(UiHitTest(centre), back);
  back->setEnabled(false);
  EXPECT_EQ(UiHitTest(centre), nullptr)
      << "a disabled element is not hit; an untargeted one neither";

  // This point is (940, 360), which both popup and "under popup" cover. Disabling the overlay's
  // canvas then uncovers the lower one.
  EXPECT_EQ(UiHitTest(centre + glm::vec2(300, 0)), popup) << "the higher sort order wins";
  overlay->GetComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(UiHitTest(centre + glm::vec2(300, 0))->name(), "under popup");
  EXPECT_EQ(UiHitTest({5, 5}), nullptr);
}

TEST_F(UiWorldTest, FindVisibleUiObjectSkipsHiddenAndEmptyObjects) {
  GameObject* canvas = MakeCanvas("Canvas", {1280, 720});
  MakeImage("Shown", canvas, {100, 50});
  MakeImage("Hidden", canvas)->gameObject().SetActive(false);
  GameObject* hiddenParent = &MakeRect("Panel", canvas)->gameObject();
  MakeImage("UnderHiddenParent", hiddenParent);
  hiddenParent->SetActive(false);
  MakeImage("ScaledToZero", canvas)->transform().localScale = glm::vec3(0.0f);
  MakeImage("ZeroSize", canvas, {0, 0}, {0, 0});
  MakeImage("Offscreen", canvas, {3453, 3453});
  MakeImage("HalfOffscreen", canvas, {690, 0}, {200, 100});  // x 1230 .. 1430 on a 1280 screen
  MakeImage("DisabledImage", canvas)->setEnabled(false);
  // Anchors and pivot at the lower left put this at x and y 10 to 30, centre (20, 20). It has no
  // graphic, yet it counts as visible because its rectangle has an area on the screen.
  MakeRect("Container", canvas, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}});
  // The first object of this name is inactive, so the search must go on to the second instead of
  // giving up.
  MakeImage("Twice", canvas)->gameObject().SetActive(false);
  MakeImage("Twice", canvas, {-100, 0});

  GameObject* pictureObject = GameObject::Create("Picture");
  // A GUITexture needs no canvas. Its position is a fraction of the screen, 0.25 * 1280 = 320 and
  // 0.5 * 720 = 360, and the inset is laid out in pixels around that point.
  pictureObject->transform().localPosition = {0.25f, 0.5f, 0};
  auto* picture = pictureObject->AddComponent<GUITexture>();
  picture->pixelInset = {-40, -20, 80, 40};

  struct Case {
    const char* name;
    std::optional<glm::vec2> expected;
  };
  // The point found is the centre of the part on the screen: "HalfOffscreen" shows only x 1230 to
  // 1280, which gives 1255 and not its own centre at 1330.
  const Case cases[] = {
      {"Shown", glm::vec2(740, 410)},
      {"Hidden", std::nullopt},
      {"UnderHiddenParent", std::nullopt},
      {"ScaledToZero", std::nullopt},
      {"ZeroSize", std::nullopt},
      {"Offscreen", std::nullopt},
      {"HalfOffscreen", glm::vec2(1255, 360)},
      {"DisabledImage", std::nullopt},
      {"Container", glm::vec2(20, 20)},
      {"Twice", glm::vec2(540, 360)},
      {"Picture", glm::vec2(320, 360)},
      {"Nothing", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<glm::vec2> found = FindVisibleUiObject(c.name);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (found) {
      EXPECT_NEAR(found->x, c.expected->x, 1e-3f) << c.name;
      EXPECT_NEAR(found->y, c.expected->y, 1e-3f) << c.name;
    }
  }
  picture->setEnabled(false);
  EXPECT_FALSE(FindVisibleUiObject("Picture"));
  canvas->GetComponent<Canvas>()->setEnabled(false);
  EXPECT_FALSE(FindVisibleUiObject("Shown")) << "nothing on a disabled canvas is shown";
}

TEST_F(UiWorldTest, DrawListPutsLegacyElementsFirstThenCanvasesInSortOrder) {
  // Names each texture so that the order of the batches can be read back as a list of names.
  auto texture = [](const char* name) {
    auto t = std::make_shared<Texture>(2, 2);
    t->name = name;
    return t;
  };
  // Both pairs are created in the reverse of their drawing order, so a list that merely followed
  // creation would fail.
  GameObject* top = MakeCanvas("Top", {1280, 720});
  top->GetComponent<Canvas>()->sortingOrder = 5;
  MakeImage("top", top)->sprite = std::make_shared<Sprite>(Sprite{texture("top"), {}, "top"});
  GameObject* bottom = MakeCanvas("Bottom", {1280, 720});
  Image* a = MakeImage("a", bottom);
  a->sprite = std::make_shared<Sprite>(Sprite{texture("bottom"), {}, "a"});
  MakeImage("b", bottom)->sprite = a->sprite;  // same texture: one batch
  MakeImage("hidden", bottom)->gameObject().SetActive(false);

  GameObject* high = GameObject::Create("high picture");
  // Among legacy pictures z decides: the one at 1 is drawn before the one at 2, and so lies
  // beneath it.
  high->transform().localPosition = {0.5f, 0.5f, 2.0f};
  high->AddComponent<GUITexture>()->texture = texture("legacy high");
  high->GetComponent<GUITexture>()->pixelInset = {0, 0, 10, 10};
  GameObject* low = GameObject::Create("low picture");
  low->transform().localPosition = {0.5f, 0.5f, 1.0f};
  low->AddComponent<GUITexture>()->texture = texture("legacy low");
  low->GetComponent<GUITexture>()->pixelInset = {0, 0, 10, 10};

  const UiDrawList list = BuildUiDrawList(engine.world);
  std::vector<std::string> order;
  for (const UiMeshPart& batch : list.batches) order.push_back(batch.texture->name);
  EXPECT_EQ(order, (std::vector<std::string>{"legacy low", "legacy high", "bottom", "top"}));
  // A quad is two triangles of three vertices, so two images make 12.
  EXPECT_EQ(list.batches[2].vertices.size(), 12u) << "two images, one batch";
  // The first vertex is the lower left corner of a 200 x 100 image centred at (640, 360).
  EXPECT_EQ(list.batches[3].vertices[0].position, glm::vec2(540, 310)) << "screen pixels";
}

TEST_F(UiWorldTest, DrawListLeavesOutOnlyWhatCannotReachTheScreen) {
  // Positions from the screen centre; the screen is 1280 x 720 at scale 1.
  struct Case {
    const char* what;
    glm::vec2 at;
    glm::vec2 outline;  // effect distance; zero: no outline
    const char* text;   // null: an image
    bool drawn;
  };
  // The table keeps only a pointer into this string, so the string must outlive it and stay
  // unchanged.
  const std::string longLine(60, 'W');
  // The outline case has its image at y -350 to -250, and the copy shifted up by 400 lands at 50
  // to 150. The labels span x -800 to -600, so a line starting at their left edge must be over 800
  // long to show: 60 letters at size 40 are, a single one is not.
  const Case cases[] = {
      {"on screen", {0, 0}, {0, 0}, nullptr, true},
      {"across the lower edge", {0, -400}, {0, 0}, nullptr, true},
      {"far below", {0, -2000}, {0, 0}, nullptr, false},
      {"far to the left", {-3000, 0}, {0, 0}, nullptr, false},
      {"below, its outline reaching up onto the screen", {0, -660}, {0, 400}, nullptr, true},
      {"left of the screen, its line running onto it", {-1340, 0}, {0, 0}, longLine.c_str(), true},
      {"left of the screen, a short line", {-1340, 0}, {0, 0}, "W", false},
  };
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas(c.what, {1280, 720});
    if (c.text) {
      RectTransform* rt =
          MakeRect("label", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, c.at, {200, 40}});
      Text* label = rt->gameObject().AddComponent<Text>();
      label->text = c.text;
      label->fontSize = 40;
      // Without overflow the line would be wrapped or cut to the 200 x 40 rectangle and could not
      // run onto the screen.
      label->horizontalOverflow = Text::HorizontalOverflow::Overflow;
      label->verticalOverflow = Text::VerticalOverflow::Overflow;
    } else {
      Image* image = MakeImage("picture", canvas, c.at);
      if (c.outline != glm::vec2(0.0f))
        image->gameObject().AddComponent<Outline>()->effectDistance = c.outline;
    }
    const UiDrawList list = BuildUiDrawList(engine.world);
    EXPECT_EQ(!list.batches.empty(), c.drawn) << c.what;
    // Each case has its own canvas, switched off afterwards so that its elements do not turn up in
    // the next case's list.
    canvas->SetActive(false);
  }
}

}  // namespace
