/*
 * Builds interface objects in layers: MakeRect creates and places the object, and MakeText,
 * MakeImage and MakeSaveNotice add their components on top of it. Position and size are set before
 * the visible component is added, and the returned pointer lets the caller adjust the piece
 * further. Canvases are made separately and can serve as the parent of the rest.
 */
#include "game/content/ui/UiPieces.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/widgets/SaveNotice.h"

namespace game {

using namespace engine;

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<RectTransform>();
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = object->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
  // Matching height alone means a 1440 pixel high screen doubles every unit, while a wider screen
  // only gains room at the sides.
  scaler->matchWidthOrHeight = 1.0f;
  return object;
}

RectTransform* MakeRect(const std::string& name, Transform& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->setAnchorMin(anchor);
  rect->setAnchorMax(anchor);
  // With the pivot on the anchor, position is measured between matching corners: anchor {1, 0} and
  // position {-10, 10} put the bottom right corner 10 units in from the parent's.
  rect->setPivot(anchor);
  rect->setAnchoredPosition(position);
  rect->sizeDelta = size;
  return rect;
}

Text* MakeText(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, const std::string& text, int fontSize, glm::vec4 colour,
               TextAnchor alignment, bool outline) {
  RectTransform* rect = MakeRect(name, parent, anchor, position, size);
  auto* label = rect->gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = colour;
  label->alignment = alignment;
  label->fontStyle = FontStyle::Bold;
  // This must follow the font size, because the edge's width is worked out from it.
  if (outline) AddTextOutline(*label);
  return label;
}

float OutlineWidth(int fontSize) {
  // Size 22 gives 0.92 and is raised to 2, while size 72 gives 3.
  return std::max(2.0f, static_cast<float>(fontSize) / 24.0f);
}

Outline* AddTextOutline(Text& text, glm::vec4 colour) {
  auto* edge = text.gameObject().AddComponent<Outline>();
  edge->effectColor = colour;
  const float width = OutlineWidth(text.fontSize);
  edge->effectDistance = {width, -width};
  return edge;
}

void StretchToParent(RectTransform& rect) {
  rect.setAnchorMin({0, 0});
  rect.setAnchorMax({1, 1});
  // With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
  // zero makes the two equal and follows later resizing.
  rect.setAnchoredPosition({0, 0});
  rect.sizeDelta = {0, 0};
}

Image* MakeImage(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, glm::vec4 colour) {
  RectTransform* rect = MakeRect(name, parent, anchor, position, size);
  auto* image = rect->gameObject().AddComponent<Image>();
  image->color = colour;
  return image;
}

Text* MakeSaveNotice(Transform& parent, glm::vec2 anchor, glm::vec2 position) {
  Text* text =
      MakeText("SaveNotice", parent, anchor, position, {480.0f, 32.0f},
               "Progress cannot be saved", 22, {1.0f, 0.85f, 0.3f, 1.0f}, TextAnchor::MiddleCenter);
  text->gameObject().AddComponent<SaveNotice>();
  return text;
}

}  // namespace game
