// The interface drawn through OpenGL, checked by pixel statistics: each element shows inside
// its rectangle and nowhere else. Needs a display (xvfb-run); skips without one.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {

constexpr glm::ivec2 kSize{640, 360};

class UiRenderGlTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    if (!Window::DisplayAvailable())
      GTEST_SKIP() << "no display: run the windowed UI tests under xvfb-run";
    WindowOptions options;
    options.size = kSize;
    options.hidden = true;
    options.vsync = false;
    options.maxFps = 0;
    std::string error;
    window = Window::Create(options, &error);
    ASSERT_TRUE(window) << error;
    renderer = CreateGlRenderer(&error);
    ASSERT_TRUE(renderer) << error;
    ui = MakeGlUiRenderer();
    ASSERT_TRUE(ui);
    target = OffscreenTarget::Create(kSize);
    ASSERT_TRUE(target);
    Screen::SetSize(kSize.x, kSize.y);
  }
  void TearDown() override {
    ui.reset();
    renderer.reset();
    target.reset();
    window.reset();
  }

  // Draws a frame as the game does, the interface over black (no camera), and reads it back
  // (row 0 at the top); saved as name.png when SKIDWAVE_TEST_PNG_DIR is set. With another
  // interface renderer than the fixture's when one is given.
  Texture Draw(const std::string& name, UiRenderer* with = nullptr) {
    target->Bind();
    DrawFrame(*renderer, with ? *with : *ui, engine.world, kSize);
    Texture frame;
    EXPECT_TRUE(ReadFramebuffer(frame));
    if (const char* dir = std::getenv("SKIDWAVE_TEST_PNG_DIR"))
      WritePng(std::string(dir) + "/" + name + ".png", frame);
    return frame;
  }

  struct Count {
    int inside = 0, outside = 0;
  };
  // Pixels matching the test, inside and outside a screen rectangle (origin lower left).
  static Count CountPixels(const Texture& frame, const Rect& r,
                           const std::function<bool(glm::u8vec4)>& test) {
    Count c;
    for (int row = 0; row < frame.height(); ++row)
      for (int x = 0; x < frame.width(); ++x) {
        if (!test(frame.GetPixel(x, row))) continue;
        const glm::vec2 centre(x + 0.5f, frame.height() - row - 0.5f);
        (r.Contains(centre) ? c.inside : c.outside)++;
      }
    return c;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<OffscreenTarget> target;
};

// The largest difference of a colour channel between two frames of the same size.
int WorstDifference(const Texture& a, const Texture& b) {
  int worst = 0;
  for (int row = 0; row < a.height(); ++row)
    for (int x = 0; x < a.width(); ++x) {
      const glm::ivec4 d = glm::abs(glm::ivec4(a.GetPixel(x, row)) - glm::ivec4(b.GetPixel(x, row)));
      worst = std::max({worst, d.r, d.g, d.b});
    }
  return worst;
}

