/*
 * Paints the menu's sprites: badges, icons, level maps and theme landscapes. Each is drawn into a
 * Painter and passes through ToSprite, which makes the texture and wraps it in a named sprite.
 * Nothing is painted until it is first asked for, and afterwards the same sprite is handed out:
 * single icons are held in function statics, while badges, maps and themes are held in maps keyed
 * by place, level number and theme name. A change made to a returned sprite is therefore seen by
 * everyone who uses it.
 */
#include "game/content/ui/MenuPictures.h"

#include <cmath>
#include <map>
#include <random>

#include "game/content/Primitives.h"
#include "game/content/themes/ThemeTable.h"
#include "game/content/ui/TrackOutline.h"
#include "game/race/LevelData.h"

namespace game {

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

// Mipmaps are switched off on the finished texture, and the texture and its sprite carry the same
// name.
SpritePtr ToSprite(const Painter& p, const std::string& name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = p.Finish(name, false, true);
  sprite->texture->mipmaps = false;
  sprite->name = name;
  return sprite;
}

// A star of five points around (cx, cy).
void PaintStar(Painter& p, glm::vec2 c, float outer, float inner, glm::vec4 colour) {
  for (int i = 0; i < 10; ++i) {
    const float a0 = kPi / 2 + i * kPi / 5, a1 = kPi / 2 + (i + 1) * kPi / 5;
    const float r0 = i % 2 ? inner : outer, r1 = i % 2 ? outer : inner;
    p.Triangle(c, c + glm::vec2(std::cos(a0), -std::sin(a0)) * r0,
               c + glm::vec2(std::cos(a1), -std::sin(a1)) * r1, colour);
  }
}

// Centres across the whole picture but vertically on `cy`: at scale 6 with cy 58 the text starts
// at row 37, half of its 42 rows higher.
void CentredText(Painter& p, const std::string& text, int cy, int scale, glm::vec4 colour) {
  p.Text(text, (p.width() - Painter::TextWidth(text, scale)) / 2, cy - 7 * scale / 2, scale,
         colour);
}

// Places 1 to 3 get a medal; every other number, zero and negatives included, gets the grey disc.
SpritePtr PaintBadge(int place) {
  constexpr int kSize = 128;
  Painter p(kSize, kSize, glm::vec4(0.0f));
  // The centre lies above the middle of the 128-pixel picture, so the ribbon tails have room down
  // to row 126 below a disc that ends at row 110.
  const glm::vec2 c(64, 58);
  if (place >= 1 && place <= 3) {
    static const glm::vec4 kMetal[3][2] = {
        {{1.0f, 0.8f, 0.16f, 1}, {0.78f, 0.5f, 0.05f, 1}},
        {{0.86f, 0.88f, 0.92f, 1}, {0.52f, 0.56f, 0.62f, 1}},
        {{0.86f, 0.54f, 0.28f, 1}, {0.55f, 0.3f, 0.12f, 1}}};
    const glm::vec4 light = kMetal[place - 1][0], dark = kMetal[place - 1][1];
    // Ribbon tails, then the medal.
    p.Triangle({40, 96}, {58, 96}, {46, 126}, {0.8f, 0.14f, 0.16f, 1});
    p.Triangle({70, 96}, {88, 96}, {82, 126}, {0.8f, 0.14f, 0.16f, 1});
    p.Disc(c.x, c.y, 52, dark, 2.0f);
    p.Disc(c.x, c.y, 44, light, 2.0f);
    PaintStar(p, c, 40, 17, glm::vec4(glm::vec3(light) * 1.08f, 0.35f));
    // Covers the middle of the star, whose inner radius is only 17, so just its five tips show and
    // the number stands on a plain ground.
    p.Disc(c.x, c.y, 26, dark, 1.5f);
    CentredText(p, std::to_string(place), static_cast<int>(c.y), 6, {1, 1, 1, 1});
  } else {
    // A lost race: a grey disc with a chequered flag.
    p.Disc(c.x, c.y, 52, {0.3f, 0.32f, 0.36f, 1}, 2.0f);
    p.Disc(c.x, c.y, 44, {0.5f, 0.52f, 0.56f, 1}, 2.0f);
    p.FillRect(42, 30, 46, 92, {0.2f, 0.2f, 0.22f, 1});
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 5; ++col)
        p.FillRect(46 + col * 8, 32 + row * 7, 54 + col * 8, 39 + row * 7,
                   (row + col) % 2 ? glm::vec4(0.1f, 0.1f, 0.1f, 1) : glm::vec4(1, 1, 1, 1));
  }
  return ToSprite(p, "Badge" + std::to_string(place));
}

