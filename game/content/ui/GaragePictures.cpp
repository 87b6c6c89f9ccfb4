/*
 * Paints the garage screen's pictures pixel by pixel into a Painter and turns each into a texture
 * with Finish. Most start from a clear canvas and lay a RoundedPanel first, whose shape comes from
 * the coverage that Rounded computes, then draw their own marks over it. Pictures that take no
 * argument are painted once, on first use, and every caller shares that texture. The ones that
 * take a colour, a flag or a title are painted anew on each call, so a caller that needs one often
 * should keep it.
 */
#include "game/content/ui/GaragePictures.h"

#include <algorithm>
#include <cmath>

#include "game/content/Primitives.h"

namespace game {

using namespace engine;

namespace {

// Coverage of pixel (x, y) by a rectangle with rounded corners inset by `inset` pixels.
float Rounded(int w, int h, int x, int y, float radius, float inset = 0.0f) {
  const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
  const float hw = w * 0.5f - inset, hh = h * 0.5f - inset;
  const float qx = std::abs(px - w * 0.5f) - (hw - radius);
  const float qy = std::abs(py - h * 0.5f) - (hh - radius);
  const float outside =
      std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

// Needs a canvas at least two rows high, because the gradient divides by h - 1.
void RoundedPanel(Painter& p, float radius, glm::vec4 top, glm::vec4 bottom, glm::vec4 edge) {
  const int w = p.width(), h = p.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float t = static_cast<float>(y) / static_cast<float>(h - 1);
      glm::vec4 c = top + (bottom - top) * t;
      const float outer = Rounded(w, h, x, y, radius);
      // Taking 2 from the radius as well as insetting by 2 keeps both corner arcs on one centre,
      // so the edge is equally thick all round.
      const float inner = Rounded(w, h, x, y, radius - 2.0f, 2.0f);
      // Mixes alpha along with colour, so the edge can be more or less opaque than the fill; the
      // outer coverage then only scales alpha.
      c = edge + (c - edge) * inner;
      c.a *= outer;
      p.Set(x, y, c);
    }
}

glm::vec4 Lighter(glm::vec4 c, float f) {
  return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

}  // namespace

TexturePtr GarageButtonPicture(glm::vec4 colour) {
  Painter p(96, 48, glm::vec4(0.0f));
  RoundedPanel(p, 12.0f, Lighter(colour, 1.25f), colour * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f),
               glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
  return p.Finish("garage button", false, true);
}

TexturePtr GaragePanelPicture() {
  static const TexturePtr picture = [] {
    Painter p(64, 64, glm::vec4(0.0f));
    RoundedPanel(p, 10.0f, {0.10f, 0.12f, 0.17f, 0.82f}, {0.05f, 0.06f, 0.09f, 0.88f},
                 {0.45f, 0.52f, 0.65f, 0.9f});
    return p.Finish("garage panel", false, true);
  }();
  return picture;
}

TexturePtr CoinPicture() {
  static const TexturePtr picture = [] {
    Painter p(32, 32, glm::vec4(0.0f));
    p.Disc(16, 16, 15, {0.75f, 0.52f, 0.05f, 1});
    p.Disc(16, 16, 12, {1.0f, 0.82f, 0.2f, 1});
    p.Disc(14, 13, 5, {1.0f, 0.95f, 0.6f, 1});
    return p.Finish("coin", false, true);
  }();
  return picture;
}

TexturePtr PaintSwatchPicture(bool forSale) {
  Painter p(48, 48, glm::vec4(0.0f));
  RoundedPanel(p, 8.0f, {1, 1, 1, 1}, {0.82f, 0.82f, 0.82f, 1}, {1, 1, 1, 1});
  if (forSale)
    for (int y = 30; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        // Keeps the alpha the panel left, so the band follows the rounded lower corners instead of
        // filling them square.
        glm::vec4 c = p.Get(x, y);
        if (c.a > 0.0f) p.Set(x, y, {0.06f, 0.06f, 0.08f, c.a});
      }
  return p.Finish(forSale ? "paint for sale" : "paint", false, true);
}

TexturePtr TyreSwatchPicture(bool forSale) {
  Painter p(48, 48, glm::vec4(0.0f));
  RoundedPanel(p, 8.0f, {0.2f, 0.22f, 0.26f, 1}, {0.12f, 0.13f, 0.16f, 1}, {0.5f, 0.5f, 0.55f, 1});
  // With a price band the tyre moves up and shrinks: centre 19 plus radius 15 ends at row 34,
  // clear of the band that starts at row 36.
  p.Disc(24, forSale ? 19 : 24, forSale ? 15 : 19, {0.04f, 0.04f, 0.05f, 1});
  p.Disc(24, forSale ? 19 : 24, forSale ? 8 : 10, {1, 1, 1, 1});
  p.Disc(24, forSale ? 19 : 24, 2, {0.3f, 0.3f, 0.3f, 1});
  if (forSale) p.FillRect(3, 36, 45, 46, {0.06f, 0.06f, 0.08f, 1});
  return p.Finish(forSale ? "tyre for sale" : "tyre", false, true);
}

TexturePtr SelectionFramePicture() {
  static const TexturePtr picture = [] {
    Painter p(48, 48, glm::vec4(0.0f));
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        // Outer shape minus inner shape: 1 - 0 in the border, 1 - 1 in the middle, which leaves
        // the swatch beneath visible.
        const float ring = Rounded(48, 48, x, y, 9.0f) - Rounded(48, 48, x, y, 6.0f, 4.0f);
        p.Set(x, y, {1.0f, 0.85f, 0.15f, std::clamp(ring, 0.0f, 1.0f)});
      }
    return p.Finish("selection frame", false, true);
  }();
  return picture;
}

TexturePtr BarPicture(glm::vec4 colour) {
  Painter p(8, 16, colour);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) p.Set(x, y, Lighter(colour, 1.35f - 0.04f * static_cast<float>(y)));
  return p.Finish("bar", false, true);
}

