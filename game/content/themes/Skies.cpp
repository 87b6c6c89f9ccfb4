/*
 * Paints the sky of each theme as one wide picture, in layers from back to front: a gradient over
 * the whole picture, then glow, clouds and a skyline, and last a haze. Each layer covers what is
 * under it, so the order of the calls is the order of depth. The caller's fog colour is both the
 * gradient's horizon and the haze, so the foot of the picture ends in exactly that colour. Seeds
 * are fixed numbers, so a given fog colour gives the same picture every time.
 */
#include "game/content/themes/Skies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "game/content/Primitives.h"

namespace game::themes {

using engine::TexturePtr;

namespace {

// Row 0 is the top of the sky and the last row its foot. The noise periods below are chosen so
// that the left and right borders of the noise layers meet.
constexpr int kSkyW = 1024, kSkyH = 256;

// Sets every pixel outright, so it has to come before the other layers. The middle colour is
// reached at 55% of the height, about row 140; smoothstep is level at both ends, so the two halves
// join without a crease.
void SkyGradient(Painter& p, glm::vec3 top, glm::vec3 middle, glm::vec3 horizon) {
  for (int y = 0; y < kSkyH; ++y) {
    const float t = static_cast<float>(y) / (kSkyH - 1);
    const glm::vec3 c = t < 0.55f ? glm::mix(top, middle, glm::smoothstep(0.0f, 0.55f, t))
                                  : glm::mix(middle, horizon, glm::smoothstep(0.55f, 1.0f, t));
    for (int x = 0; x < kSkyW; ++x) p.Set(x, y, glm::vec4(c, 1.0f));
  }
}

void SkyGlow(Painter& p, glm::vec2 centre, float radius, glm::vec3 colour, float strength) {
  for (int y = 0; y < kSkyH; ++y)
    for (int x = 0; x < kSkyW; ++x) {
      float dx = std::fabs(x + 0.5f - centre.x);
      // Takes the shorter way round the picture, so a glow near one border carries on at the
      // other: for a centre at 1000, pixel 10 is 34.5 away and not 989.5.
      dx = std::min(dx, kSkyW - dx);
      const float d = glm::length(glm::vec2(dx, y + 0.5f - centre.y));
      // The strength falls to about 37% at one radius and has no hard rim.
      p.Blend(x, y, glm::vec4(colour, 1.0f), strength * std::exp(-d / radius));
    }
}

// Turns noise into clouds between two rows. Density up to 1 - cover stays clear and 0.18 above
// that is solid: a cover of 0.42 starts at 0.58 and is full at 0.76.
void Clouds(Painter& p, float cover, float yTop, float yBottom, glm::vec3 light, glm::vec3 shade,
            std::uint32_t seed, float stretch = 1.0f) {
  // The density is soft: sample it every other pixel and interpolate, which keeps painting
  // the five skies quick.
  constexpr int kLift = 6;  // how far above a pixel its shading looks
  // The grid starts kLift rows early because the shading looks that far up; with yTop 0 it begins
  // at row -6.
  const int y0 = static_cast<int>(yTop) - kLift, y1 = static_cast<int>(yBottom);
  // The two extra rows leave a lower neighbour for the last row painted. From row 14 to 215 there
  // are 102 grid rows; row 214 lies at 100 and reads 100 and 101.
  const int gw = kSkyW / 2, gh = (y1 - y0) / 2 + 2;
  std::vector<float> grid(static_cast<size_t>(gw * gh));
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx)
      grid[gy * gw + gx] =
          Fbm(gx * 2 / 64.0f, (y0 + gy * 2) / (24.0f * stretch), {kSkyW / 64, 0}, 5, seed);
  auto density = [&](int x, int y) {
    const float fx = x * 0.5f, fy = (y - y0) * 0.5f;
    const int ix = static_cast<int>(fx), iy = std::min(static_cast<int>(fy), gh - 2);
    const float tx = fx - ix, ty = fy - iy;
    // The column wraps: pixel 1023 lies between grid columns 511 and 512, and 512 is read as 0.
    // That fits the noise, whose period of 16 cells is the picture's width.
    auto at = [&](int gx, int gy) { return grid[gy * gw + gx % gw]; };
    return glm::mix(glm::mix(at(ix, iy), at(ix + 1, iy), tx),
                    glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx), ty);
  };
  for (int y = static_cast<int>(yTop); y < y1; ++y)
    for (int x = 0; x < kSkyW; ++x) {
      const float n = density(x, y);
      // Fades in over 20 rows and out over 30, so the band of clouds has no straight edges.
      const float fade = glm::smoothstep(yTop, yTop + 20.0f, static_cast<float>(y)) *
                         (1.0f - glm::smoothstep(yBottom - 30.0f, yBottom, static_cast<float>(y)));
      const float a = glm::smoothstep(1.0f - cover, 1.0f - cover + 0.18f, n) * fade;
      if (a <= 0.0f) continue;
      // Lighter tops, darker bellies.
      const float lit = glm::clamp(0.6f + (n - density(x, y - kLift)) * 4.0f, 0.0f, 1.0f);
      p.Blend(x, y, glm::vec4(glm::mix(shade, light, lit), 1.0f), a * 0.95f);
    }
}