// Clamping keeps a scaled or mixed theme colour within the range the painter's colours use.
glm::vec4 Opaque(glm::vec3 c) {
  return glm::vec4(glm::clamp(c, 0.0f, 1.0f), 1.0f);
}

// The landscape: sky above the horizon, ground below, a road into the distance, scenery on
// the horizon and by the road.
SpritePtr PaintTheme(const std::string& name) {
  constexpr int kW = 480, kH = 270, kHorizon = 150;
  const themes::ThemeRecipe* recipe = nullptr;
  for (const themes::ThemeRecipe& r : themes::ThemeTable())
    if (name == r.name) recipe = &r;
  Painter p(kW, kH, {0.5f, 0.7f, 0.9f, 1});
  // An unknown theme gives a plain sky-blue picture rather than a null sprite.
  if (!recipe) return ToSprite(p, "Theme_" + name);

  // The sky the race paints, shrunk onto the picture's upper part.
  const TexturePtr sky = recipe->paintSky(recipe->fogColour);
  for (int y = 0; y < kHorizon; ++y)
    for (int x = 0; x < kW; ++x) {
      // Picks the nearest source pixel by integer scaling: with a sky 960 wide, column 240 reads
      // source column 480. As x stays below kW, the result stays below the sky's width, and the
      // same holds for rows.
      const glm::u8vec4 c = sky->GetPixel(x * sky->width() / kW, y * sky->height() / kHorizon);
      p.Set(x, y, glm::vec4(c) / 255.0f);
    }
  const glm::vec3 scenery = recipe->sceneryColour;
  // Seeded from the name, so a theme gets the same scenery whenever it is painted in one run. Near
  // and far scenery draw from this one sequence, so an extra draw in the switch below also moves
  // the near pieces.
  std::mt19937 rng(static_cast<std::uint32_t>(std::hash<std::string>{}(name) & 0xffffffffu));
  // Far scenery, hazed into the fog colour.
  const glm::vec4 far = Opaque(glm::mix(scenery, recipe->fogColour, 0.45f));
  switch (recipe->scenery) {
    case themes::ThemeRecipe::kBuildings:
      // Starts left of the picture so that the skyline is cut by the border instead of beginning
      // at it. Steps and widths vary separately, so buildings may overlap or leave gaps.
      for (int x = -10; x < kW; x += RandInt(rng, 22, 40)) {
        const int w = RandInt(rng, 20, 38), h = RandInt(rng, 30, 110);
        p.FillRect(x, kHorizon - h, x + w, kHorizon, far);
        for (int wy = kHorizon - h + 6; wy < kHorizon - 6; wy += 9)
          for (int wx = x + 4; wx < x + w - 4; wx += 7)
            if (Chance(rng, 0.45f)) p.FillRect(wx, wy, wx + 3, wy + 4, {1.0f, 0.85f, 0.4f, 1});
      }
      break;
    case themes::ThemeRecipe::kHills:
      for (int i = 0; i < 7; ++i) {
        const float cx = RandRange(rng, 0.0f, kW), w = RandRange(rng, 70, 150);
        const float h = RandRange(rng, 24, 60);
        // The foot reaches one row below the horizon and the ground is painted over it afterwards,
        // so no sky shows between them.
        p.Triangle({cx - w, kHorizon + 1.0f}, {cx, kHorizon - h}, {cx + w, kHorizon + 1.0f}, far);
      }
      break;
    case themes::ThemeRecipe::kPines:
      for (int x = 0; x < kW; x += RandInt(rng, 10, 18)) {
        const float h = RandRange(rng, 22, 44);
        p.Triangle({x - 8.0f, kHorizon + 1.0f}, {x + 0.0f, kHorizon - h}, {x + 8.0f, kHorizon + 1.0f},
                   far);
      }
      break;
  }
  // Ground, darkening towards the viewer, and the road to the horizon.
  for (int y = kHorizon; y < kH; ++y) {
    const float t = static_cast<float>(y - kHorizon) / (kH - kHorizon);
    // Brightness falls from full at the horizon to about three quarters in the bottom row.
    const glm::vec4 ground = Opaque(recipe->groundColour * (1.0f - 0.25f * t));
    for (int x = 0; x < kW; ++x) p.Set(x, y, ground);
  }
  const glm::vec4 tarmac{0.28f, 0.28f, 0.31f, 1};
  // Two triangles make one tapering road, 12 pixels wide at the horizon and 340 at the bottom
  // edge.
  p.Triangle({kW / 2 - 6.0f, kHorizon + 0.0f}, {kW / 2 + 6.0f, kHorizon + 0.0f},
             {kW / 2 + 170.0f, kH + 0.0f}, tarmac);
  p.Triangle({kW / 2 - 6.0f, kHorizon + 0.0f}, {kW / 2 + 170.0f, kH + 0.0f},
             {kW / 2 - 170.0f, kH + 0.0f}, tarmac);
  for (int i = 0; i < 5; ++i) {
    // The power crowds the dashes towards the horizon, and the added length grows with i. The
    // first runs from about row 151 to 158, the last from about row 243 to 269, just inside the
    // 270 rows.
    const float t0 = std::pow(i / 5.0f + 0.05f, 1.6f), t1 = t0 + 0.06f + 0.04f * i;
    const float y0 = kHorizon + t0 * (kH - kHorizon), y1 = kHorizon + t1 * (kH - kHorizon);
    const float w0 = 1 + 5 * t0, w1 = 1 + 5 * t1;
    p.Triangle({kW / 2 - w0, y0}, {kW / 2 + w0, y0}, {kW / 2 + w1, y1}, {0.95f, 0.95f, 0.9f, 1});
    p.Triangle({kW / 2 - w0, y0}, {kW / 2 + w1, y1}, {kW / 2 - w1, y1}, {0.95f, 0.95f, 0.9f, 1});
  }
  // Near scenery on both sides of the road.
  const glm::vec4 near = Opaque(scenery);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      const float x = kW / 2 + side * (200.0f + i * 48 + RandRange(rng, -10, 10));
      // Pieces further away stand higher in the picture and are smaller: the nearest is 70 high
      // with its foot at row 260, the next 54 high at row 230.
      const float base = kH - 10.0f - i * 30, h = 70.0f - i * 16;
      if (recipe->scenery == themes::ThemeRecipe::kBuildings) {
        p.FillRect(static_cast<int>(x - 22), static_cast<int>(base - h * 1.6f),
                   static_cast<int>(x + 22), static_cast<int>(base), near);
      } else if (recipe->scenery == themes::ThemeRecipe::kPines) {
        p.Triangle({x - h * 0.35f, base}, {x, base - h}, {x + h * 0.35f, base}, near);
      } else {
        // Used for hills and any other scenery kind; raising the centre by the radius makes the
        // disc rest on its base row.
        p.Disc(x, base - h * 0.4f, h * 0.4f, near, 2.0f);
      }
    }
  return ToSprite(p, "Theme_" + name);
}

}  // namespace