// Paints one pixel of the bound target yellow, as if something else drew there.
void PaintOver(int x, int y) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, 1, 1);
  glClearColor(1, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

bool IsRed(glm::u8vec4 p) {
  return p.r > 200 && p.g < 40 && p.b < 40;
}
bool IsBright(glm::u8vec4 p) {
  return p.r > 100 && p.g > 100 && p.b > 100;
}

TEST_F(UiRenderGlTest, TextAndImageShowInsideTheirRectangles) {
  // A 1280 x 720 reference on a 640 x 360 screen: half a pixel per canvas unit.
  GameObject* canvas = MakeCanvas("Canvas", {1280, 720});
  RectTransform* box = MakeRect("box", canvas, {{0, 0}, {0, 0}, {0, 0}, {80, 80}, {400, 240}});
  box->gameObject().AddComponent<Image>()->color = {1, 0, 0, 1};
  RectTransform* label =
      MakeRect("label", canvas, {{1, 1}, {1, 1}, {1, 1}, {-60, -60}, {600, 160}});
  Text* text = label->gameObject().AddComponent<Text>();
  text->text = "SKIDWAVE";
  text->fontSize = 96;
  text->fontStyle = FontStyle::Bold;
  text->alignment = TextAnchor::MiddleCenter;

  const Texture frame = Draw("ui_text_and_image");
  const Rect boxRect = box->screenRect();      // 40, 40, 200 x 120
  const Rect labelRect = label->screenRect();  // 310, 220, 300 x 80
  const Count red = CountPixels(frame, boxRect, IsRed);
  EXPECT_EQ(red.inside, 200 * 120);
  EXPECT_EQ(red.outside, 0);
  const Count glyphs = CountPixels(frame, labelRect, IsBright);
  EXPECT_GT(glyphs.inside, labelRect.area() * 0.1f) << "the text is drawn";
  EXPECT_LT(glyphs.inside, labelRect.area() * 0.6f) << "as glyphs, not as a block";
  EXPECT_EQ(glyphs.outside, 0);

  // The glyphs span about the measured width, centred in the label.
  int left = frame.width(), right = -1;
  for (int row = 0; row < frame.height(); ++row)
    for (int x = 0; x < frame.width(); ++x)
      if (IsBright(frame.GetPixel(x, row))) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const float measured = text->preferredWidth() * 0.5f;
  EXPECT_NEAR(right - left + 1, measured, measured * 0.1f);
  EXPECT_NEAR((left + right + 1) / 2.0f, labelRect.center().x, 3.0f);
}

// A picture is drawn only over the part of it that shows (its clear texels are left out);
// repainted, it shows where its new pixels are, in the very next frame.
TEST_F(UiRenderGlTest, APictureShowsWhereItsPixelsAreAfterARepaint) {
  GameObject* canvas = MakeCanvas("Canvas", {640, 360});
  RectTransform* rect = MakeRect("picture", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {160, 80}});
  // 16 x 8 texels over 160 x 80 pixels: ten pixels a texel.
  auto picture = std::make_shared<Texture>(16, 8, glm::u8vec4(0, 0, 0, 0));
  picture->repeat = false;
  picture->mipmaps = false;
  auto paintColumns = [&](int from, int to) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x)
        picture->SetPixel(x, y, x >= from && x < to ? glm::u8vec4(255, 0, 0, 255)
                                                    : glm::u8vec4(0, 0, 0, 0));
  };
  paintColumns(1, 4);
  rect->gameObject().AddComponent<RawImage>()->texture = picture;
  for (int x : {110, 230}) {
    SCOPED_TRACE(x);
    const Texture frame = Draw("ui_picture_repainted");
    const Count red = CountPixels(frame, {static_cast<float>(x), 100, 30, 80}, IsRed);
    EXPECT_GT(red.inside, 20 * 80);  // less the blended edges
    EXPECT_EQ(red.outside, 0);
    paintColumns(13, 16);  // the next frame: at the right end, past the last frame's box
  }
}

TEST_F(UiRenderGlTest, FillBlendingGradientAndLayering) {
  GameObject* canvas = MakeCanvas("Canvas", {640, 360});
  // A legacy picture beneath the canvas, half covered by a red image.
  GameObject* legacy = GameObject::Create("legacy");
  legacy->transform().localPosition = {0.0f, 0.0f, 0.0f};
  auto* picture = legacy->AddComponent<GUITexture>();
  picture->color = {0, 0, 1, 1};
  picture->pixelInset = {20, 20, 100, 100};
  RectTransform* cover = MakeRect("cover", canvas, {{0, 0}, {0, 0}, {0, 0}, {70, 20}, {100, 100}});
  cover->gameObject().AddComponent<Image>()->color = {1, 0, 0, 1};
  // Half-transparent white over the red: pink.
  RectTransform* veil = MakeRect("veil", canvas, {{0, 0}, {0, 0}, {0, 0}, {145, 20}, {50, 100}});
  veil->gameObject().AddComponent<Image>()->color = {1, 1, 1, 0.5f};
  // A green gauge a quarter full, radially from the bottom, clockwise: its lower-left quadrant.
  RectTransform* gauge = MakeRect("gauge", canvas, {{0, 0}, {0, 0}, {0, 0}, {300, 20}, {200, 200}});
  Image* gaugeImage = gauge->gameObject().AddComponent<Image>();
  gaugeImage->color = {0, 1, 0, 1};
  gaugeImage->fillMethod = Image::FillMethod::Radial360;
  gaugeImage->fillAmount = 0.25f;
  // A gradient bar: red at the bottom, yellow at the top.
  RectTransform* bar = MakeRect("bar", canvas, {{0, 0}, {0, 0}, {0, 0}, {540, 20}, {40, 300}});
  bar->gameObject().AddComponent<Image>();
  auto* gradient = bar->gameObject().AddComponent<VerticalGradientEffect>();
  gradient->bottomColor = {1, 0, 0, 1};
  gradient->topColor = {1, 1, 0, 1};

  const Texture frame = Draw("ui_fill_blend_layers");
  auto at = [&](int x, int y) { return frame.GetPixel(x, frame.height() - 1 - y); };
  EXPECT_EQ(at(40, 70), glm::u8vec4(0, 0, 255, 255))
      << "the legacy picture where nothing covers it";
  EXPECT_EQ(at(100, 70), glm::u8vec4(255, 0, 0, 255)) << "the canvas draws over legacy pictures";
  const glm::u8vec4 pink = at(160, 70);
  EXPECT_EQ(pink.r, 255);
  EXPECT_NEAR(pink.g, 128, 2);

  const Count green = CountPixels(frame, {300, 20, 100, 100},
                                  [](glm::u8vec4 p) { return p.g > 200 && p.r < 40 && p.b < 40; });
  EXPECT_NEAR(green.inside, 100 * 100, 100);
  EXPECT_EQ(green.outside, 0);

  const glm::u8vec4 low = at(560, 25), mid = at(560, 170), high = at(560, 315);
  EXPECT_EQ(low.r, 255);
  EXPECT_LT(low.g, 30);
  EXPECT_NEAR(mid.g, 128, 8);
  EXPECT_GT(high.g, 225);
}