// A silhouette band: heights from noise that repeats across the picture, faded towards the
// haze at its foot.
void Ridge(Painter& p, float base, float amplitude, float roughness, glm::vec3 colour,
           glm::vec3 haze, std::uint32_t seed, int features = 6) {
  for (int x = 0; x < kSkyW; ++x) {
    const float u = static_cast<float>(x) / kSkyW;
    // The period equals the number of features, so the ridge's height is the same at both borders.
    // SnowCaps repeats this formula, and the two must change together.
    const float n = Fbm(u * features, 0.5f, {features, 0}, 5, seed);
    // An exponent above 1 lowers the middle heights more than the peaks: at 1.8, a noise of 0.5
    // becomes about 0.29.
    const float peak = std::pow(n, roughness);
    const float top = kSkyH - base - amplitude * peak;
    for (int y = static_cast<int>(top); y < kSkyH; ++y) {
      // Softens the outline by how much of the first pixel is covered: for a top of 200.3, row 200
      // gets 0.7 and the rows below get 1.
      const float cover = glm::clamp(y + 1.0f - top, 0.0f, 1.0f);
      const float depth = (y - top) / std::max(1.0f, kSkyH - top);
      p.Blend(x, y, glm::vec4(glm::mix(colour, haze, depth * 0.5f), 1.0f), cover);
    }
  }
}

// Snow on the peaks of a Ridge drawn with the same numbers: deeper on the higher peaks, with
// a ragged lower edge, and a blue shade on the slopes facing right, away from the sun.
void SnowCaps(Painter& p, float base, float amplitude, float roughness, std::uint32_t seed,
              int features, glm::vec3 snow) {
  // The same height as in Ridge, so the snow fits only if base, amplitude, roughness, seed and
  // features all match that call. The double remainder wraps neighbours on either side: -4 becomes
  // 1020.
  auto top = [&](int x) {
    const float u = static_cast<float>(((x % kSkyW) + kSkyW) % kSkyW) / kSkyW;
    return kSkyH - base -
           amplitude * std::pow(Fbm(u * features, 0.5f, {features, 0}, 5, seed), roughness);
  };
  // With base 12 and amplitude 72 this is row 211.6. Rows count downwards, so a peak above the
  // line has the smaller number.
  const float line = kSkyH - base - amplitude * 0.45f;  // peaks above this carry snow
  for (int x = 0; x < kSkyW; ++x) {
    const float t = top(x);
    if (t >= line) continue;
    const float falling = top(x + 4) - top(x - 4);  // > 0: the ridge goes down to the right
    // With that line, a peak at row 180 has about 19 rows of snow before the noise makes the edge
    // ragged.
    const float depth = (line - t) * 0.6f + 5.0f * Noise(x / 4.0f, 0.5f, {kSkyW / 4, 0}, seed + 9);
    const glm::vec3 c = glm::mix(snow, snow * glm::vec3(0.82f, 0.86f, 0.95f),
                                 glm::smoothstep(-4.0f, 4.0f, falling));
    for (int y = static_cast<int>(t); y < static_cast<int>(t + depth); ++y)
      p.Blend(x, y, glm::vec4(c, 1.0f), glm::clamp(y + 1.0f - t, 0.0f, 1.0f) * 0.95f);
  }
}

void Haze(Painter& p, glm::vec3 colour, int height) {
  for (int y = kSkyH - height; y < kSkyH; ++y) {
    // Never 0, and exactly 1 in the last row, which therefore takes the full colour. Squaring
    // keeps the upper part thin: halfway down it covers a quarter.
    const float t = static_cast<float>(y + 1 - (kSkyH - height)) / height;  // 1 at the bottom
    for (int x = 0; x < kSkyW; ++x) p.Blend(x, y, glm::vec4(colour, 1.0f), t * t);
  }
}

}  // namespace

