/*
 * Draws a frame of eight plain bars, four dark and four gold, around the rectangle the focus
 * navigator reports. AddFocusScope sets up a screen's scope and builds the ring's canvas, object
 * and bars if the world has none yet. From then on LateUpdate polls the navigator, shows or hides
 * the bars together and lays them out again, so the ring follows a target that moves or changes
 * size.
 */
#include "game/widgets/FocusRing.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ui/UiPieces.h"

namespace game {

using namespace engine;

namespace {

constexpr glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr glm::vec4 kEdgeColour{0.0f, 0.0f, 0.0f, 0.85f};

Image* Bar(const std::string& name, Transform& parent, glm::vec4 colour) {
  GameObject* o = GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<RectTransform>();
  // With anchors and pivot at the bottom left, the anchored position is the bar's lower left
  // corner, which is what Frame sets.
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({0, 0});
  rect->setPivot({0, 0});
  auto* image = o->AddComponent<Image>();
  image->color = colour;
  // The bars must not catch touches or clicks meant for the interface under them.
  image->raycastTarget = false;
  image->setEnabled(false);  // until there is a focus to show
  return image;
}

// Places the four sides of a frame of the given thickness around r (outside it).
void Frame(const std::array<Image*, 4>& sides, Rect r, float thickness) {
  // The bottom and top bars also cover the corners, while the side bars span only the height of r,
  // so bars of one frame do not overlap.
  const Rect placed[4] = {
      {r.x - thickness, r.y - thickness, r.width + 2 * thickness, thickness},
      {r.x - thickness, r.yMax(), r.width + 2 * thickness, thickness},
      {r.x - thickness, r.y, thickness, r.height},
      {r.xMax(), r.y, thickness, r.height},
  };
  for (int i = 0; i < 4; ++i) {
    RectTransform* rect = sides[i]->rectTransform();
    rect->setAnchoredPosition(placed[i].min());
    rect->sizeDelta = placed[i].size();
  }
}

void MakeRing() {
  // Without a scaler the canvas counts in screen pixels, as the navigator's rectangles do.
  GameObject* canvas = GameObject::Create("FocusRingCanvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->sortingOrder = FocusRing::kCanvasOrder;
  GameObject* ringObject = GameObject::Create("FocusRing", &canvas->transform());
  auto* rect = ringObject->AddComponent<RectTransform>();
  // Stretched over the whole canvas, so the bars' positions count from the canvas's bottom left
  // corner.
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({1, 1});
  rect->sizeDelta = {0, 0};
  auto* ring = ringObject->AddComponent<FocusRing>();
  // The dark bars are made before the gold ones, as the gold has to lie on top.
  for (int i = 0; i < 4; ++i)
    ring->edges[i] =
        Bar("FocusRingEdge_" + std::to_string(i), ringObject->transform(), kEdgeColour);
  for (int i = 0; i < 4; ++i)
    ring->bands[i] = Bar("FocusRingBand_" + std::to_string(i), ringObject->transform(), kGold);
}

}  // namespace

void FocusRing::LateUpdate() {
  const FocusNavigator* navigator = FocusNavigator::Current();
  // No navigator and no ring rectangle are treated alike: every bar is hidden.
  const std::optional<Rect> target = navigator ? navigator->ringRect() : std::nullopt;
  for (int i = 0; i < 4; ++i) {
    edges[i]->setEnabled(target.has_value());
    bands[i]->setEnabled(target.has_value());
  }
  if (!target) return;
  // The factor never drops below 1, so the ring keeps its full sizes on screens lower than the
  // reference height.
  const float s = std::max(1.0f, static_cast<float>(Screen::height()) / kReferenceHeight);
  const float gap = kGap * s, thickness = kThickness * s, edge = kEdge * s;
  Rect r = *target;
  r = {r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap};
  // The dark edge is a wider frame behind the gold one, showing on both sides of it.
  Frame(edges, {r.x + edge, r.y + edge, r.width - 2 * edge, r.height - 2 * edge},
        thickness + 2 * edge);
  // At s = 1 the gold covers 6 to 11 pixels outside the target and the dark frame 4 to 13, which
  // leaves 2 dark pixels on either side.
  Frame(bands, r, thickness);
}

FocusScope* AddFocusScope(GameObject& root, int layer, const std::string& backButton,
                          std::vector<std::string> firstFocus,
                          std::vector<std::string> pressedByPushingOn) {
  auto* scope = root.AddComponent<FocusScope>();
  scope->layer = layer;
  scope->backButton = backButton;
  scope->firstFocus = std::move(firstFocus);
  scope->pressedByPushingOn = std::move(pressedByPushingOn);
  bool haveRing = false;
  // A ring already marked destroyed does not count, so a new one is made in its place.
  for (const auto& object : Engine::Get().world.objects())
    haveRing = haveRing || (!object->isDestroyed() && object->GetComponent<FocusRing>());
  if (!haveRing) MakeRing();
  return scope;
}

}  // namespace game