// A menu frame like the one before it is copied from a picture of the interface kept from
// then, or, where the target keeps its pixels, not drawn at all; one that differs in a small
// part redraws only that part over the kept picture. It must give the pixels of drawing it
// afresh, and any change, to a rectangle or to the pixels of a picture, or to the target's
// pixels made known by ForgetTarget, must show in the very next frame. An interface over the
// 3D view gives the same.
TEST_F(UiRenderGlTest, AnUnchangedInterfaceShowsTheSameAndEveryChangeShowsAtOnce) {
  struct Case {
    const char* name;
    bool backdrop;     // an opaque picture over the whole screen first, as a menu has
    bool keepsPixels;  // the target is told it keeps its pixels between frames
  };
  for (const Case& c : {Case{"over a backdrop", true, false},
                        Case{"over a backdrop, the target keeps its pixels", true, true},
                        Case{"over the 3D view", false, false},
                        Case{"over the 3D view, the target keeps its pixels", false, true}}) {
    SCOPED_TRACE(c.name);
    engine.world.DestroyAll();
    ui->SetTargetKeepsPixels(c.keepsPixels);
    GameObject* canvas = MakeCanvas("Canvas", {640, 360});
    if (c.backdrop) {
      RectTransform* back = MakeRect("back", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
      back->gameObject().AddComponent<Image>();
      auto* gradient = back->gameObject().AddComponent<VerticalGradientEffect>();
      gradient->bottomColor = {0.1f, 0.1f, 0.3f, 1};
      gradient->topColor = {0.3f, 0.4f, 0.8f, 1};
    }
    RectTransform* box = MakeRect("box", canvas, {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {100, 100}});
    Image* boxImage = box->gameObject().AddComponent<Image>();
    boxImage->color = {1, 0, 0, 0.6f};
    RectTransform* label = MakeRect("label", canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 40}, {300, 80}});
    Text* text = label->gameObject().AddComponent<Text>();
    text->text = "LEVEL 1";
    text->fontSize = 48;
    // A picture of its own whose pixels change while its rectangle stays.
    auto picture = std::make_shared<Texture>(8, 8, glm::u8vec4(0, 255, 0, 255));
    RectTransform* icon = MakeRect("icon", canvas, {{0, 0}, {0, 0}, {0, 0}, {540, 40}, {60, 60}});
    Image* iconImage = icon->gameObject().AddComponent<Image>();
    iconImage->sprite = std::make_shared<Sprite>(Sprite{picture, {}, "icon"});

    const Texture fresh = Draw("ui_layer_fresh");
    Draw("ui_layer_kept");
    const Texture kept = Draw("ui_layer_kept");
    EXPECT_EQ(WorstDifference(fresh, kept), 0);

    auto at = [](const Texture& f, int x, int y) { return f.GetPixel(x, f.height() - 1 - y); };
    const glm::u8vec4 yellow(255, 255, 0, 255);
    // A still frame into a target that keeps its pixels is left undrawn: what something else
    // drew there stays until the renderer is told (the window was exposed).
    const bool undrawn = c.keepsPixels;
    PaintOver(320, 300);
    EXPECT_EQ(at(Draw("ui_layer_undrawn"), 320, 300) == yellow, undrawn);
    ui->ForgetTarget();
    EXPECT_EQ(WorstDifference(Draw("ui_layer_restored"), kept), 0);

    // A rectangle moved and recoloured: where only that part is redrawn, the frame is still
    // the one a renderer without a past draws, and away from it the target is left as it was.
    box->setAnchoredPosition({60, 50});
    boxImage->color = {0, 0, 1, 1};
    PaintOver(320, 300);
    const Texture moved = Draw("ui_layer_moved");
    EXPECT_EQ(at(moved, 90, 90), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(at(moved, 320, 300) == yellow, undrawn);
    ui->ForgetTarget();
    const Texture whole = Draw("ui_layer_moved_whole");
    auto newcomer = MakeGlUiRenderer();
    EXPECT_EQ(WorstDifference(whole, Draw("ui_layer_moved_fresh", newcomer.get())), 0);
    box->setAnchoredPosition({40, 40});
    const Texture back = Draw("ui_layer_moved_back");
    EXPECT_EQ(WorstDifference(back, Draw("ui_layer_moved_back_fresh", newcomer.get())), 0);
    Draw("ui_layer_kept");
    picture->mutablePixels().assign(8 * 8 * 4, 255);
    EXPECT_EQ(at(Draw("ui_layer_repainted"), 570, 70), glm::u8vec4(255, 255, 255, 255));
    text->text = "LEVEL 2";
    Draw("ui_layer_kept");
    const Texture renamed = Draw("ui_layer_renamed");
    int changed = 0;
    for (int row = 0; row < renamed.height(); ++row)
      for (int x = 200; x < 500; ++x) changed += renamed.GetPixel(x, row) != kept.GetPixel(x, row);
    EXPECT_GT(changed, 50) << "the new text shows";

  }
}