TexturePtr CoastSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  // The last colour of the gradient is the fog itself, as in the other skies.
  SkyGradient(p, {0.20f, 0.46f, 0.82f}, {0.44f, 0.68f, 0.92f}, fog);
  SkyGlow(p, {260, 150}, 44.0f, {1.0f, 0.96f, 0.8f}, 0.5f);
  // Shares its centre with the glow; the two must move together.
  p.Disc(260, 150, 14, {1.0f, 0.99f, 0.92f, 1.0f}, 2.0f);
  Clouds(p, 0.42f, 20.0f, 215.0f, {1.0f, 1.0f, 1.0f}, {0.7f, 0.76f, 0.86f}, 101);
  Ridge(p, 2.0f, 14.0f, 1.6f, {0.50f, 0.62f, 0.70f}, fog, 102, 10);  // islands out at sea
  Haze(p, fog, 30);
  return p.Finish("coast sky");
}

TexturePtr ForestSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.30f, 0.50f, 0.76f}, {0.56f, 0.72f, 0.86f}, fog);
  SkyGlow(p, {760, 155}, 50.0f, {1.0f, 0.92f, 0.75f}, 0.45f);
  p.Disc(760, 155, 12, {1.0f, 0.97f, 0.86f, 1.0f}, 2.0f);
  Clouds(p, 0.35f, 10.0f, 190.0f, {0.98f, 0.98f, 0.98f}, {0.68f, 0.72f, 0.80f}, 201);
  Ridge(p, 8.0f, 48.0f, 1.3f, {0.42f, 0.52f, 0.60f}, fog, 202, 8);
  Ridge(p, 4.0f, 26.0f, 1.1f, {0.26f, 0.38f, 0.36f}, fog, 203, 14);
  // A rim of pine tops along the horizon.
  std::mt19937 rng(204);
  // Trees stand 3 pixels apart and are 5 wide at the foot, so they run together into a closed wood
  // with separate tips.
  for (int x = 0; x < kSkyW; x += 3) {
    const float h = RandRange(rng, 5.0f, 13.0f);
    for (int y = static_cast<int>(kSkyH - h); y < kSkyH; ++y) {
      // Half the tree's width in pixels, growing from the tip towards 3 at the foot.
      const float w = (y - (kSkyH - h)) / h * 3.0f;
      for (int dx = static_cast<int>(-w); dx <= static_cast<int>(w); ++dx)
        p.Blend(x + dx, y, glm::vec4(0.14f, 0.24f, 0.2f, 1.0f), 0.9f);
    }
  }
  Haze(p, fog, 14);
  return p.Finish("forest sky");
}

TexturePtr DesertSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.24f, 0.48f, 0.80f}, {0.56f, 0.72f, 0.88f}, fog);
  SkyGlow(p, {512, 140}, 64.0f, {1.0f, 0.95f, 0.8f}, 0.6f);
  p.Disc(512, 140, 16, {1.0f, 1.0f, 0.94f, 1.0f}, 2.0f);
  // A stretch of 0.4 makes noise cells 9.6 rows high against 64 columns wide, so these clouds are
  // flat streaks.
  Clouds(p, 0.22f, 30.0f, 160.0f, {1.0f, 0.98f, 0.95f}, {0.8f, 0.78f, 0.8f}, 301, 0.4f);
  // Distant mesas: flat tops cut out of the ridge noise.
  for (int x = 0; x < kSkyW; ++x) {
    const float u = static_cast<float>(x) / kSkyW;
    const float n = Fbm(u * 12.0f, 0.5f, {12, 0}, 4, 302);
    // The jump at 0.5 makes the steep walls: just below it the land is 6 high, just above it 20.
    // The limit of 28 is reached at a noise of about 0.83 and cuts the top level.
    const float h = n > 0.5f ? 20.0f + (n - 0.5f) * 24.0f : 3.0f + n * 6.0f;
    const float top = kSkyH - std::min(h, 28.0f);
    for (int y = static_cast<int>(top); y < kSkyH; ++y)
      p.Blend(x, y, glm::vec4(glm::mix(glm::vec3(0.66f, 0.44f, 0.40f), fog, 0.35f), 1.0f), 0.9f);
  }
  Haze(p, fog, 22);
  return p.Finish("desert sky");
}

