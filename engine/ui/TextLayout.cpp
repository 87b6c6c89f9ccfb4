/*
 * Splits text into lines and computes a rectangle for each, with y growing upwards. BreakLines
 * cuts at newlines and passes each paragraph to WrapParagraph, which appends at least one line, so
 * blank paragraphs keep their height. The anchor arithmetic relies on TextAnchor's order, three
 * columns per row: MiddleRight is 5, so 5 % 3 = 2 means right and 5 / 3 = 1 means middle.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

TextAlignment HorizontalAlignmentOf(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 0:
      return TextAlignment::Left;
    case 1:
      return TextAlignment::Center;
    default:
      return TextAlignment::Right;
  }
}

namespace {

void WrapParagraph(std::string_view paragraph, float wrapWidth, const MeasureFn& measure,
                   std::vector<std::string>& out) {
  if (wrapWidth <= 0.0f) {
    out.emplace_back(paragraph);
    return;
  }
  std::string line;
  size_t pos = 0;
  bool any = false;
  // The <= gives an empty paragraph or a trailing space one more pass with an empty word; after
  // the last word pos is size + 1 and the loop ends.
  while (pos <= paragraph.size()) {
    size_t end = paragraph.find(' ', pos);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(pos, end - pos);
    std::string candidate = line;
    if (any) candidate += ' ';
    candidate += word;
    // Greedy: with room for 5 equally wide characters, "aa bb cc" becomes "aa bb" and "cc". An
    // empty line is not broken, so an overlong word puts no blank line before itself.
    if (any && !line.empty() && measure(candidate) > wrapWidth) {
      out.push_back(std::move(line));
      line = std::string(word);
    } else {
      line = std::move(candidate);
    }
    any = true;
    pos = end + 1;
  }
  out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, float wrapWidth,
                                    const MeasureFn& measure) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (true) {
    const size_t end = text.find('\n', pos);
    WrapParagraph(
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos),
        wrapWidth, measure, lines);
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return lines;
}

std::vector<Rect> PlaceLines(const std::vector<float>& widths, float lineHeight, const Rect& box,
                             TextAnchor anchor, TextAlignment alignment) {
  const float blockWidth = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
  const float blockHeight = lineHeight * static_cast<float>(widths.size());
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  // Columns 0, 1 and 2 shift by none, half or all of the spare width. A block wider than the box
  // makes that negative, so it sticks out on the side away from the anchor.
  const float left = box.xMin() + (box.width - blockWidth) * 0.5f * static_cast<float>(column);
  const float top = row == 0   ? box.yMax()
                    : row == 1 ? box.center().y + blockHeight * 0.5f
                               : box.yMin() + blockHeight;
  std::vector<Rect> rects;
  rects.reserve(widths.size());
  for (size_t i = 0; i < widths.size(); ++i) {
    const float slack = blockWidth - widths[i];
    const float x = left + (alignment == TextAlignment::Left     ? 0.0f
                            : alignment == TextAlignment::Center ? slack * 0.5f
                                                                 : slack);
    // In the middle row of a box from y 0 to 100, two lines of 20 give top = 50 + 20 = 70, so
    // their rectangles start at y 50 and 30.
    rects.push_back({x, top - lineHeight * static_cast<float>(i + 1), widths[i], lineHeight});
  }
  return rects;
}

}  // namespace engine
