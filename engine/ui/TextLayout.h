// Line breaking and placement of text, shared by canvas texts and legacy screen texts. Pure
// functions over a width measure, so they run without fonts in tests and without a window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

// Where a text block sits in its box (and, for legacy screen texts, which point of the block
// sits at the text's screen position).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// How the lines of a block line up with each other.
enum class TextAlignment { Left, Center, Right };
enum class FontStyle { Normal, Bold };

TextAlignment HorizontalAlignmentOf(TextAnchor anchor);

// Width of a line of text in the units the caller lays out in.
using MeasureFn = std::function<float(std::string_view)>;

// Splits text at '\n' and, when wrapWidth > 0, between words so that no line is wider than
// wrapWidth. Spaces where a line wraps are dropped; a single word wider than wrapWidth keeps a
// line of its own.
std::vector<std::string> BreakLines(std::string_view text, float wrapWidth,
                                    const MeasureFn& measure);

// Rectangles of lines of the given widths, lineHeight apart, with the block placed in box by
// anchor and each line aligned within the block's width. A box of zero size puts the block's
// anchor point at the box position.
std::vector<Rect> PlaceLines(const std::vector<float>& widths, float lineHeight, const Rect& box,
                             TextAnchor anchor, TextAlignment alignment);

}  // namespace engine
