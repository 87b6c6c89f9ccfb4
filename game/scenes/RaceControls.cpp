/*
 * Builds the buttons and the countdown text of a race, and the model of the start light. Button
 * faces are painted in code into textures, one plain and one held per button. PaintFace draws
 * them, MakeButton puts them on a rectangle with a responder component, and BuildRaceControls lays
 * the buttons out and ties pause and resume to the screen they share. MakeStartLight stands apart:
 * its transform can be passed to BuildRaceControls, which hands it to the countdown as its signal.
 */
#include "game/scenes/RaceControls.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "game/content/Primitives.h"
#include "game/content/ui/UiPieces.h"
#include "game/race/ButtonResponderPause.h"
#include "game/race/ButtonResponderResume.h"
#include "game/race/ButtonResponder_Controls.h"
#include "game/race/CountDown.h"
#include "game/widgets/FocusRing.h"

namespace game {

using namespace engine;

namespace {

// The coordinates in RoundFace and PaintFace are written for this size, so changing it alone would
// push the drawings off centre.
constexpr int kFace = 128;  // button faces are painted at this size
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRim{0.05f, 0.05f, 0.08f, 0.85f};

// Fills a convex polygon (pixel coordinates, y down), with 4 x 4 samples a pixel for soft
// edges.
void FillConvex(Painter& p, const std::vector<glm::vec2>& points, glm::vec4 colour) {
  // Needs at least one point, since points[0] seeds the bounding box.
  glm::vec2 lo = points[0], hi = points[0];
  for (glm::vec2 q : points) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // A sample is inside when it lies on the same side of every edge. The first non-zero side sets
  // the sign, so the points may run either way round, and a sample exactly on an edge's line is
  // not ruled out by that edge. For the right arrow (42,26), (102,64), (42,102), the sample
  // (60,64) gives 1596, 1596 and 1368, all positive; (30,64) gives -912 at the last edge and
  // fails.
  const auto inside = [&](glm::vec2 s) {
    float sign = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
      const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
      const float side = (b.x - a.x) * (s.y - a.y) - (b.y - a.y) * (s.x - a.x);
      if (side == 0.0f) continue;
      if (sign == 0.0f) sign = side;
      if ((side > 0.0f) != (sign > 0.0f)) return false;
    }
    return true;
  };
  for (int y = static_cast<int>(lo.y) - 1; y <= static_cast<int>(hi.y) + 1; ++y)
    for (int x = static_cast<int>(lo.x) - 1; x <= static_cast<int>(hi.x) + 1; ++x) {
      int hits = 0;
      // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel each way; eight hits of sixteen
      // blend the colour at half strength.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += inside({x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f});
      if (hits > 0) p.Blend(x, y, colour, hits / 16.0f);
    }
}

glm::vec4 Lighter(glm::vec4 c) {
  return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), 0.35f), c.a);
}

// A round face in the given colour with a dark rim.
Painter RoundFace(glm::vec4 fill) {
  // Painted from the largest disc down, each over the last: the fill's radius of 55 inside 62
  // leaves a rim seven pixels wide.
  Painter p(kFace, kFace, glm::vec4(0.0f));
  p.Disc(64, 64, 62, kRim, 1.5f);
  p.Disc(64, 64, 55, fill, 1.5f);
  p.Disc(64, 52, 40, glm::vec4(1, 1, 1, 0.10f), 8.0f);  // a soft highlight
  return p;
}

void CentredText(Painter& p, const std::string& text, int y, int scale, glm::vec4 colour) {
  p.Text(text, (p.width() - Painter::TextWidth(text, scale)) / 2, y, scale, colour);
}

enum class Face { Accelerate, Right, Left, Nitro, Pause, Resume };

