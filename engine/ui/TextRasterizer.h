// Measures and draws lines of text with the game's fonts through SDL_ttf. It needs no window,
// so headless runs and tests measure text exactly as a windowed run does. A drawn line is a
// texture of white glyphs on transparent pixels (elements tint it through their vertex
// colours), cached on (line, pixel size, style) with the least recently used dropped first,
// so a label that does not change is drawn into a texture once. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class TextRasterizer {
 public:
  // Lines kept rendered, least recently used out first: what a screen shows at once, with
  // room to spare (a read-out that changes every frame would otherwise fill it with copies).
  static constexpr std::size_t kCacheCapacity = 96;

  // The one rasterizer of the process (fonts are opened once, not per run).
  static TextRasterizer& Shared();

  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // A font file for the style was found and opens.
  bool HasFont(FontStyle style);
  // Width in pixels of the line at the pixel size; 0 without a font.
  float MeasureWidth(std::string_view line, int pixelSize, FontStyle style);
  // Distance between the tops of two lines in pixels (the font's line skip; the pixel size
  // without a font).
  float LineHeight(int pixelSize, FontStyle style);
  // The line drawn at the pixel size; null for an empty line or without a font.
  TexturePtr RenderLine(const std::string& line, int pixelSize, FontStyle style);
  std::size_t cachedLineCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A text broken into lines at '\n' and, when wrapWidth > 0, at wrapWidth pixels, measured
// with the shared rasterizer at the pixel size.
struct MeasuredText {
  std::vector<std::string> lines;
  std::vector<float> widths;  // pixels
  float lineHeight = 0.0f;    // pixels, line spacing included
};
MeasuredText MeasureText(const std::string& text, int pixelSize, FontStyle style, float wrapWidth,
                         float lineSpacing);

// Adds a quad per line with the line's glyphs at the upper left of its rectangle; rectangles
// are in units of scale pixels.
void AddTextQuads(UiMesh& mesh, const std::vector<std::string>& lines,
                  const std::vector<Rect>& rects, int pixelSize, FontStyle style, float scale,
                  glm::vec4 color);

}  // namespace engine
