/*
 * Supplies the race's head-up pieces in two forms. The templates return a function that builds a
 * fresh object each time it is run, while the picture functions return painted textures. A
 * knock-out label also carries a KOLabelLife component, which animates it and destroys it without
 * help from its creator. The pictures that never vary are painted once and shared; the track line
 * depends on its waypoints and is painted on every call.
 */
#include "game/content/ui/HudTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/Primitives.h"
#include "game/content/ui/TrackOutline.h"
#include "game/content/ui/UiPieces.h"

namespace game {

using namespace engine;

namespace {

// The three stages add up to the label's whole life: 0.3 + 1.1 + 0.6 = 2 seconds.
constexpr float kScaleInSeconds = 0.3f;
constexpr float kHoldSeconds = 1.1f;
constexpr float kFadeSeconds = 0.6f;

// The knock-out label's own life: scale in, hold, fade, go.
class KOLabelLife : public Component {
 public:
  // Begins in Start rather than when the component is added, which leaves the creator time to set
  // text, colour and scale first.
  void Start() override { StartRoutine(live(this)); }

 private:
  static Routine live(KOLabelLife* self) {
    GameObject& object = self->gameObject();
    // Read before the scale is set to zero, because this is the size the label grows back to.
    const glm::vec3 full = object.transform().localScale;
    object.transform().localScale = glm::vec3(0.0f);
    Tween::ScaleTo(&object, full, kScaleInSeconds, {.ease = Ease::easeOutBack});
    // The scale tween runs beside this routine and is not awaited, so the wait has to cover both
    // the scaling and the hold.
    co_await Wait(kScaleInSeconds + kHoldSeconds);
    Text* text = object.GetComponent<Text>();
    // The fade starts from the text's own alpha, so a label set to 0.8 does not flash brighter
    // first. Without a Text the object still waits out its time and is destroyed.
    if (text) {
      const glm::vec4 colour = text->color;
      Tween::ValueTo(&object, colour.a, 0.0f, kFadeSeconds, [text](float a) { text->color.a = a; });
    }
    co_await Wait(kFadeSeconds);
    GameObject::Destroy(&object);
  }
};

// A white disc with a dark rim; the map tints it per car.
TexturePtr DotPicture() {
  static const TexturePtr dot = [] {
    Painter p(32, 32, glm::vec4(0.0f));
    p.Disc(16, 16, 15, {0.02f, 0.03f, 0.06f, 1.0f}, 1.5f);
    p.Disc(16, 16, 11, {1.0f, 1.0f, 1.0f, 1.0f}, 1.5f);
    return p.Finish("MapDot", false);
  }();
  return dot;
}

}  // namespace

Template KOLabelTemplate() {
  return [] {
    GameObject* object = GameObject::Create("KOLabel");
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {800, 90};
    auto* text = object->AddComponent<Text>();
    text->fontSize = 54;
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    // Lets a long line run past the 800-unit box instead of wrapping.
    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    AddTextOutline(*text);
    object->AddComponent<KOLabelLife>();
    return object;
  };
}

Template RankDotTemplate() {
  return [] {
    GameObject* object = GameObject::Create("RankDot");
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors sit at the parent's centre, so a dot's position is its offset from the middle
    // of the map, the same origin the waypoints use.
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->sizeDelta = {10, 10};
    auto* dot = object->AddComponent<Image>();
    // Each dot gets a Sprite of its own around the one shared texture.
    dot->sprite = std::make_shared<Sprite>(Sprite{DotPicture(), {}, "MapDot"});
    dot->color = {1.0f, 0.25f, 0.2f, 1.0f};
    return object;
  };
}

TexturePtr MiniMapTrack(const std::vector<glm::vec2>& waypoints, float size) {
  constexpr int kPixels = 256;
  // The mini-map's dots sit at the waypoints' own places on the map, so the line keeps the
  // map's scale rather than being fitted; it is painted as the level buttons' outline is.
  const float scale = kPixels / size;
  std::vector<glm::vec2> outline;  // in pixels, y up
  for (glm::vec2 w : waypoints) outline.push_back(glm::vec2(kPixels / 2) + w * scale);
  Painter p(kPixels, kPixels, glm::vec4(0.0f));
  // Fewer than two points make no line, so the picture stays clear.
  if (outline.size() < 2) return p.Finish("MiniMapTrack", false);
  // Repeats the first point at the end to close the loop.
  outline.push_back(outline.front());
  PaintTrackOutline(p, outline, 12.0f, {0.02f, 0.03f, 0.06f, 0.9f});
  PaintTrackOutline(p, outline, 6.4f, {0.96f, 0.96f, 0.92f, 1.0f});
  return p.Finish("MiniMapTrack", false);
}

TexturePtr MiniMapArrow() {
  static const TexturePtr arrow = [] {
    Painter p(64, 64, glm::vec4(0.0f));
    // A dark edge, then the bright arrow head over it, pointing right.
    p.Triangle({62, 32}, {6, 6}, {6, 58}, {0.02f, 0.03f, 0.06f, 1.0f});
    p.Triangle({55, 32}, {12, 13}, {12, 51}, {0.2f, 1.0f, 0.35f, 1.0f});
    // Cuts a dark notch into the arrow's back, which makes its direction easier to read at a small
    // size.
    p.Triangle({12, 13}, {24, 32}, {12, 51}, {0.02f, 0.03f, 0.06f, 1.0f});
    return p.Finish("MiniMapArrow", false);
  }();
  return arrow;
}

TexturePtr MiniMapPlate() {
  static const TexturePtr plate = [] {
    constexpr int kSize = 128;
    constexpr float kCorner = 22.0f;
    Painter p(kSize, kSize, glm::vec4(0.0f));
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Distance outside the rounded square, negative inside.
        const glm::vec2 q = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(kSize / 2.0f)) -
                            glm::vec2(kSize / 2.0f - kCorner - 1.0f);
        // The corner centres are set one pixel further in, which keeps a clear pixel at the
        // border. Halfway down the left side d is 0.5 at x = 0, -0.5 at x = 1 and -2.5 at x = 3,
        // so the light layer starts at x = 1 and the dark one at x = 3, leaving a two-pixel rim.
        const float d = glm::length(glm::max(q, 0.0f)) - kCorner;
        p.Blend(x, y, {0.85f, 0.9f, 1.0f, 0.5f}, glm::clamp(0.5f - d, 0.0f, 1.0f));
        p.Blend(x, y, {0.05f, 0.07f, 0.12f, 0.68f}, glm::clamp(-2.0f + 0.5f - d, 0.0f, 1.0f));
      }
    return p.Finish("MiniMapPlate", false);
  }();
  return plate;
}

TexturePtr LastPlaceWarning() {
  static const TexturePtr warning = [] {
    Painter p(320, 64, glm::vec4(0.0f));
    p.Triangle({32, 6}, {4, 58}, {60, 58}, {1.0f, 0.85f, 0.1f, 1.0f});
    // This bar and the square below it form the exclamation mark on the sign.
    p.FillRect(29, 22, 35, 44, {0.1f, 0.05f, 0.0f, 1.0f});
    p.FillRect(29, 48, 35, 54, {0.1f, 0.05f, 0.0f, 1.0f});
    p.Text("LAST PLACE", 74, 18, 4, {1.0f, 1.0f, 1.0f, 1.0f});
    return p.Finish("LastPlaceWarning", false);
  }();
  return warning;
}

}  // namespace game
