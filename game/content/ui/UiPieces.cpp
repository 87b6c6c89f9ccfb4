#include "game/content/ui/UiPieces.h"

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
  scaler->matchWidthOrHeight = 1.0f;
  return object;
}

RectTransform* MakeRect(const std::string& name, Transform& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->setAnchorMin(anchor);
  rect->setAnchorMax(anchor);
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
  if (outline) {
    auto* edge = rect->gameObject().AddComponent<Outline>();
    edge->effectColor = {0, 0, 0, 0.8f};
    edge->effectDistance = {2, -2};
  }
  return label;
}

Image* MakeImage(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, glm::vec4 colour) {
  RectTransform* rect = MakeRect(name, parent, anchor, position, size);
  auto* image = rect->gameObject().AddComponent<Image>();
  image->color = colour;
  return image;
}

Text* MakeSaveNotice(Transform& parent) {
  Text* text =
      MakeText("SaveNotice", parent, {0.5f, 0.0f}, {0.0f, 12.0f}, {480.0f, 32.0f},
               "Progress cannot be saved", 22, {1.0f, 0.85f, 0.3f, 1.0f}, TextAnchor::MiddleCenter);
  text->gameObject().AddComponent<SaveNotice>();
  return text;
}

}  // namespace game