TexturePtr PaintFace(Face face, bool held) {
  const auto shade = [held](glm::vec4 c) { return held ? Lighter(c) : c; };
  const std::string name =
      std::string("ControlFace") + std::to_string(static_cast<int>(face)) + (held ? "Held" : "");
  switch (face) {
    case Face::Accelerate: {
      Painter p = RoundFace(shade({0.10f, 0.62f, 0.22f, 0.95f}));
      // FillConvex cannot fill a notched outline, so the arrow is a triangle and a rectangle,
      // overlapping from y 58 to 60 to leave no seam. The nitro bolt is split the same way.
      FillConvex(p, {{64, 16}, {102, 60}, {26, 60}}, kWhite);
      FillConvex(p, {{50, 58}, {78, 58}, {78, 84}, {50, 84}}, kWhite);
      CentredText(p, "GAS", 91, 3, kWhite);
      return p.Finish(name, false);
    }
    case Face::Right:
    case Face::Left: {
      Painter p = RoundFace(shade({0.12f, 0.38f, 0.85f, 0.95f}));
      // The left arrow mirrors the right one about x = 64: 42 becomes 86 and 102 becomes 26.
      if (face == Face::Right)
        FillConvex(p, {{42, 26}, {102, 64}, {42, 102}}, kWhite);
      else
        FillConvex(p, {{86, 26}, {86, 102}, {26, 64}}, kWhite);
      return p.Finish(name, false);
    }
    case Face::Nitro: {
      Painter p = RoundFace(shade({0.95f, 0.45f, 0.05f, 0.95f}));
      // A lightning bolt over the label.
      FillConvex(p, {{70, 14}, {48, 52}, {64, 52}}, kWhite);
      FillConvex(p, {{64, 46}, {80, 46}, {56, 84}}, kWhite);
      CentredText(p, "NITRO", 90, 3, kWhite);
      return p.Finish(name, false);
    }
    case Face::Pause: {
      Painter p = RoundFace(shade({0.25f, 0.25f, 0.30f, 0.9f}));
      p.FillRect(40, 34, 58, 94, kWhite);
      p.FillRect(70, 34, 88, 94, kWhite);
      return p.Finish(name, false);
    }
    case Face::Resume: {
      // A pill, two faces wide: every pixel takes its distance to the pill's middle line.
      Painter p(kFace * 2, kFace / 2 + 16, glm::vec4(0.0f));
      const float h = static_cast<float>(p.height());
      const float r = h / 2 - 2;
      const glm::vec2 left(h / 2, h / 2), right(p.width() - h / 2, h / 2);
      const glm::vec4 fill = shade({0.10f, 0.62f, 0.22f, 0.95f});
      for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
          const glm::vec2 at(x + 0.5f, y + 0.5f);
          // Clamping x to the ends of the middle line gives straight edges between them and round
          // caps beyond. The picture is 256 x 80, so r is 38 and the line runs from x 40 to 216 at
          // y 40. In the column at 128.5, y 2.5 lies 37.5 away and is all rim; y 7.5 lies 32.5
          // away, within the fill's 33.
          const glm::vec2 nearest(glm::clamp(at.x, left.x, right.x), left.y);
          const float d = glm::length(at - nearest);
          p.Blend(x, y, kRim, glm::clamp(r + 0.5f - d, 0.0f, 1.0f));
          p.Blend(x, y, fill, glm::clamp(r - 5.0f + 0.5f - d, 0.0f, 1.0f));
        }
      FillConvex(p, {{36, 22}, {64, 40}, {36, 58}}, kWhite);
      p.Text("RESUME", 80, 26, 4, kWhite);
      return p.Finish(name, false);
    }
  }
  return nullptr;
}

// A rectangle placed by its centre, relative to an anchor, so it shrinks while held about
// its middle.
RectTransform* CentredRect(const std::string& name, Transform& parent, glm::vec2 anchor,
                           glm::vec2 centre, glm::vec2 size) {
  RectTransform* rect = MakeRect(name, parent, anchor, centre, size);
  // The position is set again once the pivot is central, so `centre` means the rectangle's middle
  // whatever pivot MakeRect gave it.
  rect->setPivot({0.5f, 0.5f});
  rect->setAnchoredPosition(centre);
  return rect;
}

// Button must be a component with a heldTexture. Both faces are painted here, at build time, so
// the held one is ready before the first press.
template <class Button>
Button* MakeButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 centre,
                   glm::vec2 size, Face face) {
  RectTransform* rect = CentredRect(name, parent, anchor, centre, size);
  auto* picture = rect->gameObject().AddComponent<RawImage>();
  picture->texture = PaintFace(face, false);
  auto* button = rect->gameObject().AddComponent<Button>();
  button->heldTexture = PaintFace(face, true);
  return button;
}

ButtonResponder_Controls* MakeControl(int number, Transform& parent, glm::vec2 anchor,
                                      glm::vec2 centre, float size, Face face) {
  auto* button = MakeButton<ButtonResponder_Controls>("Control_" + std::to_string(number), parent,
                                                      anchor, centre, {size, size}, face);
  button->buttonNumber = number;
  return button;
}

}  // namespace

