/*
 * Measures and breaks text in screen pixels, then divides by the canvas scale so callers get
 * canvas units. Drawing, draw bounds and layout() all go through LayoutFor, which keeps one layout
 * and rebuilds it when an input in its key changes. A bounds check followed by a mesh build at the
 * same rectangle and scale therefore measures once.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

namespace {

int PixelSize(int fontSize, float scale) {
  // Rounds to the nearest pixel, at least 1: size 14 at scale 1.5 gives 21.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}

}  // namespace

float Text::preferredWidth() const {
  const float scale = canvasScale();
  if (hasWidth_ && widthKey_.fontSize == fontSize && widthKey_.style == fontStyle &&
      widthKey_.lineSpacing == lineSpacing && widthKey_.scale == scale && widthKey_.text == text)
    return width_;
  const MeasuredText m =
      MeasureText(text, PixelSize(fontSize, scale), fontStyle, 0.0f, lineSpacing);
  // max_element is dereferenced unchecked, so MeasureText must return at least one width, even for
  // an empty text.
  width_ = *std::max_element(m.widths.begin(), m.widths.end()) / scale;
  widthKey_ = {text, fontSize, fontStyle, lineSpacing, scale};
  hasWidth_ = true;
  return width_;
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  const float scale = canvasScale();
  const float wrap =
      horizontalOverflow == HorizontalOverflow::Wrap && rt ? rt->rect().width * scale : 0.0f;
  const MeasuredText m =
      MeasureText(text, PixelSize(fontSize, scale), fontStyle, wrap, lineSpacing);
  // Counts lines before any truncation: three lines of 30 pixels at scale 2 give 45 units.
  return m.lineHeight * static_cast<float>(m.lines.size()) / scale;
}

const Text::Layout& Text::layout() const {
  const RectTransform* rt = rectTransform();
  const Rect rect = rt ? rt->rect() : Rect{};
  return LayoutFor(rect, canvasScale());
}

// The returned reference points at cached_, whose contents the next call with a different key
// replaces. Colour is not in the key, so a tint change keeps the layout.
const Text::Layout& Text::LayoutFor(const Rect& rect, float scale) const {
  const LayoutKey key{text,
                      fontSize,
                      resizeTextMinSize,
                      resizeTextMaxSize,
                      fontStyle,
                      alignment,
                      lineSpacing,
                      rect.width,
                      rect.height,
                      scale,
                      horizontalOverflow,
                      verticalOverflow,
                      resizeTextForBestFit};
  if (hasCache_ && key == cachedKey_) return cached_;

  const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap && rect.width > 0.0f;
  const float boxWidth = rect.width * scale;
  const float boxHeight = rect.height * scale;
  auto measureAt = [&](int size) {
    return MeasureText(text, PixelSize(size, scale), fontStyle, wrap ? boxWidth : 0.0f,
                       lineSpacing);
  };
  auto fits = [&](const MeasuredText& m) {
    const float widest = *std::max_element(m.widths.begin(), m.widths.end());
    return widest <= boxWidth && m.lineHeight * static_cast<float>(m.lines.size()) <= boxHeight;
  };

  int size = fontSize;
  MeasuredText m;
  if (resizeTextForBestFit) {
    // Fitting shrinks as the size grows (more wrapping, taller lines), so halve the range.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    // Stays at the minimum when no size fits.
    size = lo;
    // From 10 to 40 with 20 the largest that fits, the probes are 25, 17, 21, 19 and 20.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fits(measureAt(mid))) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  // Measured again because the last size probed may be one that did not fit.
  m = measureAt(size);
  if (verticalOverflow == VerticalOverflow::Truncate && m.lineHeight > 0.0f) {
    // A hair of slack so a rectangle exactly n lines high keeps n lines.
    const auto keep = static_cast<size_t>(std::floor(boxHeight / m.lineHeight + 1e-3f));
    // A 100-pixel box keeps three 30-pixel lines; one lower than a single line keeps none. Lines
    // and widths are cut together so they stay paired by index.
    if (m.lines.size() > keep) {
      m.lines.resize(keep);
      m.widths.resize(keep);
    }
  }

  std::vector<float> widths;
  for (float w : m.widths) widths.push_back(w / scale);
  cached_.fontSize = size;
  cached_.lines = std::move(m.lines);
  cached_.lineRects =
      PlaceLines(widths, m.lineHeight / scale, rect, alignment, HorizontalAlignmentOf(alignment));
  cachedKey_ = key;
  hasCache_ = true;
  return cached_;
}

void Text::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const {
  const float scale = canvasScale();
  const Layout& l = LayoutFor(rect, scale);
  // Uses the same pixel size as the measurement, so the glyphs match the line rectangles.
  AddTextQuads(mesh, l.lines, l.lineRects, PixelSize(l.fontSize, scale), fontStyle, scale, color);
}

Rect Text::LocalDrawBounds(const Rect& rect) const {
  // Lines that overflow the rectangle draw past it.
  glm::vec2 lo = rect.min(), hi = rect.max();
  // Starting from the rectangle, the bounds can only grow, so short lines leave them unchanged.
  for (const Rect& line : LayoutFor(rect, canvasScale()).lineRects) {
    lo = glm::min(lo, line.min());
    hi = glm::max(hi, line.max());
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace engine
