/*
 * Lays the text out afresh on each call: GetScreenRect unites the line rectangles from Layout and
 * BuildMesh draws from the same layout, so hit area and picture agree.
 */
#include "engine/ui/GUIText.h"

#include <algorithm>

#include "engine/ui/TextRasterizer.h"

namespace engine {

struct GUIText::Lines {
  int pixelSize = 0;
  std::vector<std::string> text;
  std::vector<Rect> rects;
};

GUIText::Lines GUIText::Layout() const {
  Lines out;
  out.pixelSize = fontSize > 0 ? fontSize : kDefaultFontSize;
  MeasuredText m = MeasureText(text, out.pixelSize, fontStyle, 0.0f, lineSpacing);
  const glm::vec2 at = screenAnchor() + pixelOffset;
  // The rectangle has no size, so the anchor aligns the block to a single point.
  out.rects = PlaceLines(m.widths, m.lineHeight, Rect{at.x, at.y, 0.0f, 0.0f}, anchor, alignment);
  out.text = std::move(m.lines);
  return out;
}

Rect GUIText::GetScreenRect() const {
  const Lines lines = Layout();
  // front() relies on Layout giving at least one line, for an empty text too.
  glm::vec2 lo = lines.rects.front().min(), hi = lines.rects.front().max();
  for (const Rect& r : lines.rects) {
    lo = glm::min(lo, r.min());
    hi = glm::max(hi, r.max());
  }
  return Rect::MinMax(lo, hi);
}

void GUIText::BuildMesh(UiMesh& mesh) const {
  const Lines lines = Layout();
  AddTextQuads(mesh, lines.text, lines.rects, lines.pixelSize, fontStyle, 1.0f, color);
}

}  // namespace engine
