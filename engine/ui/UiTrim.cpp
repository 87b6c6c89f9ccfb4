#include "engine/ui/UiTrim.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

constexpr int kQuadVertices = 6;

bool Same(const UiVertex& a, const UiVertex& b) {
  return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

// One axis of a quad: the positions at its two sides and the texture coordinate there.
struct Span {
  float p0, p1, t0, t1;
  // Where the new sides lie between the old ones (0 at the first side, 1 at the second).
  float f0 = 0.0f, f1 = 1.0f;
};

// Narrows the span to the texture coordinates lo..hi; false when nothing of it is left.
bool Narrow(Span& s, float lo, float hi) {
  if (s.t0 == s.t1) return true;  // one column sampled all along: left as it is
  const bool rising = s.t0 < s.t1;
  const float n0 = rising ? std::max(s.t0, lo) : std::min(s.t0, hi);
  const float n1 = rising ? std::min(s.t1, hi) : std::max(s.t1, lo);
  if (rising ? n0 >= n1 : n0 <= n1) return false;
  const float p0 = s.p0, length = s.t1 - s.t0, run = s.p1 - s.p0;
  // A side that does not move keeps its very values.
  if (n0 != s.t0) {
    s.f0 = (n0 - s.t0) / length;
    s.p0 = p0 + s.f0 * run;
  }
  if (n1 != s.t1) {
    s.f1 = (n1 - s.t0) / length;
    s.p1 = p0 + s.f1 * run;
  }
  s.t0 = n0;
  s.t1 = n1;
  return true;
}

glm::vec4 ColourAt(const glm::vec4& from, const glm::vec4& to, float f) {
  if (f == 0.0f) return from;
  if (f == 1.0f) return to;
  return from + f * (to - from);
}

}  // namespace

OpaqueBox FindOpaqueBox(const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  const std::vector<std::uint8_t>& pixels = texture.pixels();
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = pixels.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x)
      if (row[x * 4 + 3] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return {};
  return {std::max(0, x0 - 1), std::max(0, y0 - 1), std::min(w, x1 + 2), std::min(h, y1 + 2)};
}

void TrimQuadsToBox(std::vector<UiVertex>& vertices, const OpaqueBox& box, int width,
                    int height) {
  if (vertices.size() % kQuadVertices != 0 || width <= 0 || height <= 0) return;
  if (box == OpaqueBox{0, 0, width, height}) return;
  const float uLo = static_cast<float>(box.x0) / width, uHi = static_cast<float>(box.x1) / width;
  const float vLo = static_cast<float>(box.y0) / height, vHi = static_cast<float>(box.y1) / height;
  size_t out = 0;
  for (size_t at = 0; at < vertices.size(); at += kQuadVertices) {
    const UiVertex* q = vertices.data() + at;
    // Lower left, upper left, upper right, lower right (or mirrored), as AddQuad lays them.
    const UiVertex &a = q[0], &b = q[1], &c = q[2], &d = q[5];
    const bool quad = Same(q[3], a) && Same(q[4], c) && a.position.x == b.position.x &&
                      c.position.x == d.position.x && a.position.y == d.position.y &&
                      b.position.y == c.position.y && a.uv.x == b.uv.x && c.uv.x == d.uv.x &&
                      a.uv.y == d.uv.y && b.uv.y == c.uv.y;
    const bool flat = a.color == b.color && a.color == c.color && a.color == d.color;
    const bool alongY = a.color == d.color && b.color == c.color;
    const bool alongX = a.color == b.color && d.color == c.color;
    if (!quad || (!box.empty() && !flat && !alongY && !alongX)) {
      std::copy(q, q + kQuadVertices, vertices.begin() + static_cast<std::ptrdiff_t>(out));
      out += kQuadVertices;
      continue;
    }
    if (box.empty()) continue;  // the picture is clear: nothing of it shows
    Span x{a.position.x, c.position.x, a.uv.x, c.uv.x};
    Span y{a.position.y, b.position.y, a.uv.y, b.uv.y};
    if (!Narrow(x, uLo, uHi) || !Narrow(y, vLo, vHi)) continue;
    glm::vec4 colour[4] = {a.color, b.color, c.color, d.color};
    if (!flat && alongY) {
      colour[0] = colour[3] = ColourAt(a.color, b.color, y.f0);
      colour[1] = colour[2] = ColourAt(a.color, b.color, y.f1);
    } else if (!flat) {
      colour[0] = colour[1] = ColourAt(a.color, d.color, x.f0);
      colour[2] = colour[3] = ColourAt(a.color, d.color, x.f1);
    }
    const UiVertex ll{{x.p0, y.p0}, {x.t0, y.t0}, colour[0]};
    const UiVertex ul{{x.p0, y.p1}, {x.t0, y.t1}, colour[1]};
    const UiVertex ur{{x.p1, y.p1}, {x.t1, y.t1}, colour[2]};
    const UiVertex lr{{x.p1, y.p0}, {x.t1, y.t0}, colour[3]};
    UiVertex* to = vertices.data() + out;
    to[0] = ll;
    to[1] = ul;
    to[2] = ur;
    to[3] = ll;
    to[4] = ur;
    to[5] = lr;
    out += kQuadVertices;
  }
  vertices.resize(out);
}

}  // namespace engine