TexturePtr ArrowPicture(bool left) {
  Painter p(64, 96, glm::vec4(0.0f));
  RoundedPanel(p, 14.0f, {0.16f, 0.19f, 0.26f, 0.85f}, {0.08f, 0.1f, 0.14f, 0.9f},
               {0.55f, 0.62f, 0.75f, 0.9f});
  // The two directions mirror each other about the 64-pixel width: 18 becomes 46 and 42 becomes
  // 22.
  const float tip = left ? 18.0f : 46.0f, back = left ? 42.0f : 22.0f;
  p.Triangle({tip, 48.0f}, {back, 26.0f}, {back, 70.0f}, {1, 1, 1, 1});
  return p.Finish(left ? "arrow left" : "arrow right", false, true);
}

TexturePtr AlertPicture(const std::string& title, glm::vec4 band) {
  constexpr int kW = 512, kH = 256;
  Painter p(kW, kH, glm::vec4(0.0f));
  RoundedPanel(p, 22.0f, {0.12f, 0.14f, 0.2f, 0.97f}, {0.06f, 0.07f, 0.1f, 0.97f},
               {0.6f, 0.68f, 0.8f, 1.0f});
  for (int y = 4; y < 64; ++y)
    for (int x = 0; x < kW; ++x) {
      // Insetting by 4 keeps the title band off the panel's edge and rounds its upper corners; its
      // lower side is a straight cut after row 63.
      const float c = Rounded(kW, kH, x, y, 20.0f, 4.0f);
      if (c > 0.0f) p.Blend(x, y, band, c);
    }
  // Only these two sizes are tried, so a title must fit the picture at scale 4.
  const int scale = Painter::TextWidth(title, 5) <= kW - 40 ? 5 : 4;
  const int x = (kW - Painter::TextWidth(title, scale)) / 2;
  // Row 34 is the middle of the band, and half the letter height, 7 * scale / 2, is taken off to
  // centre the text on it.
  p.Text(title, x, 34 - 7 * scale / 2, scale, {1, 1, 1, 1});
  return p.Finish("alert " + title, false, true);
}

}  // namespace game