RaceControls BuildRaceControls(Transform& hudCanvas, Transform* startLight) {
  RaceControls built;
  const glm::vec2 bottomRight{1, 0}, bottomLeft{0, 0}, topLeft{0, 1}, middle{0.5f, 0.5f};
  using C = ButtonResponder_Controls;
  // Offsets are centres measured from the anchored corner. Accelerate covers y 50 to 250, with
  // nitro above it from 290 to 430; the steering pair covers x 40 to 220 and 250 to 430.
  built.accelerate =
      MakeControl(C::kAccelerate, hudCanvas, bottomRight, {-150, 150}, 200, Face::Accelerate);
  built.nitro = MakeControl(C::kNitro, hudCanvas, bottomRight, {-150, 360}, 140, Face::Nitro);
  built.steerLeft = MakeControl(C::kSteerLeft, hudCanvas, bottomLeft, {130, 130}, 180, Face::Left);
  built.steerRight =
      MakeControl(C::kSteerRight, hudCanvas, bottomLeft, {340, 130}, 180, Face::Right);

  built.pauseButton = MakeButton<ButtonResponderPause>("PauseButton", hudCanvas, topLeft,
                                                       {70, -130}, {96, 96}, Face::Pause);

  // Dark red and green digits over the grey road: a light edge, drawn after the gradient so
  // it keeps its own colour.
  Text* count = MakeText("CountDownText", hudCanvas, middle, {0, 60}, {640, 280}, "", 200, kWhite,
                         TextAnchor::MiddleCenter, false);
  count->raycastTarget = false;
  count->gameObject().AddComponent<VerticalGradientEffect>();
  AddTextOutline(*count, kLightEdge);
  built.countDown = count->gameObject().AddComponent<CountDown>();
  built.countDown->signal = startLight;

  // The pause screen comes last so it covers everything else on the canvas.
  Image* screen = MakeImage("PauseScreen", hudCanvas, middle, {0, 0}, {0, 0}, {0, 0, 0, 0.72f});
  StretchToParent(*screen->rectTransform());
  Transform& pauseScreen = screen->transform();
  MakeText("PausedLabel", pauseScreen, middle, {0, 130}, {800, 140}, "PAUSED", 110, kWhite,
           TextAnchor::MiddleCenter)
      ->raycastTarget = false;
  built.resumeButton = MakeButton<ButtonResponderResume>("ResumeButton", pauseScreen, middle,
                                                         {0, -40}, {340, 110}, Face::Resume);
  built.pauseScreen = &pauseScreen;
  // The pause button was made before the screen and the resume button existed, so its links are
  // filled in only now. Both buttons get the same screen.
  built.pauseButton->blackBg = &pauseScreen;
  built.resumeButton->blackBg = &pauseScreen;
  built.pauseButton->resumeButton = built.resumeButton;
  AddFocusScope(pauseScreen.gameObject(), FocusScope::kWindowLayer, "ResumeButton");
  return built;
}

GameObject* MakeStartLight(Transform* parent, glm::vec3 localPosition) {
  // The lenses come first: the countdown paints the first mesh it finds, red and then green.
  // Translucent over a pale backing, so a lit lens glows in its colour on any sky.
  auto lens = std::make_shared<Material>();
  // A material made for this light alone, since the countdown changes its colour.
  lens->name = "StartLight";
  lens->color = {1, 0, 0, 0.5f};
  lens->transparent = true;
  lens->unlit = true;
  constexpr float kLensRadius = 0.62f;
  constexpr float kSpacing = 1.7f;
  GameObject* light = GameObject::Create("StartLight", parent);
  light->transform().localPosition = localPosition;
  // All three lenses go into one mesh, so one change of material recolours them together; backing
  // and housing use other materials and so get meshes of their own.
  MeshBuilder lenses, backing, housing;
  for (float x : {-kSpacing, 0.0f, kSpacing}) {
    // Discs facing the road ahead of the arch (towards -z, where the cars come from).
    lenses.Add(Frustum(kLensRadius, kLensRadius, 0.06f, 16), Place({x, 0, -0.42f}, {-90, 0, 0}),
               Rgb(255, 255, 255));
    backing.Add(Frustum(kLensRadius + 0.04f, kLensRadius + 0.04f, 0.04f, 16),
                Place({x, 0, -0.37f}, {-90, 0, 0}), Rgb(235, 235, 230));
    // A hood over each lens.
    housing.Add(Box({1.5f, 0.14f, 0.5f}), Place({x, kLensRadius + 0.12f, -0.6f}), Rgb(24, 24, 28));
  }
  // 5.9 wide: the outer lenses reach 1.7 + 0.62 = 2.32 from the middle, which leaves 0.63 of
  // housing past each.
  housing.Add(Box({3 * kSpacing + 0.8f, 1.7f, 0.7f}), Place({0, 0, 0}), Rgb(24, 24, 28));
  // Two brackets down onto the arch's beam.
  for (float x : {-kSpacing, kSpacing})
    housing.Add(Box({0.3f, 0.7f, 0.3f}), Place({x, -1.15f, 0}), Rgb(60, 60, 66));
  AddMeshChild(light, "Lamp", lenses.Finish(), lens);
  AddMeshChild(light, "LampBacking", backing.Finish(), GlowMaterial());
  AddMeshChild(light, "Housing", housing.Finish(), PaletteMaterial());
  return light;
}

}  // namespace game
