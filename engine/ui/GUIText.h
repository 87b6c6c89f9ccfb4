// A legacy screen text: lines (broken at '\n' only) in DejaVu Sans at a pixel font size,
// tinted by its material colour. The anchor point of the text block sits at the object's
// position on screen plus pixelOffset; alignment lines the lines up within the block.
#pragma once

#include <string>

#include "engine/ui/GUIElement.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class GUIText : public GUIElement {
 public:
  static constexpr int kDefaultFontSize = 16;  // used while fontSize is 0

  std::string text;
  glm::vec2 pixelOffset{0.0f};
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  int fontSize = 0;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  glm::vec4 color{1.0f};  // the material colour

  // The block of lines on screen.
  Rect GetScreenRect() const override;
  void BuildMesh(UiMesh& mesh) const override;

 private:
  struct Lines;
  Lines Layout() const;
};

}  // namespace engine
