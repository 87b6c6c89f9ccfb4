/*
 * Draws a sprite or plain colour, whole or in part. OnPopulateMesh first shrinks the rectangle to
 * the sprite's aspect if asked, then picks one of three paths: a full quad, a radial polygon, or a
 * quad cut along one axis. In each path texture coordinates follow a point's place in the fitted
 * rectangle, so a partial fill reveals the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Texture coordinates of the sprite at the rectangle's lower-left and upper-right corners.
void SpriteUv(const Sprite* sprite, glm::vec2& lowerLeft, glm::vec2& upperRight) {
  // The whole texture is the fallback. v is 1 at the bottom because texture rows count from the
  // top.
  lowerLeft = {0.0f, 1.0f};
  upperRight = {1.0f, 0.0f};
  if (!sprite || !sprite->texture) return;
  const float w = static_cast<float>(sprite->texture->width());
  const float h = static_cast<float>(sprite->texture->height());
  const glm::vec4 r = sprite->rect;
  if (w <= 0.0f || h <= 0.0f || r.z <= 0.0f || r.w <= 0.0f) return;
  // A 32 by 16 sprite at (32, 16) in a 128 by 64 texture gives lower left (0.25, 0.5) and upper
  // right (0.5, 0.25).
  lowerLeft = {r.x / w, (r.y + r.w) / h};
  upperRight = {(r.x + r.z) / w, r.y / h};
}

glm::vec2 SpriteSize(const Sprite& sprite) {
  if (sprite.rect.z > 0.0f && sprite.rect.w > 0.0f) return {sprite.rect.z, sprite.rect.w};
  // A zero size makes the caller skip the aspect fit.
  if (!sprite.texture) return {0.0f, 0.0f};
  return {static_cast<float>(sprite.texture->width()),
          static_cast<float>(sprite.texture->height())};
}

// A convex polygon inside r, as a triangle fan, with texture coordinates taken from where
// each point lies in r.
void AddPolygon(UiMesh& mesh, const TexturePtr& texture, const Rect& r, glm::vec2 uvLL,
                glm::vec2 uvUR, glm::vec4 color, const std::vector<glm::vec2>& points) {
  if (points.size() < 3 || r.width <= 0.0f || r.height <= 0.0f) return;
  auto vertex = [&](glm::vec2 p) {
    const glm::vec2 t = (p - r.min()) / r.size();
    return UiVertex{p, uvLL + (uvUR - uvLL) * t, color};
  };
  auto& v = mesh.PartFor(texture).vertices;
  for (size_t i = 1; i + 1 < points.size(); ++i)
    v.insert(v.end(), {vertex(points[0]), vertex(points[i]), vertex(points[i + 1])});
}

// Where the ray from the centre at angle a (radians, 0 = right, counter-clockwise) leaves
// the rectangle. Angles are taken in the rectangle's own unit square, so the corners sit at
// 45 degrees whatever its aspect.
glm::vec2 RadialEdgePoint(const Rect& r, float a) {
  const glm::vec2 d(std::cos(a), std::sin(a));
  // Dividing by the larger component pushes the direction out to the edge of the square from -1 to
  // 1. At 45 degrees it becomes (1, 1), which in a 200 by 100 rectangle lies (100, 50) from the
  // centre.
  const glm::vec2 q = d / std::max(std::abs(d.x), std::abs(d.y));
  return r.center() + q * r.size() * 0.5f;
}

// Builds the fan outline: centre, start point, corners passed, end point. Half a turn clockwise
// from the bottom starts at -90 degrees; firstCorner is -2, so the corners come at -135 and -225
// degrees, 45 and 135 along the sweep. The next lies at 225, beyond the 180 degree sweep, and the
// loop stops; the outline ends at the top.
std::vector<glm::vec2> RadialFill(const Rect& r, float amount, int origin, bool clockwise) {
  const float startAngles[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
  const float start = startAngles[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2.0f * kPi;
  const float dir = clockwise ? -1.0f : 1.0f;
  std::vector<glm::vec2> points{r.center(), RadialEdgePoint(r, start)};
  // The corners passed on the way, then the end point.
  const float firstCorner = clockwise ? std::floor((start - 0.25f * kPi) / (0.5f * kPi))
                                      : std::ceil((start - 0.25f * kPi) / (0.5f * kPi));
  for (int k = 0;; ++k) {
    const float corner = 0.25f * kPi + (firstCorner + dir * k) * 0.5f * kPi;
    const float travelled = (corner - start) * dir;
    if (travelled <= 0.0f) continue;
    // A corner exactly at the end of the sweep is left to the end point below, which avoids a
    // duplicate.
    if (travelled >= sweep) break;
    points.push_back(RadialEdgePoint(r, corner));
  }
  points.push_back(RadialEdgePoint(r, start + dir * sweep));
  return points;
}

}  // namespace

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rectIn) const {
  Rect r = rectIn;
  if (preserveAspect && sprite) {
    const glm::vec2 s = SpriteSize(*sprite);
    if (s.x > 0.0f && s.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
      const float spriteAspect = s.x / s.y;
      // Local coordinates have their origin at the pivot, so this recovers the pivot as a fraction
      // of the rectangle. A square sprite in a 200 by 100 rectangle with a centred pivot becomes
      // 100 wide and moves right by 50.
      const glm::vec2 pivotFrac = (glm::vec2(0.0f) - r.min()) / r.size();
      if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivotFrac.y;
        r.height = h;
      } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivotFrac.x;
        r.width = w;
      }
    }
  }
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;

  const TexturePtr texture = sprite ? sprite->texture : nullptr;
  glm::vec2 uvLL, uvUR;
  SpriteUv(sprite.get(), uvLL, uvUR);
  // A full image needs no cutting, so the fill method and origin have no effect here.
  if (amount >= 1.0f) {
    mesh.AddQuad(texture, r, uvLL, uvUR, color);
    return;
  }

  if (fillMethod == FillMethod::Radial360) {
    AddPolygon(mesh, texture, r, uvLL, uvUR, color,
               RadialFill(r, amount, fillOrigin, fillClockwise));
    return;
  }
  Rect part = r;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = r.width * amount;
    if (fillOrigin == kOriginRight) part.x = r.xMax() - part.width;
  } else {
    part.height = r.height * amount;
    if (fillOrigin == kOriginTop) part.y = r.yMax() - part.height;
  }
  // Filling a quarter from the right of a 200 wide rectangle gives a part 50 wide, with t0.x at
  // 0.75 and t1.x at 1: the sprite's last quarter.
  const glm::vec2 t0 = (part.min() - r.min()) / r.size();
  const glm::vec2 t1 = (part.max() - r.min()) / r.size();
  mesh.AddQuad(texture, part, uvLL + (uvUR - uvLL) * t0, uvLL + (uvUR - uvLL) * t1, color);
}

}  // namespace engine
