// A text on a canvas: a UTF-8 string in DejaVu Sans (normal or bold) at a font size in canvas
// units, tinted by its colour, aligned in the object's rectangle (upper/middle/lower x
// left/centre/right). Lines break at '\n' and, while horizontalOverflow is Wrap, between words
// at the rectangle's width; lines that do not fit the rectangle's height are dropped while
// verticalOverflow is Truncate. Best fit picks the largest size from min to max at which the
// whole text fits. Glyphs are drawn at the canvas's pixel scale so they stay sharp; outlines
// and gradients come from the mesh effects on the object (Outline, VerticalGradientEffect).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // Width of the widest line without wrapping, and height of the text wrapped at the
  // rectangle's width, in canvas units at fontSize.
  float preferredWidth() const;
  float preferredHeight() const;

  struct Layout {
    int fontSize = 0;  // canvas units, after best fit
    std::vector<std::string> lines;
    std::vector<Rect> lineRects;  // in the rectangle's local space
  };
  // The lines as they are drawn now: broken, truncated and placed.
  const Layout& layout() const;

 protected:
  void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override;
  Rect LocalDrawBounds(const Rect& rect) const override;

 private:
  struct LayoutKey {
    std::string text;
    int fontSize, minSize, maxSize;
    FontStyle style;
    TextAnchor alignment;
    float lineSpacing, width, height, scale;
    HorizontalOverflow wrap;
    VerticalOverflow truncate;
    bool bestFit;
    bool operator==(const LayoutKey&) const = default;
  };
  const Layout& LayoutFor(const Rect& rect, float scale) const;

  // preferredWidth's last answer and what it was measured from (a label that says the same
  // thing every frame is measured once).
  struct WidthKey {
    std::string text;
    int fontSize;
    FontStyle style;
    float lineSpacing, scale;
    bool operator==(const WidthKey&) const = default;
  };
  mutable WidthKey widthKey_{};
  mutable float width_ = 0.0f;
  mutable bool hasWidth_ = false;

  mutable LayoutKey cachedKey_{};
  mutable Layout cached_;
  mutable bool hasCache_ = false;
};

}  // namespace engine