SpritePtr BadgeSprite(int place) {
  static std::map<int, SpritePtr> cache;
  // Looking up a new place inserts an empty entry, and the reference lets the painted sprite be
  // stored straight into it.
  SpritePtr& sprite = cache[place];
  if (!sprite) sprite = PaintBadge(place);
  return sprite;
}

SpritePtr EmptyBadgeSprite() {
  static const SpritePtr sprite = [] {
    Painter p(128, 128, glm::vec4(0.0f));
    // Shares its centre (64, 58) with the real badges, so a badge shown over the slot lines up
    // with it.
    p.Disc(64, 58, 50, {0, 0, 0, 0.35f}, 2.0f);
    p.Disc(64, 58, 42, {1, 1, 1, 0.12f}, 2.0f);
    return ToSprite(p, "BadgeSlot");
  }();
  return sprite;
}

SpritePtr StarSprite() {
  static const SpritePtr sprite = [] {
    Painter p(128, 128, glm::vec4(0.0f));
    // The centre is below the middle because a star reaches further up than down: with radius 60
    // its tips run from row 8 to about row 117.
    PaintStar(p, {64, 68}, 60, 25, {0.55f, 0.35f, 0.0f, 1});
    PaintStar(p, {64, 68}, 52, 21, {1.0f, 0.86f, 0.2f, 1});
    PaintStar(p, {60, 62}, 26, 11, {1.0f, 0.97f, 0.7f, 0.6f});
    return ToSprite(p, "Star");
  }();
  return sprite;
}

SpritePtr LockSprite() {
  static const SpritePtr sprite = [] {
    Painter p(128, 128, glm::vec4(0.0f));
    const glm::vec4 steel{0.78f, 0.8f, 0.86f, 1}, dark{0.25f, 0.27f, 0.32f, 1};
    // The shackle: a ring's upper half with straight legs down into the body.
    for (int y = 14; y < 64; ++y)
      for (int x = 30; x < 98; ++x) {
        const float dx = std::fabs(x + 0.5f - 64.0f);
        // Above row 48 the distance is taken from the ring's centre, which gives the arch; below
        // it only the sideways distance counts, which gives upright legs.
        const float d = y < 48 ? glm::length(glm::vec2(dx, y + 0.5f - 48.0f)) : dx;
        // Covers distances from 19 to 31 with a one-pixel soft edge on both sides: at dx 24.5 the
        // smaller margin is 5.5, which clamps to full cover.
        const float cover = glm::clamp(std::min(d - 19.0f, 31.0f - d), 0.0f, 1.0f);
        p.Blend(x, y, steel, cover);
      }
    // Painted after the shackle so that the body hides the ends of its legs.
    p.FillRect(26, 62, 102, 118, steel);
    p.FillRect(30, 66, 98, 114, {0.62f, 0.64f, 0.7f, 1});
    p.Disc(64, 84, 9, dark, 1.5f);
    p.FillRect(60, 86, 68, 104, dark);
    return ToSprite(p, "Lock");
  }();
  return sprite;
}