TexturePtr SnowSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.46f, 0.58f, 0.74f}, {0.72f, 0.78f, 0.86f}, fog);
  SkyGlow(p, {400, 150}, 60.0f, {1.0f, 0.98f, 0.94f}, 0.35f);
  Clouds(p, 0.55f, 0.0f, 180.0f, {0.96f, 0.97f, 0.99f}, {0.70f, 0.74f, 0.82f}, 401, 1.4f);
  Ridge(p, 12.0f, 72.0f, 1.8f, {0.56f, 0.62f, 0.74f}, fog, 402, 10);
  // Comes straight after its ridge and before the nearer one, which then hides the snow where it
  // stands in front.
  SnowCaps(p, 12.0f, 72.0f, 1.8f, 402, 10, {0.96f, 0.97f, 1.0f});
  Ridge(p, 4.0f, 34.0f, 1.4f, {0.48f, 0.54f, 0.66f}, fog, 403, 16);
  SnowCaps(p, 4.0f, 34.0f, 1.4f, 403, 16, {0.93f, 0.95f, 0.99f});
  Haze(p, fog, 20);
  return p.Finish("snow sky");
}

TexturePtr NightSky(glm::vec3 fog) {
  Painter p(kSkyW, kSkyH, glm::vec4(1.0f));
  SkyGradient(p, {0.02f, 0.02f, 0.08f}, {0.06f, 0.05f, 0.18f}, fog);
  // One generator serves the stars and then the towers, so changing the number of stars also
  // changes the skyline.
  std::mt19937 rng(501);
  for (int i = 0; i < 900; ++i) {
    const float x = RandRange(rng, 0, kSkyW), y = RandRange(rng, 0, kSkyH * 0.75f);
    const float b = RandRange(rng, 0.3f, 1.0f);
    // Squaring makes faint stars more common than bright ones: 0.5 shows at 0.25. Moon and clouds
    // are painted later and cover the stars behind them.
    p.Blend(static_cast<int>(x), static_cast<int>(y), glm::vec4(1.0f, 1.0f, 0.95f, 1.0f), b * b);
  }
  SkyGlow(p, {800, 140}, 22.0f, {0.7f, 0.75f, 0.9f}, 0.35f);
  p.Disc(800, 140, 13, {0.96f, 0.95f, 0.88f, 1.0f}, 1.5f);
  p.Disc(795, 136, 3, {0.84f, 0.83f, 0.78f, 1.0f}, 1.0f);
  p.Disc(805, 146, 2, {0.84f, 0.83f, 0.78f, 1.0f}, 1.0f);
  Clouds(p, 0.2f, 60.0f, 210.0f, {0.22f, 0.18f, 0.32f}, {0.10f, 0.08f, 0.18f}, 502, 0.5f);
  // City glow low in the sky, then two rows of towers with a few lit windows.
  for (int y = kSkyH - 90; y < kSkyH; ++y) {
    const float t = static_cast<float>(y - (kSkyH - 90)) / 90.0f;
    for (int x = 0; x < kSkyW; ++x) p.Blend(x, y, glm::vec4(0.45f, 0.2f, 0.4f, 1.0f), t * t * 0.6f);
  }
  // The first row is the far one, taller and lighter; the second stands in front, lower and
  // darker, with its windows mixed 30% towards the wall.
  for (int row = 0; row < 2; ++row) {
    const glm::vec3 wall = row == 0 ? glm::vec3(0.12f, 0.09f, 0.2f) : glm::vec3(0.05f, 0.04f, 0.1f);
    int x = 0;
    while (x < kSkyW) {
      const int w = RandInt(rng, 8, 22);
      const int h = RandInt(rng, row == 0 ? 16 : 6, row == 0 ? 50 : 30);
      // Cuts the last tower off at the right border, so neither walls nor windows run past it.
      const int width = std::min(w, kSkyW - x);
      p.FillRect(x, kSkyH - h, x + width, kSkyH, glm::vec4(wall, 1.0f));
      // Windows are single pixels, 4 rows and 3 columns apart, kept off the tower's outline: a
      // tower 10 wide has them at 2, 5 and 8.
      for (int wy = kSkyH - h + 3; wy < kSkyH - 2; wy += 4)
        for (int wx = x + 2; wx < x + width - 1; wx += 3)
          if (Chance(rng, 0.3f))
            p.Set(wx, wy,
                  glm::vec4(glm::mix(glm::vec3(1.0f, 0.8f, 0.45f), wall, row * 0.3f), 1.0f));
      x += width + RandInt(rng, 0, 4);
    }
  }
  Haze(p, fog, 12);
  return p.Finish("night sky");
}

}  // namespace game::themes
