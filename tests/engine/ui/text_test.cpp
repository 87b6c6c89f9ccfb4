/*
 * Checks interface text from line breaking up to the drawn mesh. The layout tests feed made-up
 * widths to BreakLines and PlaceLines so that each expected number can be worked out by hand,
 * while the later text tests measure with the installed fonts. Tests on a Text component change
 * its fields and ask again for the layout, preferred width or mesh, with no call in between to
 * announce the change. The rasterizer is shared between tests, so its count of cached lines is
 * compared with an earlier count and not with a fixed number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/FontLocator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

TEST(UiTextLayoutTest, BreaksAtNewlinesAndBetweenWords) {
  // Every byte counts ten, spaces included, so "one two" measures 70 and "one two three" 130.
  const MeasureFn tenPerChar = [](std::string_view s) {
    return 10.0f * static_cast<float>(s.size());
  };
  struct Case {
    const char* text;
    float wrap;
    Lines expected;
  };
  // A wrap width of 0 turns wrapping off, but newlines still break. A space at a break belongs to
  // neither line. Empty text still gives one empty line, and a newline at the end opens another.
  const Case cases[] = {
      {"hello world", 0, {"hello world"}},
      {"one two three", 75, {"one two", "three"}},
      {"one two three", 70, {"one two", "three"}},  // exactly the width still fits
      {"a\nb c", 0, {"a", "b c"}},
      {"a b\nc d", 30, {"a b", "c d"}},
      {"supercalifragilistic go",
       50,
       {"supercalifragilistic", "go"}},  // a long word keeps its line
      {"", 50, {""}},
      {"end\n", 0, {"end", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BreakLines(c.text, c.wrap, tenPerChar), c.expected) << c.text;
}

TEST(UiTextLayoutTest, PlacesTheBlockByAnchorAndTheLinesByAlignment) {
  // The block is as wide as its widest line and as high as both: 100 x 40. With y pointing up,
  // MiddleCenter in the 200 x 100 box spans x 50 to 150 and y 30 to 70, so the first line lies at
  // y 50, the second at y 30, and the narrower one starts at 50 + (100 - 50) / 2 = 75.
  const std::vector<float> widths{100, 50};
  const Rect box{0, 0, 200, 100};
  struct Case {
    TextAnchor anchor;
    Rect first, second;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, {0, 80, 100, 20}, {0, 60, 50, 20}},
      {TextAnchor::MiddleCenter, {50, 50, 100, 20}, {75, 30, 50, 20}},
      {TextAnchor::LowerRight, {100, 20, 100, 20}, {150, 0, 50, 20}},
  };
  for (const Case& c : cases) {
    const auto rects = PlaceLines(widths, 20, box, c.anchor, HorizontalAlignmentOf(c.anchor));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], c.first) << static_cast<int>(c.anchor);
    EXPECT_EQ(rects[1], c.second) << static_cast<int>(c.anchor);
  }
  // A point box: the block's anchor point sits on it; lines centre within the block.
  const auto atPoint =
      PlaceLines(widths, 20, {300, 10, 0, 0}, TextAnchor::LowerRight, TextAlignment::Center);
  // The block's lower right corner is at (300, 10), so it spans x 200 to 300 and y 10 to 50. The
  // 50 wide line is centred in that span, at 200 + 25, although the anchor is on the right.
  EXPECT_EQ(atPoint[0], (Rect{200, 30, 100, 20}));
  EXPECT_EQ(atPoint[1], (Rect{225, 10, 50, 20}));
}

TEST(UiTextMeasureTest, MeasuresWithTheRealFontsWithoutAWindow) {
  TextRasterizer& r = TextRasterizer::Shared();
  ASSERT_TRUE(r.HasFont(FontStyle::Normal)) << "fonts-dejavu-core is a build dependency";
  ASSERT_TRUE(r.HasFont(FontStyle::Bold));
  const float w16 = r.MeasureWidth("Skidwave", 16, FontStyle::Normal);
  const float w32 = r.MeasureWidth("Skidwave", 32, FontStyle::Normal);
  EXPECT_GT(w16, 40.0f);
  // Twice the size gives about twice the width; the tolerance leaves room for advances that do not
  // scale exactly.
  EXPECT_NEAR(w32 / w16, 2.0f, 0.1f);
  EXPECT_GT(r.MeasureWidth("Skidwave", 32, FontStyle::Bold), w32);
  // Same number of letters, different widths: the measure must follow each glyph and not just the
  // count.
  EXPECT_LT(r.MeasureWidth("iii", 32, FontStyle::Normal),
            r.MeasureWidth("WWW", 32, FontStyle::Normal));
  EXPECT_EQ(r.MeasureWidth("", 32, FontStyle::Normal), 0.0f);
  EXPECT_NEAR(r.LineHeight(32, FontStyle::Normal), 37.0f, 3.0f);
}

TEST(UiFontLocatorTest, LooksBesideTheDataDirectoryBeforeTheSystemFonts) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "skidwave_font_locator";
  // The directory has a fixed name, so whatever an interrupted run left there is removed first; a
  // stray font file would change what Find returns.
  fs::remove_all(root);
  fs::create_directories(root / "data");
  fs::create_directories(root / "assets" / "fonts");
  // Only the bold face is copied. Bold is then found beside the data directory, while Normal has
  // to fall through to the system path.
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                root / "assets" / "fonts" / "DejaVuSans-Bold.ttf");
  FontLocator::SetDataDir((root / "data/").string());
  // Places are searched in this order, starting from the parent of the data directory even though
  // the path given ends in a slash. Candidates lists paths whether or not a file exists there;
  // Find returns one that does.
  const std::vector<std::string> expected{(root / "assets/fonts/DejaVuSans.ttf").string(),
                                          (root / "fonts/DejaVuSans.ttf").string(),
                                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  EXPECT_EQ(FontLocator::Candidates(FontStyle::Normal), expected);
  EXPECT_EQ(FontLocator::Find(FontStyle::Bold),
            (root / "assets/fonts/DejaVuSans-Bold.ttf").string());
  EXPECT_EQ(FontLocator::Find(FontStyle::Normal),
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // The data directory is static and outlives this test, so it is set again before the files under
  // it are deleted.
  FontLocator::SetDataDir("");
  fs::remove_all(root);
}

class UiTextTest : public uitest::UiTest {
 protected:
  // Puts a text of the given size, in canvas units, at the middle of a new canvas. The default
  // reference equals the 1280 x 720 screen, so one unit is one pixel; another reference scales the
  // text.
  Text* MakeText(const std::string& s, glm::vec2 size, TextAnchor alignment = TextAnchor::UpperLeft,
                 glm::vec2 reference = {1280, 720}) {
    GameObject* canvas = uitest::MakeCanvas("Canvas", reference);
    RectTransform* rt =
        uitest::MakeRect("text", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    Text* t = rt->gameObject().AddComponent<Text>();
    t->text = s;
    t->fontSize = 20;
    t->alignment = alignment;
    return t;
  }
};

TEST_F(UiTextTest, WrapsToTheRectangleAndAlignsInIt) {
  const std::string words = "the quick brown fox jumps over the lazy dog";
  Text* t = MakeText(words, {200, 300}, TextAnchor::UpperRight);
  const Rect rect = t->rectTransform()->rect();
  const Text::Layout& l = t->layout();
  ASSERT_GT(l.lines.size(), 1u);
  // Joining the lines with single spaces must give back the text, which shows that no word was
  // lost, repeated or moved. Starting from lines[0] needs at least one line, which the assertion
  // above ensures.
  EXPECT_EQ(std::accumulate(l.lines.begin() + 1, l.lines.end(), l.lines[0],
                            [](std::string a, const std::string& b) { return a + " " + b; }),
            words);
  for (const Rect& line : l.lineRects) {
    EXPECT_LE(line.width, rect.width);
    EXPECT_NEAR(line.xMax(), rect.xMax(), 1e-3f) << "right-aligned";
  }
  EXPECT_NEAR(l.lineRects.front().yMax(), rect.yMax(), 1e-3f) << "first line at the top";
  // The preferred height counts the wrapped lines, whereas the preferred width below is that of
  // the text before wrapping.
  EXPECT_NEAR(t->preferredHeight(), l.lineRects.size() * l.lineRects[0].height, 1e-3f);
  EXPECT_GT(t->preferredWidth(), rect.width) << "unwrapped, the text is wider";

  // Too short for the lines: truncated to what fits, unless overflow is allowed.
  const float lineHeight = l.lineRects[0].height;
  // A height of one and a half lines holds one whole line; the second would fit only in part and
  // is dropped.
  t->rectTransform()->sizeDelta = {200, lineHeight * 1.5f};
  EXPECT_EQ(t->layout().lines.size(), 1u);
  t->verticalOverflow = Text::VerticalOverflow::Overflow;
  EXPECT_GT(t->layout().lines.size(), 1u);
  // Horizontal overflow stops the wrapping, so the whole text becomes one line although the
  // rectangle is still 200 wide.
  t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  EXPECT_EQ(t->layout().lines, Lines{words});
}

TEST_F(UiTextTest, PreferredWidthFollowsEachChangeOfWhatIsMeasured) {
  Text* t = MakeText("Smash Red", {400, 100}, TextAnchor::MiddleCenter);
  const float first = t->preferredWidth();
  EXPECT_EQ(t->preferredWidth(), first) << "asked again, unchanged";
  struct Case {
    const char* change;
    void (*apply)(Text&);
  };
  // The changes add up on the same component, and each one must make the text strictly wider than
  // the step before. A width remembered from before the change would come out equal and fail.
  const Case cases[] = {
      {"longer text", [](Text& x) { x.text = "Smash Red cars"; }},
      {"bigger font", [](Text& x) { x.fontSize += 10; }},
      {"bold", [](Text& x) { x.fontStyle = FontStyle::Bold; }},
  };
  float last = first;
  for (const Case& c : cases) {
    c.apply(*t);
    const float now = t->preferredWidth();
    EXPECT_GT(now, last) << c.change;
    last = now;
  }
  // All three changes are undone, the size going 20, 30, 20. The exact match shows that the width
  // depends on the present values and not on the path to them.
  t->text = "Smash Red";
  t->fontSize -= 10;
  t->fontStyle = FontStyle::Normal;
  EXPECT_EQ(t->preferredWidth(), first) << "back as it was";
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* t = MakeText("GAME OVER", {300, 60});
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 10;
  // The upper limit is far above what a height of 60 allows, so the rectangle decides the size.
  // The fontSize of 20 from MakeText does not hold it back either.
  t->resizeTextMaxSize = 200;
  const int size = t->layout().fontSize;
  ASSERT_EQ(t->layout().lines.size(), 1u);
  EXPECT_GT(size, 20);
  EXPECT_LT(size, 60);
  TextRasterizer& r = TextRasterizer::Shared();
  EXPECT_LE(r.LineHeight(size, FontStyle::Normal), 60.0f);
  // The size is the largest if one more point breaks either the height or the width. This is
  // measured directly with the rasterizer, apart from the component's own search.
  const bool nextFits = r.LineHeight(size + 1, FontStyle::Normal) <= 60.0f &&
                        r.MeasureWidth("GAME OVER", size + 1, FontStyle::Normal) <= 300.0f;
  EXPECT_FALSE(nextFits) << "size " << size << " is not the largest";
}

TEST_F(UiTextTest, GlyphsAreDrawnAtScreenPixelsAndCachedPerLine) {
  // Font size 30 on a canvas at 2/3 scale: drawn at 20 pixels, not scaled down from 30.
  Text* t = MakeText("Lap 1/3", {400, 100}, TextAnchor::MiddleCenter, {1920, 1080});
  t->fontSize = 30;
  const UiMesh mesh = t->BuildScreenMesh();
  ASSERT_EQ(mesh.parts.size(), 1u);
  const TexturePtr glyphs = mesh.parts[0].texture;
  ASSERT_TRUE(glyphs);
  // Asking for the same text, size and style returns the same texture object, so equal pointers
  // show that the line was drawn at 30 * 1280 / 1920 = 20 pixels.
  EXPECT_EQ(glyphs, TextRasterizer::Shared().RenderLine("Lap 1/3", 20, FontStyle::Normal));
  // The bounds start inside out, so the first vertex sets both of them.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const UiVertex& v : mesh.parts[0].vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  // The quad measures as many pixels as the texture has texels, so the glyphs are not stretched.
  EXPECT_NEAR(hi.x - lo.x, glyphs->width(), 1e-2f);
  EXPECT_NEAR(hi.y - lo.y, glyphs->height(), 1e-2f);
  EXPECT_NEAR((lo.x + hi.x) / 2, 640, 1.0f) << "centred on screen";

  // A label that does not change is not drawn again; a new text is one more line.
  const size_t cached = TextRasterizer::Shared().cachedLineCount();
  EXPECT_EQ(t->BuildMesh().parts[0].texture, glyphs);
  EXPECT_EQ(TextRasterizer::Shared().cachedLineCount(), cached);
  t->text = "Lap 2/3";
  // The old texture is still held by glyphs, so the new one cannot take over its address and
  // compare equal by chance.
  EXPECT_NE(t->BuildMesh().parts[0].texture, glyphs);
  EXPECT_EQ(TextRasterizer::Shared().cachedLineCount(), cached + 1);
}

TEST_F(UiTextTest, GradientAndOutlineEffectsApplyInTheirOrder) {
  GameObject* canvas = uitest::MakeCanvas("Canvas", {1280, 720});
  RectTransform* rt = uitest::MakeRect(
      "gauge", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
  auto* image = rt->gameObject().AddComponent<Image>();
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillAmount = 0.5f;  // a fan with its centre vertex halfway up
  image->color = {1, 1, 1, 0.5f};
  // The gradient is added before the outline and so works on the image's vertices first; the
  // outline then copies the result and gives the copies its own colour.
  auto* gradient = rt->gameObject().AddComponent<VerticalGradientEffect>();
  gradient->topColor = {0.75f, 0, 0, 1};
  gradient->bottomColor = {0.25f, 0, 0, 1};
  auto* outline = rt->gameObject().AddComponent<Outline>();
  outline->effectColor = {0, 0, 1, 1};
  outline->effectDistance = {2, -2};

  const UiMesh mesh = image->BuildMesh();
  ASSERT_EQ(mesh.parts.size(), 1u);
  const auto& v = mesh.parts[0].vertices;
  // The outline puts four shifted copies in front of the original vertices, so the list is five
  // runs of n. The copies come first and are drawn underneath.
  ASSERT_EQ(v.size() % 5, 0u);
  const size_t n = v.size() / 5;
  for (size_t i = 0; i < 4 * n; ++i)
    EXPECT_EQ(v[i].color, glm::vec4(0, 0, 1, 1)) << "outline copies keep the outline colour";
  for (size_t i = 4 * n; i < v.size(); ++i) {
    // The rectangle spans y -50 to 50 about its pivot: red is 0.25 at the bottom, 0.5 at the
    // centre vertex and 0.75 at the top.
    const float expectedRed = 0.25f + 0.5f * (v[i].position.y + 50.0f) / 100.0f;
    EXPECT_NEAR(v[i].color.r, expectedRed, 1e-5f);
    EXPECT_EQ(v[i].color.a, 1.0f) << "the gradient replaces the image's own colour";
  }
  EXPECT_EQ(v[0].position, v[4 * n].position + glm::vec2(2, -2));

  // Disabled effects stay out; an outline alone fades with the element.
  gradient->setEnabled(false);
  const UiMesh plain = image->BuildMesh();
  // The outline's alpha is multiplied by that of the vertices it copies: 1 * 0.5 here, but 1 * 1
  // above, where the gradient had replaced the image's alpha. The last vertex belongs to the
  // original run and keeps the image's colour.
  EXPECT_EQ(plain.parts[0].vertices[0].color, glm::vec4(0, 0, 1, 0.5f));
  EXPECT_EQ(plain.parts[0].vertices.back().color, image->color);
}

}  // namespace