// A mesh turning under a still camera (a car on a turntable) redraws only its part of the
// screen, with the interface over it, where the target keeps its pixels; each frame must be
// the one drawn afresh, and what lies away from the mesh is left as it was.
TEST_F(UiRenderGlTest, AMeshTurningUnderAStillCameraRedrawsOnlyItsPart) {
  ui->SetTargetKeepsPixels(true);
  GameObject* eye = engine.world.CreateObject("camera");
  eye->transform().localPosition = {0, 3, -10};
  eye->transform().setLocalEulerAngles({15, 0, 0});
  eye->AddComponent<Camera>();
  auto add = [&](const char* name, MeshPtr mesh, glm::vec4 colour, glm::vec3 at, bool see) {
    auto material = std::make_shared<Material>();
    material->color = colour;
    material->transparent = see;
    GameObject* o = engine.world.CreateObject(name);
    o->transform().localPosition = at;
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
  };
  add("floor", Mesh::Plane(40, 40, 1, 1), {0.1f, 0.1f, 0.2f, 0.7f}, {0, 0, 0}, true);
  add("still box", Mesh::Box({1, 1, 1}), {0, 0.8f, 0, 1}, {-4, 0.5f, 2}, false);
  GameObject* turning = add("turning box", Mesh::Box({2, 1, 1}), {0.9f, 0.2f, 0.1f, 1},
                            {1, 0.5f, 0}, false);
  GameObject* canvas = MakeCanvas("Canvas", {640, 360});
  RectTransform* label = MakeRect("label", canvas, {{0, 0}, {0, 0}, {0, 0}, {240, 20}, {300, 80}});
  Text* text = label->gameObject().AddComponent<Text>();
  text->text = "PLAY";
  text->fontSize = 48;

  auto at = [](const Texture& f, int x, int y) { return f.GetPixel(x, f.height() - 1 - y); };
  const glm::u8vec4 yellow(255, 255, 0, 255);
  auto newcomer = MakeGlUiRenderer();
  Draw("turning_first");
  Draw("turning_second");  // the first frame the next can be compared with
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    turning->transform().Rotate(glm::vec3(0, 1, 0), 25.0f);
    const Texture part = Draw("turning_part");
    EXPECT_EQ(WorstDifference(part, Draw("turning_whole", newcomer.get())), 0);
  }
  turning->transform().Rotate(glm::vec3(0, 1, 0), 25.0f);
  PaintOver(20, 340);  // far from the box
  EXPECT_EQ(at(Draw("turning_part"), 20, 340), yellow);
  ui->ForgetTarget();
  EXPECT_NE(at(Draw("turning_whole"), 20, 340), yellow);
  // The interface changing over the still view redraws its part too.
  text->text = "PLAY!";
  const Texture part = Draw("turning_text");
  ui->ForgetTarget();
  EXPECT_EQ(WorstDifference(part, Draw("turning_text_whole")), 0);
}

}  // namespace