SpritePtr CoinSprite() {
  static const SpritePtr sprite = [] {
    Painter p(64, 64, glm::vec4(0.0f));
    p.Disc(32, 32, 30, {0.75f, 0.48f, 0.0f, 1}, 1.5f);
    p.Disc(32, 32, 25, {1.0f, 0.8f, 0.15f, 1}, 1.5f);
    p.Disc(32, 32, 18, {0.95f, 0.68f, 0.05f, 1}, 1.5f);
    PaintStar(p, {32, 33}, 13, 6, {1.0f, 0.9f, 0.45f, 1});
    return ToSprite(p, "Coin");
  }();
  return sprite;
}

SpritePtr ClockSprite() {
  static const SpritePtr sprite = [] {
    Painter p(64, 64, glm::vec4(0.0f));
    p.Disc(32, 32, 29, {0.2f, 0.22f, 0.26f, 1}, 1.5f);
    p.Disc(32, 32, 24, {0.95f, 0.96f, 1.0f, 1}, 1.5f);
    p.FillRect(30, 14, 34, 34, {0.15f, 0.15f, 0.2f, 1});
    p.FillRect(30, 30, 46, 34, {0.15f, 0.15f, 0.2f, 1});
    return ToSprite(p, "Clock");
  }();
  return sprite;
}

SpritePtr SecondsBarSprite() {
  static const SpritePtr sprite = [] {
    Painter p(128, 16, {0.75f, 0.76f, 0.8f, 1});
    // Light and dark stripes are 8 pixels each, and 128 holds eight whole pairs, so the pattern
    // continues unbroken if the picture is repeated side by side.
    for (int x = 0; x < 128; x += 16) p.FillRect(x, 0, x + 8, 16, {0.6f, 0.62f, 0.66f, 1});
    return ToSprite(p, "SecondsBar");
  }();
  return sprite;
}

SpritePtr MapBackgroundSprite() {
  static const SpritePtr sprite = [] {
    // A grass field with a soft edge, under the light track outline.
    constexpr int kSize = 96;
    Painter p(kSize, kSize, glm::vec4(0.0f));
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float edge = std::min(std::min(x, kSize - 1 - x), std::min(y, kSize - 1 - y)) + 0.5f;
        const float grain = Noise(x / 6.0f, y / 6.0f, {16, 16}, 7u);
        const glm::vec3 grass = glm::mix(glm::vec3(0.2f, 0.42f, 0.24f), glm::vec3(0.26f, 0.5f, 0.28f), grain);
        // Alpha rises over the outermost pixels, about 0.17, 0.5 and 0.83, and is full from the
        // fourth one inwards.
        p.Set(x, y, glm::vec4(grass, glm::clamp(edge / 3.0f, 0.0f, 1.0f)));
      }
    return ToSprite(p, "MapBackground");
  }();
  return sprite;
}

SpritePtr LevelMapSprite(const LevelInfo& level) {
  static std::map<int, SpritePtr> cache;
  // The level number alone is the key, so waypoints changed after the first call do not alter the
  // map, and two levels must not share a number.
  SpritePtr& sprite = cache[level.level];
  if (sprite) return sprite;
  constexpr int kSize = 192;
  Painter p(kSize, kSize, glm::vec4(0.0f));
  const std::vector<glm::vec2> outline = FitTrackOutline(level.waypoints, {kSize, kSize}, 16.0f);
  // The wide dark line goes first; the narrower light one over it leaves a dark border on both
  // sides.
  PaintTrackOutline(p, outline, 13.0f, {0.08f, 0.1f, 0.14f, 1});
  PaintTrackOutline(p, outline, 7.0f, {0.96f, 0.97f, 1.0f, 1});
  if (!outline.empty()) {
    // The start line.
    p.Disc(outline[0].x, kSize - outline[0].y, 8.0f, {0.9f, 0.15f, 0.15f, 1}, 1.5f);
  }
  sprite = ToSprite(p, "Map_" + std::to_string(level.level));
  return sprite;
}

SpritePtr ThemeSprite(const std::string& theme) {
  static std::map<std::string, SpritePtr> cache;
  // Names that match no theme are cached as well, each with its plain picture.
  SpritePtr& sprite = cache[theme];
  if (!sprite) sprite = PaintTheme(theme);
  return sprite;
}

}  // namespace game
