/*
 * Keeps a small symbol picture in step with a text label. Attach builds the picture as a child of
 * the label and puts the component on the label's own object; from then on LateUpdate decides anew
 * each frame which symbol fits, if any, and copies the label's colour and measures. Nothing has to
 * tell the badge when the text, the font size or the target colour changes.
 */
#include "game/race/ColourSymbolBadge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/SymbolShapes.h"
#include "game/race/GamePlay.h"
#include "game/state/PlayerSettings.h"

namespace game {

using namespace engine;

namespace {

constexpr float kGap = 12.0f;         // canvas units between the text and the badge
constexpr float kSizePerFont = 0.9f;  // the badge's side per unit of font size

bool LeftAligned(TextAnchor a) {
  return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft;
}

}  // namespace

ColourSymbolBadge* ColourSymbolBadge::Attach(Text& label, bool onlyWithColourName) {
  GameObject* object = GameObject::Create(label.gameObject().name + "Symbol", &label.transform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->setAnchorMin({0.5f, 0.5f});
  rect->setAnchorMax({0.5f, 0.5f});
  auto* image = object->AddComponent<Image>();
  image->raycastTarget = false;
  image->preserveAspect = true;
  // Hidden until LateUpdate finds a symbol to show. The component sits on the label's object, not
  // on this one, so switching the picture off does not stop the updates that switch it on again.
  object->SetActive(false);
  auto* badge = label.gameObject().AddComponent<ColourSymbolBadge>();
  badge->label = &label;
  badge->badge = image;
  badge->onlyWithColourName = onlyWithColourName;
  return badge;
}

void ColourSymbolBadge::LateUpdate() {
  if (!label || !badge) return;
  const GamePlay* race = GamePlay::agent;
  ColourSymbol symbol = ColourSymbol::kNone;
  if (race && race->gameType == kGameTypeSmashAndCrash && ColourSymbolsOn()) {
    const int colour = race->targetColor;
    // Colour numbers start at 1, so colour 3 is looked up at index 2; the range test comes first
    // and keeps the index valid.
    const bool named = colour >= 1 && colour <= static_cast<int>(race->colorNames.size()) &&
                       label->text.find(race->colorNames[colour - 1]) != std::string::npos;
    // An empty text gets no badge, even when the colour's name is not required.
    if (!label->text.empty() && (named || !onlyWithColourName)) symbol = SymbolOfColour(colour);
  }
  shown_ = symbol;
  badge->gameObject().SetActive(symbol != ColourSymbol::kNone);
  if (symbol == ColourSymbol::kNone) return;
  badge->sprite = SymbolSprite(symbol);
  badge->color = label->color;
  RectTransform* rect = badge->rectTransform();
  const RectTransform* labelRect = label->rectTransform();
  if (!rect || !labelRect) return;
  const float side = label->fontSize * kSizePerFont;
  // With font size 40 the side is 36. A centred text 200 wide puts the badge's middle at -(100 +
  // 12 + 18) = -130, so its right edge stays 12 short of the text. Left-aligned in a label 400
  // wide, it lands at -200 + 200 + 12 + 18 = 30.
  const float textWidth = label->preferredWidth();
  // From the middle of the label's rectangle.
  const float x = LeftAligned(label->alignment)
                      ? -labelRect->rect().width * 0.5f + textWidth + kGap + side * 0.5f
                      : -(textWidth * 0.5f + kGap + side * 0.5f);
  rect->sizeDelta = {side, side};
  rect->setAnchoredPosition({x, 0.0f});
}

}  // namespace game
